/*
 * Maps a regular file's bytes read-only into memory and keeps the mapping until the object is
 * destroyed. The path's type is checked before opening and again on the open descriptor, as the
 * path may name something else by then. The descriptor is closed before open() returns, since a
 * mapping outlives it.
 */
#include "io/mapped_file.h"

#include "io/model_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace velmora {

namespace {

// An error of 0 means that errno has no reason to give, so a fixed text is used. The result is
// false so that callers can return it directly.
bool fail(loadReport* report, int error) {
    if (report) {
        report->opened = false;
        report->openError = error ? std::strerror(error) : "cannot be opened";
    }
    return false;
}

}  // namespace

mappedFile::~mappedFile() {
    if (mapped_)
        munmap(const_cast<char*>(data_), size_);
}

bool mappedFile::open(const std::string& path, loadReport* report) {
    // Refused before open(): opening a FIFO without a writer would block.
    if (const char* why = notAFile(path)) {
        if (report) {
            report->opened = false;
            report->openError = why;
        }
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(report, errno);
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        // Saved first because close() may overwrite errno.
        const int error = errno;
        ::close(fd);
        return fail(report, error);
    }
    if (S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail(report, EISDIR);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return fail(report, 0);
    }
    size_ = static_cast<std::size_t>(info.st_size);
    // mmap() rejects a length of zero, so an empty file succeeds without a mapping.
    if (size_ > 0) {
        void* address = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (address == MAP_FAILED) {
            const int error = errno;
            ::close(fd);
            size_ = 0;
            return fail(report, error);
        }
        // The readers walk the buffer front to back once.
        madvise(address, size_, MADV_SEQUENTIAL);
        data_ = static_cast<const char*>(address);
        mapped_ = true;
    }
    ::close(fd);
    if (report)
        report->opened = true;
    return true;
}

}  // namespace velmora
