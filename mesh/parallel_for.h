// Runs an independent step for every element of a mesh on all cores.
//
// The curvature passes compute each vertex or face from data that the pass itself does not
// write, so the elements can be shared out among threads without changing a single bit: every
// element still sees the same operations in the same order. Work is handed out in blocks from
// a shared counter so that a core slowed by another process simply takes fewer blocks.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace velmora {

namespace parallel_for_detail {
// 0: one thread per core.
inline std::atomic<std::size_t> threadLimit{0};
}  // namespace parallel_for_detail

// How many threads parallelFor may use: n > 0 caps them, 0 gives one per core.
inline void setParallelThreads(std::size_t n) {
    parallel_for_detail::threadLimit.store(n);
}

inline std::size_t parallelThreads() {
    // Asking the system for its cores reads a file; a model may hold a million small meshes.
    static const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t limit = parallel_for_detail::threadLimit.load(std::memory_order_relaxed);
    return limit > 0 ? limit : cores;
}

// Calls step(i) once for every i in [0, count), on up to parallelThreads() threads (the
// calling thread included). Small counts run on the calling thread alone. The first
// exception thrown by any step is rethrown here after all threads have stopped.
template <typename Step>
void parallelFor(std::size_t count, const Step& step) {
    constexpr std::size_t kBlock = 2048;
    const std::size_t threads =
        std::min<std::size_t>({parallelThreads(), 16, count / (2 * kBlock)});
    if (threads <= 1) {
        for (std::size_t i = 0; i < count; ++i)
            step(i);
        return;
    }

    std::atomic<std::size_t> nextBlock{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureGuard;
    const auto work = [&] {
        try {
            for (;;) {
                const std::size_t begin = nextBlock.fetch_add(kBlock, std::memory_order_relaxed);
                if (begin >= count || failed.load(std::memory_order_relaxed))
                    return;
                const std::size_t end = std::min(count, begin + kBlock);
                for (std::size_t i = begin; i < end; ++i)
                    step(i);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureGuard);
            if (!failure)
                failure = std::current_exception();
            failed = true;
        }
    };

    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    try {
        for (std::size_t t = 1; t < threads; ++t)
            helpers.emplace_back(work);
    } catch (const std::system_error&) {
        // No thread to be had: the calling thread does all the work.
    }
    work();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

// The records of one of meshObject's maps, in storage order, for parallelFor.
template <typename Map>
auto recordsOf(const Map& map) {
    std::vector<typename Map::mapped_type::pointer> records;
    records.reserve(map.size());
    map.forEachUnordered([&](const auto& entry) { records.push_back(entry.second.get()); });
    return records;
}

}  // namespace velmora
