#include "export/number_format.h"

#include <charconv>
#include <cmath>

namespace velmora {

std::string formatReal(double value, int precision) {
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";
    char buffer[64];
    // to_chars with an explicit precision formats as printf's %.*g does in the C locale.
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, result.ptr);
}

}  // namespace velmora
