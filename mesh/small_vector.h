// A vector that keeps its first N elements inside the object and moves to the heap only
// beyond them. A vertex has six or so incident faces and neighbours and a face three or four
// corners, so with these lists inline a million-face mesh needs millions of heap blocks (and
// their growth copies) fewer. Holds trivially copyable elements only (the lists hold
// pointers); the interface is the part of std::vector the mesh code uses.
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

// Elements sit either in inline_ or in one heap block owned by this object, and data_ tells which.
// Since data_ may point into the object itself, copies and moves must set it afresh rather than
// take over its value. A list that has moved to the heap stays there when it shrinks.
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
    smallVector(const smallVector& other) { assign(other.data_, other.size_); }
    // The member initializers have already pointed data_ at inline_, which take needs when the
    // source is inline.
    smallVector(smallVector&& other) noexcept { take(other); }
    ~smallVector() { release(); }

    smallVector& operator=(const smallVector& other) {
        if (this != &other) {
            // Emptied first so that a growth inside assign copies no old elements; on
            // self-assignment this would lose the contents, hence the test above.
            size_ = 0;
            assign(other.data_, other.size_);
        }
        return *this;
    }
    smallVector& operator=(smallVector&& other) noexcept {
        if (this != &other) {
            // Frees the old block and returns to inline storage, the state take expects.
            release();
            take(other);
        }
        return *this;
    }

    size_type size() const { return size_; }
    bool empty() const { return size_ == 0; }
    size_type capacity() const { return capacity_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    iterator begin() { return data_; }
    iterator end() { return data_ + size_; }
    const_iterator begin() const { return data_; }
    const_iterator end() const { return data_ + size_; }
    T& operator[](size_type i) { return data_[i]; }
    const T& operator[](size_type i) const { return data_[i]; }
    T& at(size_type i) {
        check(i);
        return data_[i];
    }
    const T& at(size_type i) const {
        check(i);
        return data_[i];
    }
    // Needs a non-empty list: unlike at, neither this nor operator[] checks its index.
    T& back() { return data_[size_ - 1]; }
    const T& back() const { return data_[size_ - 1]; }

    void push_back(const T& value) {
        if (size_ == capacity_) {
            const T copy = value;  // `value` may live in this vector
            // Doubles in size_type, so that where that is 64 bits wide a large capacity reaches
            // the length check in grow instead of wrapping to zero.
            grow(2 * static_cast<size_type>(capacity_));
            data_[size_++] = copy;
            return;
        }
        data_[size_++] = value;
    }
    // Keeps the capacity, so a refill up to the same size allocates nothing.
    void clear() { size_ = 0; }
    void reserve(size_type count) {
        if (count > capacity_)
            grow(count);
    }
    void resize(size_type count, const T& value = T()) {
        reserve(count);
        // Growing from 5 to 7 fills slots 5 and 6; shrinking from 5 to 3 gives an empty range, and
        // only the size changes.
        std::fill(data_ + std::min<size_type>(size_, count), data_ + count, value);
        size_ = static_cast<std::uint32_t>(count);
    }
    iterator erase(const_iterator first, const_iterator last) {
        T* const at = data_ + (first - data_);
        const T* const tail = data_ + (last - data_);
        // Source and target may overlap, hence memmove. Erasing [1, 3) of five elements moves the
        // last two to index 1 and leaves a size of 3.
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
    bool onHeap() const { return data_ != inline_; }

    void check(size_type i) const {
        if (i >= size_)
            throw std::out_of_range("smallVector index out of range");
    }

    void assign(const T* values, size_type count) {
        reserve(count);
        if (count != 0)
            std::memcpy(data_, values, count * sizeof(T));
        size_ = static_cast<std::uint32_t>(count);
    }

    void grow(size_type count) {
        if (count > UINT32_MAX)
            throw std::length_error("smallVector too long");
        // Allocated before anything changes, so a failed allocation leaves the list as it was.
        T* const bigger = std::allocator<T>().allocate(count);
        if (size_ != 0)
            std::memcpy(bigger, data_, size_ * sizeof(T));
        // Must follow the copy, as it frees the old block, and precede the two assignments below,
        // as it resets both fields. It leaves size_ alone.
        release();
        data_ = bigger;
        capacity_ = static_cast<std::uint32_t>(count);
    }

    void release() {
        if (onHeap())
            std::allocator<T>().deallocate(data_, capacity_);
        data_ = inline_;
        capacity_ = N;
    }

    // Leaves `other` empty and inline.
    void take(smallVector& other) {
        // A heap block changes hands without its elements moving; inline elements are copied, so
        // pointers to them still refer to the source object.
        if (other.onHeap()) {
            data_ = other.data_;
            capacity_ = other.capacity_;
        } else if (other.size_ != 0) {
            std::memcpy(inline_, other.inline_, other.size_ * sizeof(T));
        }
        size_ = other.size_;
        other.data_ = other.inline_;
        other.capacity_ = N;
        other.size_ = 0;
    }

    T* data_ = inline_;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = N;
    T inline_[N];
};
