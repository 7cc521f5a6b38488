// Dense R x C matrix on a heap array, row-major and 0-based: element (r, c) is stored at
// r * cols + c. Products accumulate k = 0.. onto zero, so results are reproducible.
//
// axis_rotation() places the sine terms as the usual column-vector rotation matrix does;
// quaternion::to_matrix() produces the transpose of that for the same rotation. Callers
// use each layout as it is.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>

namespace base_math {

template <typename T, std::size_t R, std::size_t C>
class basematrix {
public:
    basematrix() : data(new T[R * C]()) {}
    // Copies at most `count` values, row by row, into a zeroed matrix.
    basematrix(std::initializer_list<T> values) : basematrix() {
        std::size_t i = 0;
        for (T value : values) {
            if (i >= count)
                break;
            data[i++] = value;
        }
    }
    basematrix(const basematrix& other) : data(new T[R * C]) {
        std::copy(other.data.get(), other.data.get() + count, data.get());
    }
    basematrix& operator=(const basematrix& other) {
        if (this != &other)
            std::copy(other.data.get(), other.data.get() + count, data.get());
        return *this;
    }
    virtual ~basematrix() = default;

    T& operator()(std::size_t r, std::size_t c) { return data[r * cols + c]; }
    const T& operator()(std::size_t r, std::size_t c) const { return data[r * cols + c]; }

    // Row-major element array, as handed to OpenGL with transpose = GL_FALSE.
    const T* elements() const { return data.get(); }
    T* elements() { return data.get(); }

    void identity() {
        std::fill(data.get(), data.get() + count, T(0));
        const std::uint64_t n = std::min(rows, cols);
        for (std::uint64_t i = 0; i < n; ++i)
            data[i * cols + i] = T(1);
    }

    basematrix<T, C, R> transpose() const {
        basematrix<T, C, R> t;
        for (std::size_t i = 0; i < R; ++i)
            for (std::size_t j = 0; j < C; ++j)
                t(j, i) = (*this)(i, j);
        return t;
    }

    template <std::size_t K>
    basematrix<T, R, K> operator*(const basematrix<T, C, K>& b) const {
        basematrix<T, R, K> p;
        for (std::size_t i = 0; i < R; ++i)
            for (std::size_t j = 0; j < K; ++j) {
                T sum = T(0);
                for (std::size_t k = 0; k < C; ++k)
                    sum += (*this)(i, k) * b(k, j);
                p(i, j) = sum;
            }
        return p;
    }

    // Rotation by `angle` radians about (x, y, z); a zero axis gives the identity.
    static basematrix axis_rotation(T angle, T x, T y, T z) requires(R == 4 && C == 4) {
        basematrix m;
        if (x == T(0) && y == T(0) && z == T(0)) {
            m.identity();
            return m;
        }
        const T len = std::sqrt(x * x + y * y + z * z);
        x = x / len;
        y = y / len;
        z = z / len;
        const T s = std::sin(angle);
        const T c = std::cos(angle);
        const T h = T(1) - c;
        m(0, 0) = x * x * h + c;
        m(0, 1) = y * x * h - s * z;
        m(0, 2) = z * x * h + s * y;
        m(1, 0) = y * x * h + s * z;
        m(1, 1) = y * y * h + c;
        m(1, 2) = z * y * h - s * x;
        m(2, 0) = z * x * h - s * y;
        m(2, 1) = z * y * h + s * x;
        m(2, 2) = z * z * h + c;
        m(3, 3) = T(1);
        return m;
    }

    std::unique_ptr<T[]> data;
    std::uint64_t rows = R;
    std::uint64_t cols = C;
    std::uint64_t count = R * C;
};

}  // namespace base_math
