// Reals as text for velmora-cli, independent of the process locale.
#pragma once

#include <string>

namespace velmora {

// As printf "%.*g" prints the value in the "C" locale, except that every NaN is "nan"
// (never "-nan") and infinities are "inf" and "-inf".
std::string formatReal(double value, int precision = 17);

}  // namespace velmora
