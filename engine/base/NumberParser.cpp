/*
 * Checks the shape of the text by hand, then converts it and tests the range. The hand scan
 * refuses forms that a conversion routine might accept, such as "inf" or leading spaces, while the
 * conversion catches values too large for the type. positiveFloat builds on real and adds the
 * narrowing to float.
 */
#include "engine/base/NumberParser.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace eng {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Index past a run of digits starting at i.
std::size_t skipDigits(const std::string& text, std::size_t i)
{
    while (i < text.size() && isDigit(text[i]))
        ++i;
    return i;
}

} // namespace

std::optional<long long> NumberParser::whole(const std::string& text, long long low, long long high)
{
    std::size_t start = 0;
    if (!text.empty() && text[0] == '-') {
        if (low >= 0)
            return std::nullopt;
        start = 1;
    }
    // Empty text and a lone "-" fail the first test; "12a" fails the second, as its digits end at
    // index 2 and not at 3.
    if (start == text.size() || skipDigits(text, start) != text.size())
        return std::nullopt;
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

bool NumberParser::looksReal(const std::string& text)
{
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-')
        ++i;
    const std::size_t integerEnd = skipDigits(text, i);
    // A digit on either side of the point is enough: "1." and ".5" pass, while "." and "-." do
    // not.
    bool digits = integerEnd > i;
    i = integerEnd;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fractionEnd = skipDigits(text, i + 1);
        digits = digits || fractionEnd > i + 1;
        i = fractionEnd;
    }
    if (!digits)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        const std::size_t exponentEnd = skipDigits(text, i);
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (exponentEnd == i)
            return false;
        i = exponentEnd;
    }
    return i == text.size();
}

std::optional<double> NumberParser::real(const std::string& text, double low, double high)
{
    if (!looksReal(text) || (text[0] == '-' && low >= 0.0))
        return std::nullopt;
    double value = 0.0;
#ifdef __EMSCRIPTEN__
    // The browser build's C++ library has no floating-point from_chars; its strtod reads the C
    // locale, as from_chars does.
    char* end = nullptr;
    // strtod leaves errno alone on success, so an old ERANGE would look like a failure of this
    // call.
    errno = 0;
    value = std::strtod(text.c_str(), &end);
    const bool failed = errno == ERANGE || end != text.c_str() + text.size();
#else
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    const bool failed = error != std::errc() || end != text.data() + text.size();
#endif
    // An exponent too large or too small for a double is out of any range we use.
    if (failed || !std::isfinite(value) || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<float> NumberParser::positiveFloat(const std::string& text, float high)
{
    const std::optional<double> value = real(text, 0.0, high);
    if (!value)
        return std::nullopt;
    const float narrowed = static_cast<float>(*value);
    // Tested again after narrowing, since a tiny positive double can round to 0.0f. real() lets
    // zero through, so a plain "0" is refused here as well.
    if (!(narrowed > 0.0f) || narrowed > high)
        return std::nullopt;
    return narrowed;
}

} // namespace eng
