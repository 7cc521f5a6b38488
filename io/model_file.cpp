/*
 * Opens model files for stream reading and cuts them into lines without loading them whole.
 * openModelFile() refuses special files by their type, then proves the stream readable with a
 * first read. modelLineReader pulls fixed-size chunks from the stream buffer through fill(), and
 * next() joins the pieces of a line that spans chunks. The stream must outlive the line reader,
 * which keeps only a pointer to its buffer.
 */
#include "io/model_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "io/text_encoding.h"
#include "mesh/work_progress.h"

namespace velmora {

const char* notAFile(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        return nullptr;  // opening it gives the reason
    const mode_t type = status.st_mode & S_IFMT;
    switch (type) {
        case S_IFREG:
        case S_IFDIR:
            return nullptr;
        case S_IFIFO:
            return "not a regular file but a named pipe (FIFO)";
        case S_IFCHR:
            return "not a regular file but a character device";
        case S_IFBLK:
            return "not a regular file but a block device";
        case S_IFSOCK:
            return "not a regular file but a socket";
        default:
            return "not a regular file";
    }
}

bool openModelFile(const std::string& path, std::ifstream& in, loadReport* report) {
    if (const char* why = notAFile(path)) {
        if (report) {
            report->opened = false;
            report->openError = why;
        }
        return false;
    }
    // Cleared so that a stale value from an earlier call is not reported as the reason.
    errno = 0;
    in.open(path, std::ios::in | std::ios::binary);
    // Forces a first read, where a directory fails. An empty file only reaches its end here and
    // still counts as opened.
    if (in)
        in.peek();
    if (!in && !in.eof()) {
        if (report) {
            report->opened = false;
            report->openError = errno ? std::strerror(errno) : "cannot be opened";
        }
        return false;
    }
    if (report)
        report->opened = true;
    return true;
}

modelLineReader::modelLineReader(std::istream& in, std::size_t maxLength)
    : source_(in.rdbuf()), maxLength_(maxLength), chunk_(std::size_t{1} << 16) {}

bool modelLineReader::fill() {
    if (source_ == nullptr)
        return false;
    // Encoding marks are looked for only at the start of the stream, before any byte has been
    // consumed.
    const bool first = consumed_ == 0;
    begin_ = 0;
    end_ = static_cast<std::size_t>(
        source_->sgetn(chunk_.data(), static_cast<std::streamsize>(chunk_.size())));
    consumed_ += end_;
    reportWorkDone(consumed_);
    if (first) {
        const std::string_view start(chunk_.data(), end_);
        if (looksLikeUtf16(start)) {
            // Not one line of it can be read as ASCII.
            utf16_ = true;
            // With no source left, later calls to fill() return false at once.
            source_ = nullptr;
            end_ = 0;
        }
        begin_ = utf8BomLength(start);
    }
    // A file holding only the byte-order mark has nothing after it and so gives no line.
    return end_ > begin_;
}

bool modelLineReader::next(std::string& line) {
    line.clear();
    tooLong_ = false;
    // Tells a last line without a line end from the end of the stream.
    bool any = false;
    for (;;) {
        if (begin_ == end_ && !fill())
            return any;
        // Checked on the next call because the CR may be the last byte of one chunk and its LF the
        // first of the following one. After "a\r\n" the LF is dropped here without counting as
        // another line.
        if (afterCr_) {
            afterCr_ = false;
            if (chunk_[begin_] == '\n') {
                ++begin_;
                continue;
            }
        }
        any = true;
        const char* start = chunk_.data() + begin_;
        const std::size_t size = end_ - begin_;
        // Both searches run at memchr speed; a CR before the LF ends the line there.
        const char* stop = static_cast<const char*>(std::memchr(start, '\n', size));
        const std::size_t upTo = stop ? static_cast<std::size_t>(stop - start) : size;
        if (const void* cr = std::memchr(start, '\r', upTo))
            stop = static_cast<const char*>(cr);
        const std::size_t take = stop ? static_cast<std::size_t>(stop - start) : size;
        if (!tooLong_) {
            // The limit covers all pieces of the line: with a limit of 10, a piece of 5 after 6
            // kept bytes drops the line. swap() frees the memory, which clear() would keep.
            if (line.size() + take > maxLength_) {
                tooLong_ = true;
                std::string().swap(line);
            } else {
                line.append(start, take);
            }
        }
        begin_ += take;
        if (stop) {
            afterCr_ = *stop == '\r';
            ++begin_;
            return true;
        }
    }
}

}  // namespace velmora
