#include "io/number_parsing.h"

#include <locale.h>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace velmora {

namespace {

locale_t cLocale() {
    // Created once and kept for the life of the process.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool isCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

namespace {

// Skips leading white space and one sign, as the C conversions do; returns the first digit's
// place (or whatever stands there instead).
const char* skipSpaceAndSign(const char* p, bool& negative) {
    while (isCSpace(*p))
        ++p;
    negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    return p;
}

}  // namespace

double parseReal(const char* text) {
    return strtod_l(text, nullptr, cLocale());
}

namespace {

// A NUL-terminated copy of a field for the C functions, which must not read past it.
const char* terminated(std::string_view field) {
    thread_local std::string copy;
    copy.assign(field.data(), field.size());
    return copy.c_str();
}

// Digits, or a minus and digits, with an optional fraction and exponent: text whose value
// std::from_chars and strtod both round correctly, hence identically. Anything else (a
// plus sign, hex, inf, nan and its payload, blanks) goes to strtod.
bool plainDecimal(std::string_view field) {
    std::size_t i = !field.empty() && field[0] == '-' ? 1 : 0;
    return i < field.size() && (isDigit(field[i]) || field[i] == '.');
}

}  // namespace

double parseReal(std::string_view field) {
    if (plainDecimal(field)) {
        double value = 0.0;
        const char* end = field.data() + field.size();
        const auto [stop, error] = std::from_chars(field.data(), end, value);
        // Out of range keeps strtod's infinity or denormal; a partial parse keeps its prefix
        // rule exactly.
        if (error == std::errc{} && stop == end)
            return value;
    }
    return parseReal(terminated(field));
}

std::uint64_t parseUnsigned64(const char* text) {
    return strtoull_l(text, nullptr, 10, cLocale());
}

std::uint32_t parseUnsigned32(const char* text) {
    bool negative = false;
    const char* p = skipSpaceAndSign(text, negative);
    if (!isDigit(*p))
        return 0;
    const int savedErrno = errno;
    errno = 0;
    const unsigned long long magnitude = strtoull_l(p, nullptr, 10, cLocale());
    const bool overflow = errno == ERANGE || magnitude > 0xFFFFFFFFull;
    errno = savedErrno;
    if (overflow)
        return 0xFFFFFFFFu;
    const auto value = static_cast<std::uint32_t>(magnitude);
    return negative ? static_cast<std::uint32_t>(0u - value) : value;
}

std::uint64_t parseVertexReference(const char* text, std::uint64_t nextVertex,
                                   referenceOutcome* outcome) {
    referenceOutcome local = referenceOutcome::valid;
    referenceOutcome& result = outcome ? *outcome : local;
    bool negative = false;
    const char* p = skipSpaceAndSign(text, negative);
    if (!isDigit(*p)) {
        result = referenceOutcome::notANumber;
        return 0;
    }
    const int savedErrno = errno;
    errno = 0;
    const unsigned long long magnitude = strtoull_l(p, nullptr, 10, cLocale());
    const bool overflow = errno == ERANGE;
    errno = savedErrno;
    if (magnitude == 0 && !overflow) {
        result = referenceOutcome::zero;
        return 0;
    }
    if (negative) {
        // -k names vertex nextVertex - k, which exists only for k < nextVertex.
        if (overflow || magnitude >= nextVertex) {
            result = referenceOutcome::beforeFirst;
            return 0;
        }
        result = referenceOutcome::valid;
        return nextVertex - magnitude;
    }
    if (overflow || magnitude >= nextVertex) {
        result = referenceOutcome::notYetRead;
        return 0;
    }
    result = referenceOutcome::valid;
    return magnitude;
}

std::uint64_t parseVertexReference(std::string_view field, std::uint64_t nextVertex,
                                   referenceOutcome* outcome) {
    // Up to 19 digits cannot overflow; the common case needs no copy and no errno.
    if (field.empty() || field.size() > 19)
        return parseVertexReference(terminated(field), nextVertex, outcome);
    std::uint64_t magnitude = 0;
    for (char c : field) {
        if (!isDigit(c))
            return parseVertexReference(terminated(field), nextVertex, outcome);
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    }
    referenceOutcome local = referenceOutcome::valid;
    referenceOutcome& result = outcome ? *outcome : local;
    if (magnitude == 0)
        result = referenceOutcome::zero;
    else if (magnitude >= nextVertex)
        result = referenceOutcome::notYetRead;
    else
        result = referenceOutcome::valid;
    return result == referenceOutcome::valid ? magnitude : 0;
}

}  // namespace velmora
