#pragma once

#include <string>
#include <typeinfo>

namespace inspect {

// Readable C++ class names ("MenuMain", "eng::Scene") for the state dump.
class TypeName {
public:
    static std::string of(const std::type_info& type);
    template <class T>
    static std::string of(const T& object)
    {
        return of(typeid(object));
    }
};

} // namespace inspect
