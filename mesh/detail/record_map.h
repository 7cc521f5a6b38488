// The ordered map from id (or id pair) to owned record behind meshObject's `vertices`,
// `halfEdges` and `faces`.
//
// It behaves as std::map<Key, std::unique_ptr<T>> for what the mesh code uses (find, [],
// at, erase, ascending iteration, stable references), but a million-face mesh needs
// millions of lookups by key while it is built, and a tree pays a chain of cache misses and
// a heap node for each. Here entries sit in insertion order in chunks that never move, a hash
// table of entry numbers answers lookups (ids that arrive one after another, as vertex and
// face ids do, need no table: the id is the entry number). While keys arrive in ascending
// order and none is erased, the ascending order is the entry order and costs nothing; after
// an erasure it is a vector of entry numbers that grows for free with ascending inserts, and
// after an out-of-order insert (half-edge keys come in any order) it is made and sorted only
// when an iteration asks for it. Erased entries stay in place, unlinked, until clear().
//
// The hash is seeded per process, so a file cannot choose keys that all collide; iteration
// order never depends on it.
//
// The load's inserts and lookups on the 1.3 M-face icosphere and one ascending walk
// (bench/containers_bench.cpp): 2.90 s with this map, 9.34 s with absl::flat_hash_map, 18.5 s
// with std::unordered_map (both sorted for the walk); peak RSS 687, 808, 790 MB (one run
// each, shared machine, 2026-12-18).
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "mesh/detail/cache_hint.h"
#include "mesh/detail/page_prefault.h"
#include "mesh/detail/record_pool.h"

namespace velmora {

namespace record_map_detail {

inline std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

inline std::uint64_t processSeed() {
    static const std::uint64_t seed = [] {
        std::random_device device;
        return (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }();
    return seed;
}

inline std::uint64_t hashKey(std::uint64_t key, std::uint64_t seed) {
    return mix(key ^ seed);
}

// An id pair and its reverse (a half-edge and its twin) get the same home slot and differ
// only in the tag bits, so the lookup of the one brings the other's slot into the cache.
inline std::uint64_t hashKey(const std::pair<std::uint64_t, std::uint64_t>& key,
                             std::uint64_t seed) {
    const std::uint64_t low = std::min(key.first, key.second);
    const std::uint64_t high = std::max(key.first, key.second);
    const std::uint64_t hash = mix(mix(low ^ seed) + high);
    return key.first > key.second ? hash ^ 0x8000000000000000ULL : hash;
}

// Append-only storage whose elements never move: chunk k holds 8 << k elements, so an
// index finds its chunk with one bit scan and an empty store owns no memory at all (a model
// may hold a million empty meshes).
template <typename E>
class stableStore {
public:
    stableStore() = default;
    stableStore(const stableStore&) = delete;
    stableStore& operator=(const stableStore&) = delete;
    ~stableStore() { clear(); }

    std::size_t size() const { return size_; }
    E& operator[](std::size_t index) const {
        const std::size_t k = chunkOf(index);
        return chunks_[k][index - kBase * ((std::size_t{1} << k) - 1)];
    }
    E& back() const { return (*this)[size_ - 1]; }

    template <typename... Args>
    void emplace_back(Args&&... args) {
        const std::size_t k = chunkOf(size_);
        const std::size_t chunkBytes = sizeof(E) * (kBase << k);
        if (k == chunks_.size())
            chunks_.push_back(
                static_cast<E*>(record_pool_detail::allocateLarge(chunkBytes, alignof(E))));
        // In a large chunk the pages a few steps ahead of the fill are faulted in by the
        // background thread, each time the fill enters a new step.
        if (chunkBytes >= 2 * page_prefault::kStep) {
            const std::size_t offset = (size_ - kBase * ((std::size_t{1} << k) - 1)) * sizeof(E);
            if (offset % page_prefault::kStep < sizeof(E)) {
                const std::size_t from = offset == 0 ? 0 : offset + kAhead;
                const std::size_t to = std::min(chunkBytes, offset + kAhead + page_prefault::kStep);
                if (from < to)
                    page_prefault::prefaultPages(reinterpret_cast<std::byte*>(chunks_[k]) + from,
                                                 to - from);
            }
        }
        std::construct_at(&(*this)[size_], std::forward<Args>(args)...);
        ++size_;
    }

    void clear() {
        for (std::size_t i = 0; i < size_; ++i)
            std::destroy_at(&(*this)[i]);
        for (std::size_t k = 0; k < chunks_.size(); ++k)
            record_pool_detail::releaseLarge(chunks_[k], sizeof(E) * (kBase << k), alignof(E));
        chunks_.clear();
        size_ = 0;
    }

private:
    static constexpr std::size_t kBase = 8;
    static constexpr std::size_t kAhead = 2 * page_prefault::kStep;
    static std::size_t chunkOf(std::size_t index) {
        return static_cast<std::size_t>(std::bit_width(index / kBase + 1)) - 1;
    }

    std::vector<E*> chunks_;
    std::size_t size_ = 0;
};

}  // namespace record_map_detail

template <typename Key, typename T>
class recordMap {
    using entryIndex = std::uint32_t;
    static constexpr entryIndex npos = std::numeric_limits<entryIndex>::max();

public:
    using key_type = Key;
    using mapped_type = std::unique_ptr<T>;
    using value_type = std::pair<const Key, std::unique_ptr<T>>;
    using size_type = std::size_t;

