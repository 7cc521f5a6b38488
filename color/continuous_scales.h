// The continuous colour scales: a diverging cool-warm scale (blue, light grey at the middle,
// red) for signed quantities and viridis (dark purple to yellow) for unsigned ones, as
// 256-entry tables (color/continuous_tables.cpp says where the numbers come from).
//
// A value maps to the table entry nearest its position on the range (scalar_statistics.h:
// clamped, so values beyond the range get the end colours). NaN and +-inf get kNeutralGrey,
// which is on neither scale; so do the vertices a map leaves out (open borders).
#pragma once

#include <array>

#include "color/scalar_statistics.h"

namespace velmora {

enum class colorScale { coolWarm, viridis };

extern const unsigned char kCoolWarmTable[256][3];
extern const unsigned char kViridisTable[256][3];

inline constexpr std::array<float, 3> kNeutralGrey{0.5f, 0.5f, 0.5f};

// The table entry at `position` in [0, 1] (clamped), as r, g, b in [0, 1].
std::array<float, 3> scaleColor(colorScale scale, double position);
// The colour of `value` under `range`; kNeutralGrey when it is not finite.
std::array<float, 3> valueColor(colorScale scale, double value, const valueRange& range);

}  // namespace velmora
