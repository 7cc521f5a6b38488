// Fixed-size vector with 1-based components (slot 0 exists, is zeroed and never used).
//
// Mesh geometry is double precision, everything handed to OpenGL single precision and
// screen positions integers. Sums run in index order from zero so that results are
// reproducible to the last bit; normalize() leaves vectors of length <= 1e-4 unchanged.
#pragma once

#include <cmath>
#include <cstddef>

namespace base_math {

template <typename T, std::size_t N>
class basevector {
public:
    basevector() {
        for (std::size_t i = 0; i <= N; ++i)
            v_[i] = T(0);
    }
    basevector(T x, T y) requires(N == 2) : basevector() {
        v_[1] = x;
        v_[2] = y;
    }
    basevector(T x, T y, T z) requires(N == 3) : basevector() {
        v_[1] = x;
        v_[2] = y;
        v_[3] = z;
    }
    basevector(T x, T y, T z, T w) requires(N == 4) : basevector() {
        v_[1] = x;
        v_[2] = y;
        v_[3] = z;
        v_[4] = w;
    }
    basevector(const basevector& other) : basevector() {
        for (std::size_t i = 1; i <= N; ++i)
            v_[i] = other.v_[i];
    }
    basevector& operator=(const basevector& other) {
        for (std::size_t i = 1; i <= N; ++i)
            v_[i] = other.v_[i];
        return *this;
    }
    virtual ~basevector() = default;

    static constexpr std::size_t size() { return N; }

    // 1-based: v[1] is x, v[2] is y, v[3] is z, v[4] is w.
    T& operator[](std::size_t i) { return v_[i]; }
    const T& operator[](std::size_t i) const { return v_[i]; }

    T& x() { return v_[1]; }
    T& y() { return v_[2]; }
    T& z() requires(N >= 3) { return v_[3]; }
    T& w() requires(N >= 4) { return v_[4]; }
    const T& x() const { return v_[1]; }
    const T& y() const { return v_[2]; }
    const T& z() const requires(N >= 3) { return v_[3]; }
    const T& w() const requires(N >= 4) { return v_[4]; }

    T length() const {
        T sum = T(0);
        for (std::size_t i = 1; i <= N; ++i)
            sum += v_[i] * v_[i];
        return static_cast<T>(std::sqrt(sum));
    }

    // Scales to unit length when the length exceeds 1e-4; shorter vectors stay as they are.
    basevector& normalize() {
        const T len = length();
        if (static_cast<double>(len) > 1e-4) {
            const double inv = 1.0 / static_cast<double>(len);
            for (std::size_t i = 1; i <= N; ++i)
                v_[i] = static_cast<T>(static_cast<double>(v_[i]) * inv);
        }
        return *this;
    }

private:
    T v_[N + 1];
};

template <typename T, std::size_t N>
T dot(const basevector<T, N>& a, const basevector<T, N>& b) {
    T sum = T(0);
    for (std::size_t i = 1; i <= N; ++i)
        sum += a[i] * b[i];
    return sum;
}

template <typename T>
basevector<T, 3> cross(const basevector<T, 3>& a, const basevector<T, 3>& b) {
    return basevector<T, 3>(a[2] * b[3] - a[3] * b[2], a[3] * b[1] - a[1] * b[3],
                            a[1] * b[2] - a[2] * b[1]);
}

template <typename T, std::size_t N>
basevector<T, N> operator+(const basevector<T, N>& a, const basevector<T, N>& b) {
    basevector<T, N> r;
    for (std::size_t i = 1; i <= N; ++i)
        r[i] = a[i] + b[i];
    return r;
}

template <typename T, std::size_t N>
basevector<T, N> operator-(const basevector<T, N>& a, const basevector<T, N>& b) {
    basevector<T, N> r;
    for (std::size_t i = 1; i <= N; ++i)
        r[i] = a[i] - b[i];
    return r;
}

template <typename T, std::size_t N>
basevector<T, N> operator-(const basevector<T, N>& a) {
    basevector<T, N> r;
    for (std::size_t i = 1; i <= N; ++i)
        r[i] = -a[i];
    return r;
}

// Vector times scalar: each component is multiplied as component * s.
template <typename T, std::size_t N>
basevector<T, N> operator*(const basevector<T, N>& a, T s) {
    basevector<T, N> r;
    for (std::size_t i = 1; i <= N; ++i)
        r[i] = a[i] * s;
    return r;
}

template <typename T, std::size_t N>
basevector<T, N> operator*(T s, const basevector<T, N>& a) {
    return a * s;
}

template <typename T, std::size_t N>
basevector<T, N>& operator+=(basevector<T, N>& a, const basevector<T, N>& b) {
    for (std::size_t i = 1; i <= N; ++i)
        a[i] += b[i];
    return a;
}

template <typename T, std::size_t N>
bool operator==(const basevector<T, N>& a, const basevector<T, N>& b) {
    for (std::size_t i = 1; i <= N; ++i)
        if (!(a[i] == b[i]))
            return false;
    return true;
}

}  // namespace base_math
