#include "mesh/detail/record_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace velmora {

namespace {

using pairKey = std::pair<std::uint64_t, std::uint64_t>;

template <typename Key>
std::vector<std::pair<Key, int>> ascending(const recordMap<Key, int>& map) {
    std::vector<std::pair<Key, int>> out;
    for (const auto& [key, value] : map)
        out.emplace_back(key, *value);
    return out;
}

template <typename Key>
std::vector<std::pair<Key, int>> ascending(const std::map<Key, std::unique_ptr<int>>& map) {
    std::vector<std::pair<Key, int>> out;
    for (const auto& [key, value] : map)
        out.emplace_back(key, *value);
    return out;
}

// Random inserts, overwrites, erasures by key and by iterator, and iterations in between (with
// cache hints and reservations mixed in), on both the record map and std::map: contents and
// ascending order must agree at every step.
// Small key alphabets force collisions, re-inserts of erased keys and long probe runs.
template <typename Key, typename MakeKey>
void compareWithStdMap(MakeKey makeKey, unsigned seed) {
    std::mt19937_64 random(seed);
    recordMap<Key, int> map;
    std::map<Key, std::unique_ptr<int>> reference;
    for (int step = 0; step < 20000; ++step) {
        const Key key = makeKey(random);
        switch (random() % 6) {
            case 0:
            case 1:
            case 2: {
                const int value = static_cast<int>(random() % 1000);
                map[key] = std::make_unique<int>(value);
                reference[key] = std::make_unique<int>(value);
                break;
            }
            case 3:
                ASSERT_EQ(map.erase(key), reference.erase(key));
                break;
            case 4: {
                // Hints and a table sized ahead must change nothing that follows.
                map.prefetch(key);
                map.prefetchEntries(key);
                if (step % 997 == 0)
                    map.reserve(map.size() + random() % 5000);
                const auto found = map.find(key);
                const auto expected = reference.find(key);
                ASSERT_EQ(found == map.end(), expected == reference.end());
                if (found != map.end()) {
                    ASSERT_EQ(*found->second, *expected->second);
                    map.erase(found);
                    reference.erase(expected);
                }
                break;
            }
            default:
                if (step % 50 == 0) {
                    ASSERT_EQ(ascending(map), ascending(reference));
                }
                ASSERT_EQ(map.count(key), reference.count(key));
        }
        ASSERT_EQ(map.size(), reference.size());
    }
    ASSERT_EQ(ascending(map), ascending(reference));

    // Backwards from the end, as std::prev(end()) and reverse iteration walk it.
    std::vector<Key> backwards;
    for (auto it = map.rbegin(); it != map.rend(); ++it)
        backwards.push_back(it->first);
    std::vector<Key> expected;
    for (auto it = reference.rbegin(); it != reference.rend(); ++it)
        expected.push_back(it->first);
    EXPECT_EQ(backwards, expected);

    // Storage-order traversal sees each live record once.
    std::multiset<Key> visited;
    map.forEachUnordered([&](const auto& entry) { visited.insert(entry.first); });
    std::multiset<Key> live;
    for (const auto& [key, value] : reference)
        live.insert(key);
    EXPECT_EQ(visited, live);

    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.begin(), map.end());
}

TEST(RecordMap, AgreesWithStdMapUnderRandomOperations) {
    compareWithStdMap<std::uint64_t>([](std::mt19937_64& r) { return r() % 3000; }, 1);
    compareWithStdMap<std::uint64_t>([](std::mt19937_64& r) { return r(); }, 2);
    compareWithStdMap<pairKey>([](std::mt19937_64& r) { return pairKey{r() % 60, r() % 60}; }, 3);
}

TEST(RecordMap, RecordsKeepTheirAddressesAndAtRejectsMissingKeys) {
    recordMap<std::uint64_t, int> map;
    map[7] = std::make_unique<int>(70);
    const int* seven = map.at(7).get();
    std::unique_ptr<int>* slot = &map[7];
    for (std::uint64_t k = 100; k < 100000; ++k)
        map[k] = std::make_unique<int>(0);
    EXPECT_EQ(map.at(7).get(), seven);
    EXPECT_EQ(&map[7], slot);
    EXPECT_THROW(map.at(8), std::out_of_range);
    EXPECT_FALSE(map.contains(8));
}

}  // namespace

// Ids counted up from the first one are looked up without a table; erasing, re-inserting or
// any id out of that run must switch to the table without losing or inventing a record.
TEST(RecordMap, CountedIdsStayFoundAcrossTheSwitchToTheTable) {
    const struct {
        const char* what;
        std::vector<std::uint64_t> extra;
    } cases[] = {
        {"counted run only", {}},
        {"re-insert of an erased id", {13}},
        {"an id past the end", {20000}},
        {"an id below the first", {2}},
        {"the next id after erasures", {10005}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        recordMap<std::uint64_t, int> map;
        std::map<std::uint64_t, std::unique_ptr<int>> reference;
        for (std::uint64_t id = 5; id < 10005; ++id) {
            map[id] = std::make_unique<int>(static_cast<int>(id));
            reference[id] = std::make_unique<int>(static_cast<int>(id));
        }
        // Before any erasure the order is read off the entries: walk it from a found
        // record and from the end.
        EXPECT_EQ(std::next(map.find(100))->first, 101u);
        EXPECT_EQ(std::prev(map.find(100))->first, 99u);
        EXPECT_EQ(std::prev(map.end())->first, 10004u);
        EXPECT_EQ(map.begin()->first, 5u);
        for (std::uint64_t id = 13; id < 10005; id += 97) {
            map.erase(id);
            reference.erase(id);
        }
        for (const std::uint64_t id : c.extra) {
            map[id] = std::make_unique<int>(-1);
            reference[id] = std::make_unique<int>(-1);
        }
        map.erase(std::uint64_t{6});
        reference.erase(std::uint64_t{6});
        for (std::uint64_t id = 0; id < 20010; ++id)
            ASSERT_EQ(map.contains(id), reference.count(id) == 1) << id;
        EXPECT_EQ(ascending(map), ascending(reference));
        EXPECT_FALSE(map.contains(~std::uint64_t{0}));
    }
}

}  // namespace velmora
