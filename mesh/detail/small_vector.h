// A vector that keeps its first N elements inside the object and moves to the heap only
// beyond them. A vertex has six or so incident faces and neighbours and a face three or four
// corners, so with these lists inline a million-face mesh needs millions of heap blocks (and
// their growth copies) fewer. Holds trivially copyable elements only (the lists hold
// pointers); the interface is the part of std::vector the mesh code uses.
//
// Filling the lists of the 1.3 M-face icosphere in face order (bench/containers_bench.cpp):
// 0.81 s with this one, 1.12 s with boost::container::small_vector, 1.72 s with std::vector;
// peak RSS 204, 244, 253 MB (one run each, shared machine, 2026-12-18).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

// VELMORA_SMALL_VECTOR=1 (boost::container::small_vector) or 2 (std::vector) builds the mesh
// with a packaged list instead, for bench/compare_containers.sh.
#if defined(VELMORA_SMALL_VECTOR) && VELMORA_SMALL_VECTOR == 1
#include <boost/container/small_vector.hpp>
#endif

namespace velmora {

#if defined(VELMORA_SMALL_VECTOR) && VELMORA_SMALL_VECTOR == 1
template <typename T, std::size_t N>
using smallVector = boost::container::small_vector<T, N>;
#elif defined(VELMORA_SMALL_VECTOR) && VELMORA_SMALL_VECTOR == 2
template <typename T, std::size_t N>
using smallVector = std::vector<T>;
#else
template <typename T, std::size_t N>
class smallVector {
    static_assert(std::is_trivially_copyable_v<T>, "elements are copied as bytes");
    static_assert(N > 0 && N <= UINT32_MAX);

public:
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = T&;
    using const_reference = const T&;
    using pointer = T*;
    using const_pointer = const T*;
    using iterator = T*;
    using const_iterator = const T*;

    smallVector() = default;
    smallVector(std::initializer_list<T> values) { assign(values.begin(), values.size()); }
    smallVector(const smallVector& other) { assign(other.data(), other.size_); }
    smallVector(smallVector&& other) noexcept { take(other); }
    ~smallVector() { release(); }

    smallVector& operator=(const smallVector& other) {
        if (this != &other) {
            size_ = 0;
            assign(other.data(), other.size_);
        }
        return *this;
    }
    smallVector& operator=(smallVector&& other) noexcept {
        if (this != &other) {
            release();
            take(other);
        }
        return *this;
    }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_type capacity() const { return capacity_; }
    T* data() { return onHeap() ? heap_ : inline_; }
    const T* data() const { return onHeap() ? heap_ : inline_; }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    T& operator[](size_type i) { return data()[i]; }
    const T& operator[](size_type i) const { return data()[i]; }
    T& at(size_type i) {
        check(i);
        return data()[i];
    }
    const T& at(size_type i) const {
        check(i);
        return data()[i];
    }
    T& back() { return data()[size_ - 1]; }
    const T& back() const { return data()[size_ - 1]; }

    void push_back(const T& value) {
        if (size_ == capacity_) {
            const T copy = value;  // `value` may live in this vector
            grow(2 * static_cast<size_type>(capacity_));
            data()[size_++] = copy;
            return;
        }
        data()[size_++] = value;
    }
    void clear() { size_ = 0; }
    void reserve(size_type count) {
        if (count > capacity_)
            grow(count);
    }
    void resize(size_type count, const T& value = T()) {
        reserve(count);
        std::fill(data() + std::min<size_type>(size_, count), data() + count, value);
        size_ = static_cast<std::uint32_t>(count);
    }
    iterator erase(const_iterator first, const_iterator last) {
        T* const at = data() + (first - data());
        const T* const tail = data() + (last - data());
        std::memmove(at, tail, static_cast<std::size_t>(end() - tail) * sizeof(T));
        size_ -= static_cast<std::uint32_t>(last - first);
        return at;
    }
    iterator erase(const_iterator position) { return erase(position, position + 1); }

    friend bool operator==(const smallVector& a, const smallVector& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }
    friend bool operator==(const smallVector& a, const std::vector<T>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

private:
    // Storage grows only beyond N, so a capacity above N means the heap.
    bool onHeap() const { return capacity_ > N; }

    void check(size_type i) const {
        if (i >= size_)
            throw std::out_of_range("smallVector index out of range");
    }

    void assign(const T* values, size_type count) {
        reserve(count);
        if (count != 0)
            std::memcpy(data(), values, count * sizeof(T));
        size_ = static_cast<std::uint32_t>(count);
    }

    void grow(size_type count) {
        if (count > UINT32_MAX)
            throw std::length_error("smallVector too long");
        T* const bigger = std::allocator<T>().allocate(count);
        if (size_ != 0)
            std::memcpy(bigger, data(), size_ * sizeof(T));
        release();
        heap_ = bigger;
        capacity_ = static_cast<std::uint32_t>(count);
    }

    void release() {
        if (onHeap())
            std::allocator<T>().deallocate(heap_, capacity_);
        capacity_ = N;
    }

    // Leaves `other` empty and inline.
    void take(smallVector& other) {
        if (other.onHeap()) {
            heap_ = other.heap_;
            capacity_ = other.capacity_;
        } else if (other.size_ != 0) {
            std::memcpy(inline_, other.inline_, other.size_ * sizeof(T));
        }
        size_ = other.size_;
        other.capacity_ = N;
        other.size_ = 0;
    }

    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
    // The elements live inline until they outgrow N; then only the heap block's address is
    // kept here, so a list costs no pointer beside its inline elements.
    union {
        T inline_[N];
        T* heap_;
    };
};

#endif

}  // namespace velmora
