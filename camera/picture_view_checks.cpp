/*
 * Turns textual picture options into numbers and refuses values outside the drawable ranges, with
 * a one-line message for a refusal and an empty string for success. checkPictureView parses each
 * option that was given, passes the number to the matching range check and stores it only once
 * that check passes. It stops at the first mistake, so values stored before it, even single
 * angles, stay in the result.
 */
#include "camera/picture_view_checks.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace velmora {

std::string angleMistake(long double degrees, const std::string& name, const std::string& shown) {
    // The bound applies to both signs and is itself accepted: -1e9 passes, while NaN and the
    // infinities do not.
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

bool parseWholeNumber(const std::string& text, long double& value) {
    // With empty text strtold would leave end at the start, which is also the end, and the
    // comparison below would report success.
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtold(text.c_str(), &end);
    // Trailing characters leave end short: "30deg" stops after 30 and fails. "nan" and "inf" do
    // parse, so a caller still needs a range check.
    return end == text.c_str() + text.size();
}

bool parseIntegerPair(const std::string& text, char separator, int& first, int& second) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const auto [afterFirst, firstError] = std::from_chars(begin, end, first);
    // The end test must precede the dereference: for "800" there is no character left to compare
    // with the separator.
    if (firstError != std::errc() || afterFirst == end || *afterFirst != separator)
        return false;
    // When this second read fails, first has already been written, so callers must not use either
    // number after false.
    const auto [afterSecond, secondError] = std::from_chars(afterFirst + 1, end, second);
    return secondError == std::errc() && afterSecond == end;
}

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

std::string checkPictureView(const std::string& rotation, const std::string& zoom,
                             const std::string& size, pictureView& options) {
    if (!rotation.empty()) {
        std::size_t start = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const std::size_t comma = rotation.find(',', start);
            // Fields 0 and 1 must be followed by a comma and field 2 must not, so "30,0" and
            // "30,0,0,0" both fail.
            if ((k < 2) != (comma != std::string::npos))
                return "--rotate needs three angles in degrees, e.g. 30,0,0";
            // For the last field comma is npos; the huge count is cut to the rest of the string.
            const std::string field = rotation.substr(start, comma - start);
            long double value = 0;
            if (!parseWholeNumber(field, value))
                return "--rotate needs three angles in degrees, e.g. 30,0,0";
            if (std::string mistake = angleMistake(value, "--rotate", quoted(field));
                !mistake.empty())
                return mistake;
            options.rotationDegrees[k] = static_cast<float>(value);
            start = comma + 1;
        }
    }
    if (!zoom.empty()) {
        long double value = 0;
        // NaN fails every zoom, so unreadable text gets the same message as a number out of range.
        if (!parseWholeNumber(zoom, value))
            value = NAN;
        if (std::string mistake = zoomMistake(value, "--zoom", quoted(zoom)); !mistake.empty())
            return mistake;
        options.zoom = static_cast<float>(value);
    }
    if (!size.empty()) {
        int w = 0, h = 0;
        if (!parseIntegerPair(size, 'x', w, h))
            w = h = 0;
        if (std::string mistake = sizeMistake(w, h, "--size", "WxH", "800x600", quoted(size));
            !mistake.empty())
            return mistake;
        options.width = w;
        options.height = h;
    }
    return "";
}

}  // namespace velmora
