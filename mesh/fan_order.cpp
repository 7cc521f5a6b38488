#include "mesh/fan_order.h"

#include <algorithm>
#include <utility>

namespace velmora {

namespace {

// Finds, for a target corner id, the unmoved face whose next corner it is at the smallest
// position at or after a given one, and marks it moved. A fan of a usual valence is searched
// face by face; a larger one through its faces sorted by (next, position) once, with a skip
// link per slot (path halving) over the moved ones, so that every search is one binary
// search (a file can make a vertex of any valence).
class fanSearch {
public:
    fanSearch(const fanCorner* corners, std::size_t count)
        : corners_(corners), count_(count), indexed_(count > kLinearFan) {
        moved_.resize(count, false);
        if (!indexed_)
            return;
        byNext_.resize(count);
        for (std::size_t k = 0; k < count; ++k)
            byNext_[k] = k;
        std::sort(byNext_.begin(), byNext_.end(), [&](std::size_t a, std::size_t b) {
            return corners[a].next != corners[b].next ? corners[a].next < corners[b].next : a < b;
        });
        skip_.resize(count + 1);
        for (std::size_t s = 0; s <= count; ++s)
            skip_[s] = s;
    }

    // The face found, or count when there is none.
    std::size_t take(std::uint64_t target, std::size_t from) {
        const std::size_t k = indexed_ ? takeIndexed(target, from) : takeLinear(target, from);
        if (k != count_)
            moved_[k] = true;
        return k;
    }

    bool moved(std::size_t k) const { return moved_[k]; }

private:
    static constexpr std::size_t kLinearFan = 16;

    std::size_t takeLinear(std::uint64_t target, std::size_t from) const {
        for (std::size_t k = from; k < count_; ++k)
            if (!moved_[k] && corners_[k].next == target)
                return k;
        return count_;
    }

    std::size_t takeIndexed(std::uint64_t target, std::size_t from) {
        const auto slot =
            std::lower_bound(byNext_.begin(), byNext_.end(), std::pair{target, from},
                             [&](std::size_t k, const std::pair<std::uint64_t, std::size_t>& key) {
                                 return corners_[k].next != key.first ? corners_[k].next < key.first
                                                                      : k < key.second;
                             });
        const std::size_t s = live(static_cast<std::size_t>(slot - byNext_.begin()));
        if (s == count_ || corners_[byNext_[s]].next != target)
            return count_;
        skip_[s] = s + 1;
        return byNext_[s];
    }

    // The first slot at or after s that still holds an unmoved face (count: none).
    std::size_t live(std::size_t s) {
        while (skip_[s] != s) {
            skip_[s] = skip_[skip_[s]];
            s = skip_[s];
        }
        return s;
    }

    const fanCorner* corners_;
    std::size_t count_;
    bool indexed_;
    smallVector<bool, 16> moved_;
    smallVector<std::size_t, 16> byNext_;
    smallVector<std::size_t, 17> skip_;
};

}  // namespace

void orderFan(const fanCorner* corners, std::size_t count, smallVector<std::size_t, 16>& order) {
    if (count == 1)
        order.push_back(0);
    if (count < 2)
        return;
    // The chain grows backwards from the first-listed face: passes over the list move every
    // unused face whose next is the current target to the front, and the target becomes the
    // moved face's prev. Done literally that is quadratic in the valence, so the passes are
    // simulated instead, with the same result:
    // - within a pass a move only permutes the faces before the scan position, so a pass
    //   sees the faces in the order they had when it began;
    // - moved faces sit at the front in reverse order of moving and are never moved again,
    //   the others keep their list order behind them;
    // - each pass starts with the target the previous one ended with (the front face's
    //   prev), and the first pass skips the first face, which later passes may move.
    // A pass is thus a walk along the unmoved faces in list order, each step jumping to the
    // first later face whose next is the target; a pass that finds none ends the passes.
    fanSearch search(corners, count);
    std::uint64_t target = corners[0].prev;
    std::size_t from = 1;
    bool passMoved = false;
    for (;;) {
        const std::size_t k = search.take(target, from);
        if (k == count) {
            if (!passMoved)
                break;
            passMoved = false;
            from = 0;
            continue;
        }
        order.push_back(k);
        target = corners[k].prev;
        from = k + 1;
        passMoved = true;
    }
    std::reverse(order.begin(), order.end());
    for (std::size_t k = 0; k < count; ++k)
        if (!search.moved(k))
            order.push_back(k);
}

}  // namespace velmora
