// Rotation quaternion: components 1..3 are the vector part (x, y, z), component 4 is w.
// The default value is the identity rotation (0, 0, 0, 1).
#pragma once

#include <cmath>

#include "math/basematrix.h"
#include "math/basevector.h"

namespace base_math {

template <typename T>
class quaternion : public basevector<T, 4> {
public:
    quaternion() : basevector<T, 4>(T(0), T(0), T(0), T(1)) {}
    quaternion(T x, T y, T z, T w) : basevector<T, 4>(x, y, z, w) {}
    quaternion(const basevector<T, 4>& v) : basevector<T, 4>(v) {}

    // For a unit axis: (sin(angle/2) * axis, cos(angle/2)).
    static quaternion from_axis_angle(const basevector<T, 3>& axis, T angle) {
        const T s = std::sin(angle / T(2));
        return quaternion(s * axis[1], s * axis[2], s * axis[3], std::cos(angle / T(2)));
    }

    // Hamilton product with this quaternion on the left.
    quaternion operator*(const quaternion& q) const {
        const quaternion& r = *this;
        const T rx = r[1], ry = r[2], rz = r[3], rw = r[4];
        const T qx = q[1], qy = q[2], qz = q[3], qw = q[4];
        return quaternion(
            rw * qx + rx * qw + ry * qz - rz * qy, rw * qy - rx * qz + ry * qw + rz * qx,
            rw * qz + rx * qy - ry * qx + rz * qw, rw * qw - rx * qx - ry * qy - rz * qz);
    }

    // Sine terms in transposed position relative to basematrix::axis_rotation.
    basematrix<T, 4, 4> to_matrix() const {
        const T x = (*this)[1], y = (*this)[2], z = (*this)[3], w = (*this)[4];
        basematrix<T, 4, 4> m;
        m(0, 0) = T(1) - T(2) * (y * y + z * z);
        m(0, 1) = T(2) * (x * y + w * z);
        m(0, 2) = T(2) * (x * z - w * y);
        m(1, 0) = T(2) * (x * y - w * z);
        m(1, 1) = T(1) - T(2) * (x * x + z * z);
        m(1, 2) = T(2) * (y * z + w * x);
        m(2, 0) = T(2) * (x * z + w * y);
        m(2, 1) = T(2) * (y * z - w * x);
        m(2, 2) = T(1) - T(2) * (x * x + y * y);
        m(3, 3) = T(1);
        return m;
    }
};

}  // namespace base_math
