// A model file's bytes, read into memory this object owns, for the binary and text readers
// that scan a whole buffer instead of reading line by line.
//
// The bytes are copied rather than mapped: a mapped file that another program shortens
// while it is read (an editor saving it, a download restarted) makes every access past the
// new end a bus error, which no reader can check for. Read into owned memory, a file changed
// under the reader is noticed (a read that ends before the size the file had when it was
// opened, or a size or modification time that differs afterwards) and refused with
// "changed while it was read"; otherwise the bytes are the file as it was.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "io/load_report.h"

namespace velmora {

class fileContents {
public:
    fileContents() = default;
    fileContents(const fileContents&) = delete;
    fileContents& operator=(const fileContents&) = delete;
    ~fileContents();

    // Opens `path` and reads nothing yet. A missing or unreadable file, a directory or a
    // path that is not a regular file fails with the reason in `report` (if any), as the
    // OBJ reader reports it; an empty file opens with no bytes.
    bool open(const std::string& path, loadReport* report);

    // The first `count` bytes (fewer in a shorter file), read on first use, so that a reader
    // can refuse a file by its first bytes without reading all of it. Empty after a failed
    // read (the report then says why).
    std::string_view head(std::size_t count);
    // Every byte of the file; false, with the report's formatError set, when the file
    // changed while it was read or a read failed.
    bool readAll();
    std::string_view bytes() const { return {data_, filled_}; }
    // The file's size when it was opened.
    std::size_t size() const { return size_; }

private:
    bool fill(std::size_t upTo);
    bool fail(const std::string& why);
    void release() noexcept;

    int fd_ = -1;
    loadReport* report_ = nullptr;
    std::string head_;
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t filled_ = 0;
    bool failed_ = false;
    long long modified_ = 0;  // st_mtim in nanoseconds at open
};

}  // namespace velmora
