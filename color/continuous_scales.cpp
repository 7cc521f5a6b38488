/*
 * Turns a value into a colour by its position on a range: valueColor sifts out non-finite values,
 * and scaleColor picks the nearest of 256 table entries, so 0.5 picks entry 128.
 */
#include "color/continuous_scales.h"

#include <algorithm>
#include <cmath>

namespace velmora {

std::array<float, 3> scaleColor(colorScale scale, double position) {
    // NaN is replaced first, since std::clamp would pass it on to lround, which has no index for
    // it.
    const double t = std::clamp(std::isnan(position) ? 0.5 : position, 0.0, 1.0);
    const auto index = static_cast<std::size_t>(std::lround(t * 255.0));
    const unsigned char* rgb =
        scale == colorScale::coolWarm ? kCoolWarmTable[index] : kViridisTable[index];
    return {rgb[0] / 255.f, rgb[1] / 255.f, rgb[2] / 255.f};
}

std::array<float, 3> valueColor(colorScale scale, double value, const valueRange& range) {
    if (!std::isfinite(value))
        return kNeutralGrey;
    return scaleColor(scale, scalePosition(value, range));
}

}  // namespace velmora
