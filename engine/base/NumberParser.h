#pragma once

// NumberParser: numbers written by people (script lines, command-line flags, font files), read
// strictly and checked against the range their use allows before anything converts them.
// Implements: whole decimal numbers and decimal numbers with an optional fraction and exponent,
// each in a closed range given by the caller. Does not implement: hex, octal, "inf", "nan",
// thousands separators, locales (a '.' is always the decimal point).
// Depends on: nothing.
//
// The whole text must be the number: no spaces around it (nor any other white space, which a
// caller's word splitter may not know), no '+', no trailing text. A '-' is accepted only when the
// range reaches below zero, so "-0" for a count reads as the typo it likely is.

#include <optional>
#include <string>

namespace eng {

class NumberParser {
public:
    // Digits with an optional leading '-': "42", "-7". Null when the text is not such a number
    // or it lies outside [low, high].
    static std::optional<long long> whole(const std::string& text, long long low, long long high);

    // "3", "-2.5", ".5", "1.", "1e3", "2.5E-2": finite, in [low, high]. Null otherwise.
    static std::optional<double> real(const std::string& text, double low, double high);

    // A real() number above 0 and up to `high` as the float it becomes: "1e-300" is above 0 as a
    // double but 0 as a float, and is refused. Null otherwise.
    static std::optional<float> positiveFloat(const std::string& text, float high);

    // True when the text has the shape real() accepts, whatever its size.
    static bool looksReal(const std::string& text);
};

} // namespace eng
