// Number conversion with the exact semantics of the C library functions, always in the
// "C" locale (a GUI toolkit may change the process locale and with it the decimal point).
//
// Each function takes a NUL-terminated field, never fails and reports nothing: leading
// white space is skipped, the longest valid prefix is converted, and text with no valid
// prefix gives 0.
#pragma once

#include <cstdint>
#include <string_view>

namespace velmora {

// As atof / strtod: decimal and hexadecimal floats, "inf", "infinity", "nan", "nan(...)";
// values out of range become +-HUGE_VAL or a denormal/zero as strtod returns them.
double parseReal(const char* text);
// The same for one field that need not be NUL-terminated (nothing after it is read). Plain
// decimal text takes a faster path with the same correctly rounded result.
double parseReal(std::string_view field);

// As strtoull in base 10: an optional sign, a minus negating the value modulo 2^64, and
// 2^64 - 1 on overflow.
std::uint64_t parseUnsigned64(const char* text);

// As strtoul in base 10 with a 32-bit unsigned long: a minus negates modulo 2^32, and a
// magnitude above 2^32 - 1 gives 2^32 - 1.
std::uint32_t parseUnsigned32(const char* text);

// A 1-based OBJ vertex reference. Positive values count from the first vertex of the file;
// negative values count back from the vertex read last (-1 is nextVertex - 1). Returns the
// vertex number, or 0 when the text has no digits, the value is 0, overflows, names a vertex
// not read yet (>= nextVertex) or reaches before the first vertex. `outcome` tells which.
enum class referenceOutcome { valid, notANumber, zero, notYetRead, beforeFirst };
std::uint64_t parseVertexReference(const char* text, std::uint64_t nextVertex,
                                   referenceOutcome* outcome = nullptr);
std::uint64_t parseVertexReference(std::string_view field, std::uint64_t nextVertex,
                                   referenceOutcome* outcome = nullptr);

}  // namespace velmora
