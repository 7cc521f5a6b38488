// Line and field scanning over a whole text buffer for the PLY, STL and OFF readers: no copy
// per line or per field, line numbers kept for the report.
#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

namespace velmora {

inline bool isFieldSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

class textLines {
public:
    explicit textLines(std::string_view text, std::uint64_t firstLine = 1)
        : text_(text), nextLine_(firstLine) {}

    // The next line without its LF (and a CR right before it); false at the end.
    bool next(std::string_view& line) {
        if (position_ >= text_.size())
            return false;
        const std::size_t end = text_.find('\n', position_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        line = text_.substr(position_, stop - position_);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        position_ = end == std::string_view::npos ? text_.size() : end + 1;
        number_ = nextLine_++;
        return true;
    }
    // The 1-based number of the line `next` returned last.
    std::uint64_t number() const { return number_; }
    // Bytes consumed so far (the start of the next line).
    std::size_t position() const { return position_; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    std::uint64_t nextLine_;
    std::uint64_t number_ = 0;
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
