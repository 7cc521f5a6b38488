// Scalars of the binary model formats: little- or big-endian integers and IEEE floats of
// one to eight bytes, read from unaligned places in a buffer.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace velmora {

enum class scalarType : std::uint8_t {
    int8,
    uint8,
    int16,
    uint16,
    int32,
    uint32,
    float32,
    float64
};

inline std::size_t sizeOf(scalarType type) {
    switch (type) {
        case scalarType::int8:
        case scalarType::uint8:
            return 1;
        case scalarType::int16:
        case scalarType::uint16:
            return 2;
        case scalarType::int32:
        case scalarType::uint32:
        case scalarType::float32:
            return 4;
        case scalarType::float64:
            return 8;
    }
    return 1;
}

inline bool isIntegerType(scalarType type) {
    return type != scalarType::float32 && type != scalarType::float64;
}

template <typename T>
T loadScalar(const char* p, bool swap) {
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);
    if constexpr (sizeof(T) == 1) {
        T value;
        std::memcpy(&value, p, 1);
        return value;
    } else {
        using bits =
            std::conditional_t<sizeof(T) == 2, std::uint16_t,
                               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
        bits raw;
        std::memcpy(&raw, p, sizeof raw);
        if (swap) {
            if constexpr (sizeof(T) == 2)
                raw = __builtin_bswap16(raw);
            else if constexpr (sizeof(T) == 4)
                raw = __builtin_bswap32(raw);
            else
                raw = __builtin_bswap64(raw);
        }
        return std::bit_cast<T>(raw);
    }
}

// Calls visit(T{}) with the C++ type that `type` names and returns what it returns.
template <typename Visit>
auto withScalarType(scalarType type, const Visit& visit) {
    switch (type) {
        case scalarType::int8:
            return visit(std::int8_t{});
        case scalarType::uint8:
            return visit(std::uint8_t{});
        case scalarType::int16:
            return visit(std::int16_t{});
        case scalarType::uint16:
            return visit(std::uint16_t{});
        case scalarType::int32:
            return visit(std::int32_t{});
        case scalarType::uint32:
            return visit(std::uint32_t{});
        case scalarType::float32:
            return visit(float{});
        case scalarType::float64:
            break;
    }
    return visit(double{});
}

// Any scalar type as a double (exact for every type but float64's own rounding-free copy).
inline double loadReal(const char* p, scalarType type, bool swap) {
    return withScalarType(type, [&](auto tag) -> double {
        return static_cast<double>(loadScalar<decltype(tag)>(p, swap));
    });
}

// An integer type's value; float types give 0 (callers accept only integer types here).
inline std::int64_t loadInteger(const char* p, scalarType type, bool swap) {
    return withScalarType(type, [&](auto tag) -> std::int64_t {
        using T = decltype(tag);
        if constexpr (std::is_floating_point_v<T>)
            return 0;
        else
            return static_cast<std::int64_t>(loadScalar<T>(p, swap));
    });
}

// True on a big-endian machine: a file's byte order is then swapped when it is little.
inline constexpr bool kBigEndianHost = std::endian::native == std::endian::big;

}  // namespace velmora
