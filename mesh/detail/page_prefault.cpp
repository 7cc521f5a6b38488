// Measured on a shared 2-core machine with both cores busy (one run each, 2026-12-18): the
// load of the 1.3 M-face icosphere OBJ took 6.47 s with prefaulting and 5.17 s without
// (VELMORA_PREFAULT=0), peak RSS 853 and 841 MB. The second thread needs a core of its own to
// pay; where none is free it only competes with the builder. Measure again on an idle machine
// before keeping or dropping it.
#include "mesh/detail/page_prefault.h"

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace velmora {

namespace page_prefault {
namespace {

#if defined(__linux__)
// Older C libraries lack the name; the kernel has had the call since 5.14.
constexpr int kPopulateWrite = 23;
#endif

class prefaulter {
public:
    ~prefaulter() {
        {
            const std::lock_guard<std::mutex> lock(guard_);
            stopping_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable())
            worker_.join();
    }

    void add(void* begin, std::size_t bytes) {
        {
            const std::lock_guard<std::mutex> lock(guard_);
            if (unsupported_ || stopping_)
                return;
            if (!worker_.joinable()) {
                try {
                    worker_ = std::thread([this] { run(); });
                } catch (const std::system_error&) {
                    unsupported_ = true;
                    return;
                }
            }
            queue_.emplace_back(static_cast<std::byte*>(begin), bytes);
        }
        wake_.notify_one();
    }

    void forget(std::byte* begin, std::size_t bytes) {
        std::unique_lock<std::mutex> lock(guard_);
        if (!worker_.joinable())
            return;
        const auto overlaps = [&](const std::pair<std::byte*, std::size_t>& range) {
            return range.first < begin + bytes && begin < range.first + range.second;
        };
        std::erase_if(queue_, overlaps);
        done_.wait(lock, [&] { return !busy_ || !overlaps(current_); });
    }

    std::size_t pending() {
        const std::lock_guard<std::mutex> lock(guard_);
        return queue_.size() + (busy_ ? 1 : 0);
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(guard_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (stopping_)
                return;
            current_ = queue_.front();
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            const bool supported = populate(current_.first, current_.second);
            lock.lock();
            busy_ = false;
            done_.notify_all();
            if (!supported) {
                unsupported_ = true;
                queue_.clear();
            }
        }
    }

    // False when the system does not know the call.
    static bool populate(std::byte* begin, std::size_t bytes) {
#if defined(__linux__)
        // Page-aligned inside the range: the partial pages at its ends belong to neighbours.
        const auto first = (reinterpret_cast<std::uintptr_t>(begin) + 4095) & ~std::uintptr_t{4095};
        const auto last = (reinterpret_cast<std::uintptr_t>(begin) + bytes) & ~std::uintptr_t{4095};
        if (last <= first)
            return true;
        if (madvise(reinterpret_cast<void*>(first), last - first, kPopulateWrite) != 0)
            return errno != EINVAL;
        return true;
#else
        (void)begin;
        (void)bytes;
        return false;
#endif
    }

    std::mutex guard_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::pair<std::byte*, std::size_t>> queue_;
    std::pair<std::byte*, std::size_t> current_{nullptr, 0};  // being faulted in while busy_
    std::thread worker_;
    bool busy_ = false;
    bool stopping_ = false;
    bool unsupported_ = false;
};

prefaulter& instance() {
    static prefaulter p;
    return p;
}

}  // namespace

void prefaultPages(void* begin, std::size_t bytes) {
    // VELMORA_PREFAULT=0 turns the helper off, so that the load can be timed with and without it.
    static const bool enabled = [] {
        const char* value = std::getenv("VELMORA_PREFAULT");
        return value == nullptr || std::string_view(value) != "0";
    }();
    if (enabled && bytes > 0)
        instance().add(begin, bytes);
}

void forgetPages(void* begin, std::size_t bytes) {
    if (bytes > 0)
        instance().forget(static_cast<std::byte*>(begin), bytes);
}

std::size_t pendingRanges() {
    return instance().pending();
}

}  // namespace page_prefault

}  // namespace velmora
