#include "io/number_parsing.h"

#include <locale.h>
#include <cerrno>
#include <cstdlib>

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
