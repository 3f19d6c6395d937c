#pragma once

// Compile-time checks that the game's given names stay as they are: a renamed, retyped, hidden or
// moved field or operation breaks this build instead of a caller's.

#include <type_traits>
#include <utility>

// The field is public and has exactly this type (inherited fields included).
#define NAMED_FIELD(Class, field, Type)                                                                                \
    static_assert(std::is_same_v<decltype(std::declval<Class&>().field), Type>,                                        \
                  #Class "::" #field " must stay a public " #Type)

// The static member is public and has exactly this type.
#define NAMED_STATIC(Class, member, Type)                                                                              \
    static_assert(std::is_same_v<decltype(Class::member), Type>, #Class "::" #member " must stay " #Type)

// The expression compiles (public, callable with these arguments) and yields this type.
#define NAMED_CALL(expression, Type)                                                                                   \
    static_assert(std::is_same_v<decltype(expression), Type>, #expression " must yield " #Type)

// An object of the class, for NAMED_CALL: obj<Board>().clearBoard().
template <class T>
T& obj();
