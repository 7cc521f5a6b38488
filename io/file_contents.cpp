/*
 * Reads a regular file into one owned buffer and detects changes made to it meanwhile. open()
 * checks the path and records size and modification time, head() can fetch the first bytes
 * separately, and readAll() fills the buffer through fill() and compares the file with what open()
 * recorded. The first read failure goes through fail(), which makes the object refuse further
 * reads until the next open(). The report pointer given to open() is kept, so the report must
 * outlive the reads.
 */
#include "io/file_contents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "io/model_file.h"
#include "mesh/detail/record_pool.h"
#include "mesh/work_progress.h"

namespace velmora {

namespace {

// Read in steps of this size, each a point where a watcher may stop the load.
constexpr std::size_t kStep = std::size_t{8} << 20;

long long modifiedNanoseconds(const struct stat& info) {
    return static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
}

bool refuse(loadReport* report, const std::string& why) {
    if (report) {
        report->opened = false;
        report->openError = why;
    }
    return false;
}

}  // namespace

fileContents::~fileContents() {
    release();
}

// Leaves size_, filled_ and failed_ alone; open() resets those itself. Clearing the descriptor and
// pointer makes a repeated call harmless, as when open() releases after a refusal and the
// destructor runs later.
void fileContents::release() noexcept {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (data_)
        record_pool_detail::releaseLarge(data_, capacity_, alignof(std::max_align_t));
    data_ = nullptr;
    capacity_ = 0;
}

bool fileContents::open(const std::string& path, loadReport* report) {
    release();
    report_ = report;
    size_ = filled_ = 0;
    failed_ = false;
    // Refused before open(): opening a FIFO without a writer would block.
    if (const char* why = notAFile(path))
        return refuse(report, why);
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return refuse(report, std::strerror(errno));
    struct stat info {};
    int error = 0;
    if (fstat(fd_, &info) != 0)
        error = errno;
    else if (S_ISDIR(info.st_mode))
        error = EISDIR;
    // Something that is neither a directory nor a regular file leaves error at 0, so it gets the
    // general wording instead of an errno text.
    if (error != 0 || !S_ISREG(info.st_mode)) {
        release();
        return refuse(report, error ? std::strerror(error) : "cannot be opened");
    }
    size_ = static_cast<std::size_t>(info.st_size);
    modified_ = modifiedNanoseconds(info);
    if (report)
        report->opened = true;
    return true;
}

// Setting filled_ to 0 makes bytes() empty, so a partly read file is not mistaken for a whole one.
// The buffer itself stays allocated until release().
bool fileContents::fail(const std::string& why) {
    failed_ = true;
    filled_ = 0;
    if (report_)
        report_->formatError = why;
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    return false;
}

bool fileContents::fill(std::size_t upTo) {
    if (failed_)
        return false;
    // Clamping to the recorded size keeps reads inside the buffer even if the file has grown;
    // readAll() notices the growth afterwards. An empty file allocates nothing and succeeds.
    upTo = std::min(upTo, size_);
    if (upTo > 0 && data_ == nullptr) {
        // Sized once for the whole file; pages are only touched as they are read into.
        data_ =
            static_cast<char*>(record_pool_detail::allocateLarge(size_, alignof(std::max_align_t)));
        capacity_ = size_;
    }
    while (filled_ < upTo) {
        // A read may return less than asked, so the loop goes on from filled_. A 20 MiB file takes
        // at least three reads: 8, 8 and 4 MiB.
        const std::size_t want = std::min(upTo - filled_, kStep);
        const ssize_t got = ::read(fd_, data_ + filled_, want);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return fail(std::string("cannot be read: ") + std::strerror(errno));
        // The file ends before the size it had when it was opened.
        if (got == 0)
            return fail("changed while it was read");
        filled_ += static_cast<std::size_t>(got);
        reportWorkDone(filled_);
    }
    return true;
}

std::string_view fileContents::head(std::size_t count) {
    count = std::min(count, size_);
    // Once enough of the file is in the main buffer, the view points there; otherwise it points
    // into head_, which a later head() call may overwrite.
    if (filled_ >= count)
        return {data_, count};
    if (failed_)
        return {};
    // Read apart from the whole, so that refusing a huge file costs no memory of its size.
    head_.resize(count);
    std::size_t got = 0;
    while (got < count) {
        // pread leaves the descriptor's offset at 0, which fill() relies on to read the file from
        // its start.
        const ssize_t n = ::pread(fd_, head_.data() + got, count - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            fail(std::string("cannot be read: ") + std::strerror(errno));
            return {};
        }
        if (n == 0) {
            fail("changed while it was read");
            return {};
        }
        got += static_cast<std::size_t>(n);
    }
    return head_;
}

bool fileContents::readAll() {
    if (!fill(size_))
        return false;
    // The descriptor is still open only on the first success, so a repeated call skips the
    // comparison and returns true.
    if (fd_ >= 0) {
        struct stat info {};
        if (fstat(fd_, &info) == 0 && (static_cast<std::size_t>(info.st_size) != size_ ||
                                       modifiedNanoseconds(info) != modified_))
            return fail("changed while it was read");
        ::close(fd_);
        fd_ = -1;
    }
    return true;
}

}  // namespace velmora
