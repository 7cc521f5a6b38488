// Opening a model file and reading it line by line, shared by the readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <istream>
#include <string>
#include <vector>

#include "io/load_report.h"

namespace velmora {

// Why a path that exists is not a file to read (a FIFO, a device, a socket), or null for a
// regular file, a directory or a path that does not exist (opening it gives the reason).
const char* notAFile(const std::string& path);

// Opens `path` in binary mode (line ends are handled by the readers). Anything but a regular
// file or a directory (a FIFO, a device, a socket) is refused before it is opened, so that a
// pipe without a writer cannot block and an endless device cannot be read. A directory opens
// but fails on its first read, so it counts as a file that cannot be opened. Records in
// `report` (if any) whether the file opened and, if not, why.
bool openModelFile(const std::string& path, std::ifstream& in, loadReport* report);

// Splits a model file into lines. A line ends at LF, at CR LF or at a lone CR (files from old
// Mac systems), so no record of either format ever holds a CR. A line longer than the limit
// is read past without being kept, in constant memory: next() then gives an empty line and
// tooLong() is true, and the reader counts it as a skipped line.
class modelLineReader {
public:
    // Generous for the longest real record (a face of a huge polygon, a long knot vector),
    // small enough that an endless line of zeros cannot exhaust memory.
    static constexpr std::size_t defaultMaxLength = std::size_t{16} << 20;

    explicit modelLineReader(std::istream& in, std::size_t maxLength = defaultMaxLength);

    // The next line without its line end; false at the end of the stream. A last line
    // without a line end still counts; an empty stream has no line.
    bool next(std::string& line);
    bool tooLong() const { return tooLong_; }
    // True when the stream is UTF-16 text: it then gives no line at all. A UTF-8 byte-order
    // mark at the start is passed over.
    bool utf16() const { return utf16_; }

private:
    bool fill();

    std::streambuf* source_;
    std::size_t maxLength_;
    std::vector<char> chunk_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    // The previous line ended at a CR; an LF right after it belongs to that line end.
    bool afterCr_ = false;
    bool tooLong_ = false;
    bool utf16_ = false;
    // Bytes taken from the stream, for a watcher of the load (mesh/work_progress.h).
    std::uint64_t consumed_ = 0;
};

}  // namespace velmora
