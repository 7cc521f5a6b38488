// The vertex colour classes of the three curvature colour maps (colorPalette indices):
//   Gaussian K:  0 red for K < -0.01; otherwise 2 green when gaussSign is +1 (K >= 0.02),
//                else 1 blue. So blue covers -0.01 <= K < 0.02 (and a NaN K).
//   Mean H:      0 red for H < -0.01, 1 blue for H < 0.01, 2 green otherwise.
//   k1 and k2:   each N (< -0.01), Z (< 0.01) or P; NN red, NZ blue, NP green, ZZ yellow,
//                ZP magenta, PP cyan (the table is symmetric).
#pragma once

namespace velmora {

int gaussColorClass(double gaussCurvature, int gaussSign);
int meanColorClass(double meanCurvature);
int k1k2ColorClass(double k1, double k2);

}  // namespace velmora
