/*
 * Sorts curvature values into small class numbers by fixed thresholds around zero.
 */
#include "color/color_classes.h"

namespace velmora {

namespace {

// 0 N, 1 Z, 2 P.
int signLetter(double k) {
    // -0.01 itself counts as Z and 0.01 as P; a NaN fails both tests and ends as P.
    if (k < -0.01)
        return 0;
    if (k < 0.01)
        return 1;
    return 2;
}

}  // namespace

int gaussColorClass(double gaussCurvature, int gaussSign) {
    if (gaussCurvature < -0.01)
        return 0;
    return static_cast<double>(gaussSign) >= 0.01 ? 2 : 1;
}

int meanColorClass(double meanCurvature) {
    if (meanCurvature < -0.01)
        return 0;
    if (meanCurvature < 0.01)
        return 1;
    return 2;
}

int k1k2ColorClass(double k1, double k2) {
    static constexpr int table[3][3] = {{0, 1, 2}, {1, 3, 4}, {2, 4, 5}};
    // For example, k1 = 0.5 and k2 = -0.3 give table[2][0] = 2.
    return table[signLetter(k1)][signLetter(k2)];
}

}  // namespace velmora
