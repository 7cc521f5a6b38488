/*
 * Validates option values and parses numbers out of text. The checks return an empty string for a
 * good value, otherwise a whole message made from the option's name and the text shown to the
 * user. The parsers return false unless the entire text was consumed.
 */
#include "picture/render_option_checks.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

std::string angleMistake(long double degrees, const std::string& name, const std::string& shown) {
    if (std::isfinite(degrees) && std::fabs(degrees) <= kMaxAngle)
        return "";
    return name + " needs finite angles in degrees (at most 1e9 in size), not " + shown;
}

std::string zoomMistake(long double zoom, const std::string& name, const std::string& shown) {
    if (std::isfinite(zoom) && zoom >= kMinZoom && zoom <= kMaxZoom)
        return "";
    return name + " needs a distance factor from 0.01 to 100, e.g. 2, not " + shown;
}

std::string sizeMistake(long long width, long long height, const std::string& name,
                        const std::string& form, const std::string& example,
                        const std::string& shown) {
    if (width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide)
        return "";
    return name + " needs " + form + " with both sides from 1 to " +
           std::to_string(kMaxPictureSide) + ", e.g. " + example + ", not " + shown;
}

// For "1.5x" strtold stops at the x, short of the end, so the result is false. It does accept
// "inf" and "nan", which is why the checks above test isfinite. `value` is written even when the
// result is false.
bool parseWholeNumber(const std::string& text, long double& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtold(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

// With separator 'x', "640x480" gives 640 and 480, while "640x" and "640x480 " fail. `first` may
// already be set on failure.
bool parseIntegerPair(const std::string& text, char separator, int& first, int& second) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const auto [afterFirst, firstError] = std::from_chars(begin, end, first);
    if (firstError != std::errc() || afterFirst == end || *afterFirst != separator)
        return false;
    const auto [afterSecond, secondError] = std::from_chars(afterFirst + 1, end, second);
    return secondError == std::errc() && afterSecond == end;
}