    template <bool Const>
    class basicIterator {
        using owner = std::conditional_t<Const, const recordMap, recordMap>;

    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = recordMap::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        basicIterator() = default;
        basicIterator(owner* map, entryIndex entry) : map_(map), entry_(entry) {}
        operator basicIterator<true>() const { return {map_, entry_}; }

        reference operator*() const { return map_->entries_[entry_].value; }
        pointer operator->() const { return &map_->entries_[entry_].value; }
        basicIterator& operator++() {
            entry_ = map_->following(entry_);
            return *this;
        }
        basicIterator operator++(int) {
            basicIterator before = *this;
            ++*this;
            return before;
        }
        basicIterator& operator--() {
            entry_ = map_->preceding(entry_);
            return *this;
        }
        basicIterator operator--(int) {
            basicIterator before = *this;
            --*this;
            return before;
        }
        friend bool operator==(const basicIterator& a, const basicIterator& b) {
            return a.entry_ == b.entry_;
        }

    private:
        friend class recordMap;
        owner* map_ = nullptr;
        entryIndex entry_ = npos;
    };
    using iterator = basicIterator<false>;
    using const_iterator = basicIterator<true>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    recordMap() = default;
    recordMap(const recordMap&) = delete;
    recordMap& operator=(const recordMap&) = delete;

    size_type size() const { return live_; }
    bool empty() const { return live_ == 0; }

