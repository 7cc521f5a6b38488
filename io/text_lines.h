// Line and field scanning over a whole text buffer for the PLY, STL and OFF readers: no copy
// per line or per field, line numbers kept for the report.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "io/text_encoding.h"

namespace velmora {

inline bool isFieldSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

class textLines {
public:
    // How the line `next` returned last ended.
    enum class lineEnd { none, lf, crLf, cr };

    // A buffer that starts at the top of a file (firstLine 1) may start with a UTF-8
    // byte-order mark, which is not part of the first line.
    explicit textLines(std::string_view text, std::uint64_t firstLine = 1)
        : text_(text), position_(firstLine == 1 ? utf8BomLength(text) : 0), nextLine_(firstLine) {}

    // The next line without its line end: LF, CR LF or a lone CR (files from old Mac
    // systems), as the OBJ reader splits lines. False at the end.
    bool next(std::string_view& line) {
        if (position_ >= text_.size())
            return false;
        const char* start = text_.data() + position_;
        const std::size_t rest = text_.size() - position_;
        // Both searches run at memchr speed; a CR before the LF ends the line there.
        const void* lf = std::memchr(start, '\n', rest);
        const std::size_t upTo =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : rest;
        const void* cr = std::memchr(start, '\r', upTo);
        const std::size_t stop =
            cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - start) : upTo;
        line = text_.substr(position_, stop);
        std::size_t after = position_ + stop;
        end_ = lineEnd::none;
        if (after < text_.size()) {
            if (text_[after] == '\r') {
                ++after;
                end_ = lineEnd::cr;
                if (after < text_.size() && text_[after] == '\n') {
                    ++after;
                    end_ = lineEnd::crLf;
                }
            } else {
                ++after;
                end_ = lineEnd::lf;
            }
        }
        position_ = after;
        number_ = nextLine_++;
        return true;
    }
    // The 1-based number of the line `next` returned last.
    std::uint64_t number() const { return number_; }
    lineEnd end() const { return end_; }
    // Bytes consumed so far (the start of the next line).
    std::size_t position() const { return position_; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    std::uint64_t nextLine_;
    std::uint64_t number_ = 0;
    lineEnd end_ = lineEnd::none;
};

// Takes the next blank-separated field off the front of `line`; false when none is left.
inline bool nextField(std::string_view& line, std::string_view& field) {
    std::size_t i = 0;
    while (i < line.size() && isFieldSpace(line[i]))
        ++i;
    std::size_t j = i;
    while (j < line.size() && !isFieldSpace(line[j]))
        ++j;
    field = line.substr(i, j - i);
    line.remove_prefix(j);
    return !field.empty();
}

// A whole field as a base-10 integer with an optional minus; false for anything else
// (including a value outside the int64 range).
inline bool parseWholeInteger(std::string_view field, std::int64_t& value) {
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    return error == std::errc() && end == field.data() + field.size() && !field.empty();
}

}  // namespace velmora
