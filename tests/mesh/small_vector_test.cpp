#include "mesh/detail/small_vector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace velmora {

namespace {

using small = smallVector<std::uint64_t, 4>;

void expectSame(const small& v, const std::vector<std::uint64_t>& reference) {
    ASSERT_EQ(v.size(), reference.size());
    EXPECT_EQ(v.empty(), reference.empty());
    EXPECT_TRUE(v == reference);
    EXPECT_GE(v.capacity(), v.size());
}

// Random appends, erasures of ranges, clears, reserves, copies and moves, crossing the
// inline capacity both ways: the contents must match std::vector after every step, and a
// copy or a moved-from vector must not share storage with its source.
TEST(SmallVector, BehavesAsStdVectorAcrossTheInlineLimit) {
    std::mt19937_64 random(7);
    small v;
    std::vector<std::uint64_t> reference;
    for (int step = 0; step < 20000; ++step) {
        SCOPED_TRACE(step);
        const unsigned op = random() % 16;
        if (op < 9) {
            const std::uint64_t value = random();
            v.push_back(value);
            reference.push_back(value);
        } else if (op < 11 && !reference.empty()) {
            const std::size_t first = random() % reference.size();
            const std::size_t last = first + random() % (reference.size() - first + 1);
            const auto at = v.erase(v.begin() + first, v.begin() + last);
            reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(first),
                            reference.begin() + static_cast<std::ptrdiff_t>(last));
            EXPECT_EQ(at - v.begin(), static_cast<std::ptrdiff_t>(first));
        } else if (op == 11 && random() % 8 == 0) {
            v.clear();
            reference.clear();
        } else if (op == 12) {
            v.reserve(random() % 12);
        } else if (op == 13) {
            small copy(v);
            expectSame(copy, reference);
            if (!copy.empty()) {
                copy[0] ^= 1;  // a copy owns its own elements
                EXPECT_NE(copy[0], v[0]);
            }
            small assigned{1, 2, 3, 4, 5, 6};
            assigned = v;
            expectSame(assigned, reference);
        } else if (op == 14) {
            small moved(std::move(v));
            EXPECT_TRUE(v.empty());  // NOLINT(bugprone-use-after-move): defined empty
            v.push_back(99);         // the source stays usable
            v = std::move(moved);
        } else if (!reference.empty()) {
            // Appending an element of the vector itself while it grows.
            v.push_back(v.back());
            reference.push_back(reference.back());
        }
        expectSame(v, reference);
    }
}

TEST(SmallVector, PushBackOfItsOwnElementWhenFull) {
    small v{1, 2, 3, 4};
    ASSERT_EQ(v.size(), v.capacity());
    v.push_back(v[0]);
    EXPECT_TRUE(v == (std::vector<std::uint64_t>{1, 2, 3, 4, 1}));
    EXPECT_THROW(v.at(5), std::out_of_range);
}

}  // namespace

}  // namespace velmora