    iterator begin() { return {this, first()}; }
    iterator end() { return {this, npos}; }
    const_iterator begin() const { return {this, first()}; }
    const_iterator end() const { return {this, npos}; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

    iterator find(const Key& key) { return {this, lookup(key)}; }
    const_iterator find(const Key& key) const { return {this, lookup(key)}; }
    size_type count(const Key& key) const { return lookup(key) == npos ? 0 : 1; }
    bool contains(const Key& key) const { return lookup(key) != npos; }

    std::unique_ptr<T>& at(const Key& key) {
        const entryIndex entry = lookup(key);
        if (entry == npos)
            throw std::out_of_range("recordMap::at");
        return entries_[entry].value.second;
    }
    const std::unique_ptr<T>& at(const Key& key) const {
        const entryIndex entry = lookup(key);
        if (entry == npos)
            throw std::out_of_range("recordMap::at");
        return entries_[entry].value.second;
    }

    // The record stored under key, inserting an empty one first if there is none.
    std::unique_ptr<T>& operator[](const Key& key) {
        const entryIndex found = lookup(key);
        if (found != npos)
            return entries_[found].value.second;
        return entries_[insert(key)].value.second;
    }

    void erase(const_iterator position) {
        const entryIndex entry = position.entry_;
        if (!dense_)
            unlinkFromTable(entry);
        if (inEntryOrder_) {
            // The order can no longer be read off the entry numbers: it is kept from now on.
            inEntryOrder_ = false;
            order_.resize(entries_.size());
            positions_.resize(entries_.size());
            for (std::size_t e = 0; e < entries_.size(); ++e)
                order_[e] = positions_[e] = static_cast<entryIndex>(e);
        }
        if (erased_.size() * 64 <= entry)
            erased_.resize(entries_.size() / 64 + 1, 0);
        erased_[entry / 64] |= std::uint64_t{1} << (entry % 64);
        entries_[entry].value.second.reset();
        --live_;
    }
    size_type erase(const Key& key) {
        const entryIndex entry = lookup(key);
        if (entry == npos)
            return 0;
        erase(const_iterator(this, entry));
        return 1;
    }

    // Makes room in the hash table for `count` records, so that filling the map up to that
    // many rebuilds no table on the way. Counted ids keep no table and need none.
    void reserve(size_type count) {
        if (dense_ || count > npos / 4)
            return;
        std::size_t slots = 16;
        while (slots < count * 2)
            slots *= 2;
        if (slots > table_.size())
            rebuildTable(slots);
    }

    // Cache hints for a lookup of `key` that is coming soon; neither changes the map.
    // prefetch fetches what the lookup reads first: the entry of a counted id, or the table
    // slot where the key's probe starts. prefetchEntries, called once that slot has arrived,
    // fetches the entries the probe will compare the key with.
    void prefetch(const Key& key) const {
        if constexpr (kMayBeDense) {
            if (dense_) {
                const Key offset = key - denseBase_;
                if (offset < entries_.size())
                    prefetchLine(&entries_[offset]);
                return;
            }
        }
        if (!table_.empty())
            prefetchLine(&table_[homeOf(hashOf(key))]);
    }
    void prefetchEntries(const Key& key) const {
        if constexpr (kMayBeDense) {
            if (dense_) {
                prefetch(key);
                return;
            }
        }
        if (table_.empty())
            return;
        const std::uint64_t hash = hashOf(key);
        const slot tag = tagOf(hash);
        std::size_t s = homeOf(hash);
        // A hint: a long probe run is left to the lookup itself.
        for (int step = 0; step < 8 && table_[s] != kEmpty; ++step, s = nextSlot(s))
            if ((table_[s] & 0xffffffff00000000ULL) == tag)
                prefetchLine(&entries_[entryOf(table_[s])]);
    }

    // Visits every record in insertion order, not key order: a pass whose result cannot
    // depend on the order is spared the sort that ascending iteration may need.
    template <typename Visit>
    void forEachUnordered(Visit&& visit) const {
        for (std::size_t e = 0; e < entries_.size(); ++e)
            if (isLive(e))
                visit(entries_[e].value);
    }

    // Gives the memory back too, not only the records.
    void clear() {
        entries_.clear();
        slotVector().swap(table_);
        indexVector().swap(order_);
        indexVector().swap(positions_);
        std::vector<std::uint64_t>().swap(erased_);
        live_ = 0;
        inEntryOrder_ = true;
        sorted_ = true;
        dense_ = kMayBeDense;
    }

private:
    struct entry {
        template <typename K>
        explicit entry(K&& key) : value(std::forward<K>(key), nullptr) {}
        value_type value;
    };

    bool isLive(std::size_t e) const {
        return e / 64 >= erased_.size() || (erased_[e / 64] >> (e % 64) & 1) == 0;
    }

    // A table slot holds an entry number and, above it, 32 more bits of the key's hash, so
    // that a probe passing other keys rarely has to read their entries.
    using slot = std::uint64_t;
    static constexpr slot kEmpty = ~slot{0};
    static entryIndex entryOf(slot s) { return static_cast<entryIndex>(s); }
    static slot tagOf(std::uint64_t hash) { return hash & 0xffffffff00000000ULL; }

    std::uint64_t hashOf(const Key& key) const { return record_map_detail::hashKey(key, seed_); }
    std::size_t homeOf(std::uint64_t hash) const {
        // The low bits choose the slot, the high bits are the tag.
        return static_cast<std::size_t>(hash) & (table_.size() - 1);
    }
    std::size_t nextSlot(std::size_t s) const { return (s + 1) & (table_.size() - 1); }

    entryIndex lookup(const Key& key) const {
        if constexpr (kMayBeDense) {
            if (dense_) {
                const Key offset = key - denseBase_;
                return offset < entries_.size() && isLive(offset) ? static_cast<entryIndex>(offset)
                                                                  : npos;
            }
        }
        if (table_.empty())
            return npos;
        const std::uint64_t hash = hashOf(key);
        const slot tag = tagOf(hash);
        for (std::size_t s = homeOf(hash);; s = nextSlot(s)) {
            const slot held = table_[s];
            if (held == kEmpty)
                return npos;
            if ((held & 0xffffffff00000000ULL) == tag && entries_[entryOf(held)].value.first == key)
                return entryOf(held);
        }
    }

    void place(std::uint64_t hash, entryIndex entry) {
        std::size_t s = homeOf(hash);
        while (table_[s] != kEmpty)
            s = nextSlot(s);
        table_[s] = tagOf(hash) | entry;
    }

    entryIndex insert(const Key& key) {
        if (entries_.size() >= npos - 1)
            throw std::length_error("recordMap: too many records");
        bool hashed = true;
        if constexpr (kMayBeDense) {
            if (dense_ && entries_.size() == 0)
                denseBase_ = key;
            if (dense_ && key - denseBase_ != entries_.size())
                leaveDense();
            hashed = !dense_;
        }
        if (hashed && (live_ + 1) * 2 > table_.size())
            grow();
        const auto entry = static_cast<entryIndex>(entries_.size());
        entries_.emplace_back(key);
        ++live_;
        if (hashed)
            place(hashOf(key), entry);
        if (inEntryOrder_) {
            if (entry > 0 && !(lastKeyBefore(entry) < key)) {
                // Out of order: the order is made from the entries when an iteration needs
                // it, so a map filled in random key order (half-edges) never keeps one.
                inEntryOrder_ = false;
                sorted_ = false;
            }
        } else if (sorted_) {
            if (!order_.empty() && !(entries_[order_.back()].value.first < key)) {
                sorted_ = false;
                indexVector().swap(order_);
                indexVector().swap(positions_);
            } else {
                positions_.push_back(static_cast<entryIndex>(order_.size()));
                order_.push_back(entry);
            }
        }
        return entry;
    }

    // From here on every key goes through the hash table.
    void leaveDense() {
        dense_ = false;
        std::size_t slots = 16;
        while (slots < (live_ + 1) * 2)
            slots *= 2;
        rebuildTable(slots);
    }

    void grow() { rebuildTable(std::max<std::size_t>(16, table_.size() * 2)); }

    void rebuildTable(std::size_t slots) {
        slotVector bigger(slots, kEmpty);
        table_.swap(bigger);
        // Each entry lands in a random slot of a table far larger than the cache: the slot of
        // an entry some places ahead is fetched while this one is placed.
        constexpr std::size_t kLookAhead = 16;
        const std::size_t count = entries_.size();
        for (std::size_t e = 0; e < count; ++e) {
            if (e + kLookAhead < count)
                __builtin_prefetch(&table_[homeOf(hashOf(entries_[e + kLookAhead].value.first))],
                                   1);
            if (isLive(e))
                place(hashOf(entries_[e].value.first), static_cast<entryIndex>(e));
        }
    }

    // Linear-probing deletion: later entries of the probe run move back into the hole.
    void unlinkFromTable(entryIndex entry) {
        std::size_t hole = homeOf(hashOf(entries_[entry].value.first));
        while (entryOf(table_[hole]) != entry)
            hole = nextSlot(hole);
        for (std::size_t next = nextSlot(hole); table_[next] != kEmpty; next = nextSlot(next)) {
            const std::size_t home = homeOf(hashOf(entries_[entryOf(table_[next])].value.first));
            // Move the entry at `next` only if its home slot is not in (hole, next].
            const bool inRun =
                hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
            if (!inRun) {
                table_[hole] = table_[next];
                hole = next;
            }
        }
        table_[hole] = kEmpty;
    }

    // The key of the entry inserted just before `entry`.
    const Key& lastKeyBefore(entryIndex entry) const { return entries_[entry - 1].value.first; }

    // Drops erased entries from order_ and sorts it if inserts came out of order.
    void ensureOrder() const {
        if (inEntryOrder_ || (sorted_ && order_.size() == live_))
            return;
        if (sorted_) {
            std::erase_if(order_, [&](entryIndex e) { return !isLive(e); });
        } else {
            order_.clear();
            order_.reserve(live_);
            for (std::size_t e = 0; e < entries_.size(); ++e)
                if (isLive(e))
                    order_.push_back(static_cast<entryIndex>(e));
            std::sort(order_.begin(), order_.end(), [&](entryIndex a, entryIndex b) {
                return entries_[a].value.first < entries_[b].value.first;
            });
            sorted_ = true;
        }
        positions_.resize(entries_.size());
        for (std::size_t p = 0; p < order_.size(); ++p)
            positions_[order_[p]] = static_cast<entryIndex>(p);
    }

    entryIndex first() const {
        if (inEntryOrder_)
            return entries_.size() == 0 ? npos : 0;
        ensureOrder();
        return order_.empty() ? npos : order_.front();
    }
    entryIndex following(entryIndex entry) const {
        if (inEntryOrder_)
            return std::size_t{entry} + 1 < entries_.size() ? entry + 1 : npos;
        ensureOrder();
        const std::size_t next = std::size_t{positions_[entry]} + 1;
        return next < order_.size() ? order_[next] : npos;
    }
    entryIndex preceding(entryIndex entry) const {
        if (inEntryOrder_) {
            if (entry == npos)
                return entries_.size() == 0 ? npos : static_cast<entryIndex>(entries_.size() - 1);
            return entry == 0 ? npos : entry - 1;
        }
        ensureOrder();
        if (entry == npos)
            return order_.empty() ? npos : order_.back();
        const entryIndex position = positions_[entry];
        return position == 0 ? npos : order_[position - 1];
    }

    mutable record_map_detail::stableStore<entry> entries_;
    using indexVector =
        std::vector<entryIndex, record_pool_detail::largeArrayAllocator<entryIndex>>;
    using slotVector = std::vector<slot, record_pool_detail::largeArrayAllocator<slot>>;
    slotVector table_;
    // While every entry is live and keys arrived in ascending order (vertex and face ids
    // do), entry e is at position e and no order is stored. Otherwise order_ lists the entries
    // in ascending key order (erased ones until the next iteration drops them) and
    // positions_[e] is entry e's place in it, both valid while sorted_.
    bool inEntryOrder_ = true;
    mutable indexVector order_;
    mutable indexVector positions_;
    mutable bool sorted_ = true;
    // One bit per entry, set once the entry is erased; empty until the first erasure.
    std::vector<std::uint64_t> erased_;
    std::size_t live_ = 0;
    // While every entry e holds the key denseBase_ + e (ids counted up from the first one,
    // as readers and addFace number them), the entry number is the lookup and no table is
    // kept; the first key out of that sequence builds the table.
    static constexpr bool kMayBeDense = std::is_integral_v<Key> && std::is_unsigned_v<Key>;
    bool dense_ = kMayBeDense;
    Key denseBase_{};
    std::uint64_t seed_ = record_map_detail::processSeed();
};

}  // namespace velmora
