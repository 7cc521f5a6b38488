// A model file's bytes, mapped read-only into memory for the binary and text readers that
// scan a whole buffer instead of reading line by line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "io/load_report.h"

namespace velmora {

class mappedFile {
public:
    mappedFile() = default;
    mappedFile(const mappedFile&) = delete;
    mappedFile& operator=(const mappedFile&) = delete;
    ~mappedFile();

    // Maps `path`. A missing or unreadable file or a directory fails with the reason in
    // `report` (if any), as the OBJ reader reports it; an empty file opens with no bytes.
    bool open(const std::string& path, loadReport* report);

    std::string_view bytes() const { return {data_, size_}; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool mapped_ = false;
};

}  // namespace velmora
