/*
 * Reads PLY in two stages: the header text becomes a list of elements that is checked for usable
 * positions and face corners, then the data after it is walked element by element, with vertex and
 * face rows handed to an indexedMeshBuilder. readPlyFile tests the start of a file and gives the
 * whole of it to readPlyBuffer, which runs plyHeader::parse, plyLayout::find and one plyReader in
 * that order, since each needs the result before it. The header stages return an error text, empty
 * on success, that ends the load; trouble in the rows is counted in the optional report instead.
 */
#include "io/ply_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "io/binary_values.h"
#include "io/file_contents.h"
#include "io/indexed_mesh_builder.h"
#include "io/number_parsing.h"
#include "io/text_encoding.h"
#include "io/text_lines.h"
#include "mesh/model_geometry.h"
#include "mesh/work_progress.h"

namespace velmora {

namespace {

struct typeName {
    std::string_view name;
    scalarType type;
};

// Each type has two accepted spellings, and both lead to the same scalarType. The match is exact,
// so "Float" is unknown.
constexpr std::array<typeName, 16> kTypeNames{{
    {"char", scalarType::int8},
    {"int8", scalarType::int8},
    {"uchar", scalarType::uint8},
    {"uint8", scalarType::uint8},
    {"short", scalarType::int16},
    {"int16", scalarType::int16},
    {"ushort", scalarType::uint16},
    {"uint16", scalarType::uint16},
    {"int", scalarType::int32},
    {"int32", scalarType::int32},
    {"uint", scalarType::uint32},
    {"uint32", scalarType::uint32},
    {"float", scalarType::float32},
    {"float32", scalarType::float32},
    {"double", scalarType::float64},
    {"float64", scalarType::float64},
}};

// Leaves `type` as it was when the name is unknown, so callers have to test the result before
// using it.
bool typeFromName(std::string_view name, scalarType& type) {
    for (const typeName& entry : kTypeNames) {
        if (entry.name == name) {
            type = entry.type;
            return true;
        }
    }
    return false;
}

// For a list, `type` is the type of its items and `countType` that of the item count stored before
// them; for a scalar, `countType` keeps its default and is not consulted when rows are read.
struct plyProperty {
    std::string name;
    bool isList = false;
    scalarType countType = scalarType::uint8;
    scalarType type = scalarType::float32;
};

// `count` is what the header claims, not what the file holds: the readers test it against the data
// and never allocate by it.
struct plyElement {
    std::string name;
    std::uint64_t count = 0;
    std::vector<plyProperty> properties;
};

enum class plyFormat { ascii, binaryLittleEndian, binaryBigEndian };

// A header line quoted in an error message, cut short so a binary line stays readable.
std::string quoted(std::string_view line) {
    constexpr std::size_t kLongest = 40;
    std::string text(line.substr(0, kLongest));
    // The casts matter where char is signed: a byte of 0x80 or more would otherwise compare as
    // negative.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f)
            c = '?';
    return "\"" + text + (line.size() > kLongest ? "...\"" : "\"");
}

constexpr const char* kNotPly = "not a PLY file: the first line is not \"ply\"";

// True only if "ply" stands alone on the line: the second nextField has to fail, so "ply 1.0" is
// refused. `line` is consumed by the test, while `lines` is left just after the first line, so a
// caller can go on reading or ask how that line ended.
bool isPlyFirstLine(textLines& lines, std::string_view& line) {
    std::string_view field;
    return lines.next(line) && nextField(line, field) && field == "ply" && !nextField(line, field);
}

struct plyHeader {
    plyFormat format = plyFormat::ascii;
    std::vector<plyElement> elements;
    // Offset in bytes from the start of the file to the first byte after the header.
    std::size_t dataStart = 0;
    // Lines in the header, end_header included. Ascii data is numbered from the next one: after a
    // header of 10 lines the first data line is 11.
    std::uint64_t lines = 0;
    std::uint64_t ignoredLines = 0;

    // Fills the header from the top of `bytes`; an error message when it cannot be read.
    std::string parse(std::string_view bytes) {
        textLines lines(bytes);
        std::string_view line;
        if (!isPlyFirstLine(lines, line))
            return kNotPly;
        // A binary file's data may start with an LF byte: it ends the header only when the
        // header's lines end in CR LF.
        const bool loneCr = lines.end() == textLines::lineEnd::cr;
        std::string_view field;
        bool formatSeen = false;
        while (lines.next(line)) {
            const std::string where = "PLY header line " + std::to_string(lines.number()) + ": ";
            // nextField eats its way through `line`; this keeps the full text for error messages.
            const std::string_view whole = line;
            if (!nextField(line, field))
                continue;
            if (field == "end_header") {
                if (!formatSeen)
                    return "PLY header has no format line";
                dataStart = lines.position();
                // With lone CR line ends, a CR LF after end_header is really the CR of the header
                // followed by a first data byte of 0x0A. Stepping back one gives that byte to the
                // data; without it each binary value would be read one byte late.
                if (loneCr && lines.end() == textLines::lineEnd::crLf)
                    --dataStart;
                this->lines = lines.number();
                return {};
            }
            if (field == "comment" || field == "obj_info")
                continue;
            if (field == "format") {
                std::string_view name;
                if (!nextField(line, name))
                    return where + "format line without a format";
                if (name == "ascii")
                    format = plyFormat::ascii;
                else if (name == "binary_little_endian")
                    format = plyFormat::binaryLittleEndian;
                else if (name == "binary_big_endian")
                    format = plyFormat::binaryBigEndian;
                else
                    return where + "unknown format " + quoted(name);
                formatSeen = true;
            } else if (field == "element") {
                std::string_view name, count;
                std::int64_t rows = 0;
                // The count is parsed as a signed 64-bit integer so that a negative one can be
                // seen and refused before the cast to unsigned.
                if (!nextField(line, name) || !nextField(line, count) ||
                    !parseWholeInteger(count, rows) || rows < 0)
                    return where + "element line without a name and a row count: " + quoted(whole);
                elements.push_back({std::string(name), static_cast<std::uint64_t>(rows), {}});
            } else if (field == "property") {
                if (elements.empty())
                    return where + "property before the first element";
                plyProperty property;
                std::string_view type, name;
                if (!nextField(line, type))
                    return where + "property line without a type";
                // A list line has the form "property list uchar int vertex_indices". Here `type`
                // is read a second time, so that from this point it holds the item type and the
                // code below serves lists and scalars alike.
                if (type == "list") {
                    std::string_view countType;
                    if (!nextField(line, countType) || !nextField(line, type))
                        return where + "list property without its two types";
                    if (!typeFromName(countType, property.countType))
                        return where + "unknown type " + quoted(countType);
                    // The count decides how many items to step over, so it has to be a whole
                    // number; a float count is refused here rather than rounded.
                    if (!isIntegerType(property.countType))
                        return where + "list count of a non-integer type " + quoted(countType);
                    property.isList = true;
                }
                if (!typeFromName(type, property.type))
                    return where + "unknown type " + quoted(type);
                if (!nextField(line, name))
                    return where + "property line without a name";
                property.name = std::string(name);
                // A property belongs to the element line last seen, which is why one before any
                // element is an error.
                elements.back().properties.push_back(std::move(property));
            } else {
                // Some exporters write a comment without its keyword.
                ++ignoredLines;
            }
        }
        return "PLY header has no end_header line";
    }
};

// Where the vertex element's positions and the face element's corners are.
struct plyLayout {
    std::size_t vertexElement = 0;
    std::array<std::size_t, 3> xyz{};
    bool hasFaces = false;
    std::size_t faceElement = 0;
    std::size_t faceList = 0;

    std::string find(const std::vector<plyElement>& elements) {
        // Gives the index of the first element of that name, or elements.size() when there is
        // none; a later element of the same name is thus never chosen.
        const auto named = [&](std::string_view name) {
            for (std::size_t e = 0; e < elements.size(); ++e)
                if (elements[e].name == name)
                    return e;
            return elements.size();
        };
        vertexElement = named("vertex");
        if (vertexElement == elements.size())
            return "PLY file has no vertex element";
        const std::vector<plyProperty>& properties = elements[vertexElement].properties;
        const std::array<std::string_view, 3> axes{"x", "y", "z"};
        for (std::size_t k = 0; k < 3; ++k) {
            // properties.size() stands for "not found yet" and also ends the inner loop at the
            // first match. With properties nx ny nz x y z the result is 3, 4, 5. A list called "x"
            // does not match, as it has no single value per row.
            xyz[k] = properties.size();
            for (std::size_t p = 0; p < properties.size() && xyz[k] == properties.size(); ++p)
                if (properties[p].name == axes[k] && !properties[p].isList)
                    xyz[k] = p;
            if (xyz[k] == properties.size())
                return "PLY vertex element has no scalar x, y and z properties";
        }
        faceElement = named("face");
        hasFaces = faceElement != elements.size();
        // A file without faces is accepted: its vertices still go to the builder.
        if (!hasFaces)
            return {};
        // Rows are passed on in file order without being stored, so faces placed first would reach
        // the builder before the vertices they refer to.
        if (faceElement < vertexElement)
            return "PLY face element comes before the vertex element";
        const std::vector<plyProperty>& faceProperties = elements[faceElement].properties;
        faceList = faceProperties.size();
        for (std::size_t p = 0; p < faceProperties.size() && faceList == faceProperties.size(); ++p)
            if (faceProperties[p].isList && (faceProperties[p].name == "vertex_indices" ||
                                             faceProperties[p].name == "vertex_index"))
                faceList = p;
        if (faceList == faceProperties.size())
            return "PLY face element has no vertex_indices list";
        if (!isIntegerType(faceProperties[faceList].type))
            return "PLY face indices are of a non-integer type";
        return {};
    }
};

// `other` also covers a second element named vertex or face, because roles go by the index that
// plyLayout chose and not by name.
enum class elementRole { vertex, face, other };

// Walks the data of one file and feeds the builder. It holds references to the header, layout and
// builder, so these must outlive it, and its position only moves on, so one reader serves one pass
// over the data.
class plyReader {
public:
    plyReader(const plyHeader& header, const plyLayout& layout, indexedMeshBuilder& builder,
              loadReport* report)
        : header_(header), layout_(layout), builder_(builder), report_(report) {}

    void noteReadPast() {
        if (!report_)
            return;
        // Limits the list when a header declares very many properties: the first 32 names are
        // kept, the 33rd becomes "...", and after that the size matches neither branch, so nothing
        // more is added.
        constexpr std::size_t kMostNamed = 32;
        std::vector<std::string>& names = report_->readPast;
        const auto add = [&](std::string text) {
            if (names.size() < kMostNamed)
                names.push_back(std::move(text));
            else if (names.size() == kMostNamed)
                names.push_back("...");
        };
        for (std::size_t e = 0; e < header_.elements.size(); ++e) {
            const plyElement& element = header_.elements[e];
            const elementRole role = roleOf(e);
            if (role == elementRole::other) {
                add("element " + element.name + ": " + std::to_string(element.count));
                continue;
            }
            for (std::size_t p = 0; p < element.properties.size(); ++p)
                if (!isUsed(role, p))
                    add(element.name + ": " + element.properties[p].name);
        }
    }

    // `base` is the data's offset in the file, for the byte offsets in the report.
    void readBinary(std::string_view data, bool bigEndian, std::size_t base) {
        data_ = data;
        base_ = base;
        // Bytes are swapped only when the order of the file differs from that of the host.
        swap_ = bigEndian != kBigEndianHost;
        for (std::size_t e = 0; e < header_.elements.size(); ++e)
            if (!readBinaryElement(e))
                return;
    }

    void readAscii(std::string_view data) {
        // Numbering continues from the header, so line numbers in the report are those of the
        // whole file.
        textLines lines(data, header_.lines + 1);
        for (std::size_t e = 0; e < header_.elements.size(); ++e)
            if (!readAsciiElement(e, lines))
                return;
    }

private:
    elementRole roleOf(std::size_t element) const {
        if (element == layout_.vertexElement)
            return elementRole::vertex;
        if (layout_.hasFaces && element == layout_.faceElement)
            return elementRole::face;
        return elementRole::other;
    }

    bool isUsed(elementRole role, std::size_t property) const {
        if (role == elementRole::vertex)
            return property == layout_.xyz[0] || property == layout_.xyz[1] ||
                   property == layout_.xyz[2];
        return role == elementRole::face && property == layout_.faceList;
    }

    std::uint64_t offset() const { return base_ + position_; }

    // `where` is a byte offset for binary data and a line number for ascii; readPlyBuffer sets
    // notePlace to "byte" for the binary case.
    void cutOff(std::uint64_t where) {
        if (report_)
            report_->skip(skipReason::elementsCutOff, where);
    }

    void countRow(elementRole role) {
        if (!report_)
            return;
        if (role == elementRole::vertex)
            ++report_->vertexRecords;
        else if (role == elementRole::face)
            ++report_->faceRecords;
    }

    std::size_t remaining() const { return data_.size() - position_; }

    // How far the build got, in bytes of the data, every 64 k rows.
    void reportPosition(std::uint64_t row) const {
        if ((row & 0xFFFF) == 0xFFFF)
            reportWorkDone(position_);
    }

    // False when the file ends inside the element: what follows cannot be located.
    bool readBinaryElement(std::size_t e) {
        const plyElement& element = header_.elements[e];
        const elementRole role = roleOf(e);
        // Without lists each row has the same size, so the number of rows that fit can be worked
        // out once instead of being tested at each value. A list makes the row size depend on the
        // data, and rowSize is then not used as a size.
        bool fixed = true;
        std::size_t rowSize = 0;
        for (const plyProperty& property : element.properties) {
            fixed = fixed && !property.isList;
            rowSize += sizeOf(property.type);
        }
        // An element without properties takes no bytes whatever its count. Leaving here also keeps
        // the division below from dividing by zero.
        if (rowSize == 0 || element.count == 0)
            return true;
        if (fixed) {
            // Dividing the bytes left, rather than multiplying the declared count, cannot
            // overflow. With 15-byte rows and 100 bytes left, 6 rows are read however many were
            // declared, and the cut is reported at the 90th byte from the element's start.
            const std::uint64_t available = remaining() / rowSize;
            const std::uint64_t rows = element.count < available ? element.count : available;
            if (role == elementRole::vertex)
                readFixedVertices(element, rows, rowSize);
            else if (role == elementRole::face)
                for (std::uint64_t r = 0; r < rows; ++r) {
                    readBinaryRow(element, role);  // the rows fit: it cannot fail
                    reportPosition(r);
                }
            else
                position_ += static_cast<std::size_t>(rows) * rowSize;
            if (rows < element.count) {
                cutOff(offset());
                return false;
            }
            return true;
        }
        for (std::uint64_t r = 0; r < element.count; ++r) {
            const std::size_t rowStart = position_;
            if (!readBinaryRow(element, role)) {
                // A failed row may have moved the position past some of its values; going back
                // makes the report point at the start of that row.
                position_ = rowStart;
                cutOff(offset());
                return false;
            }
            reportPosition(r);
        }
        return true;
    }

    // Works out once where x, y and z lie within a row, then reads each row straight from there.
    // The caller has to make sure that no property is a list and that `rows` rows fit, as nothing
    // is tested against the end of the data here.
    void readFixedVertices(const plyElement& element, std::uint64_t rows, std::size_t rowSize) {
        std::array<std::size_t, 3> at{};
        std::array<scalarType, 3> type{};
        for (std::size_t k = 0; k < 3; ++k) {
            // The offset is the summed size of the properties before this one: with a uchar first
            // and then float x, y, z, the offsets are 1, 5 and 9.
            std::size_t place = 0;
            for (std::size_t p = 0; p < layout_.xyz[k]; ++p)
                place += sizeOf(element.properties[p].type);
            at[k] = place;
            type[k] = element.properties[layout_.xyz[k]].type;
        }
        for (std::uint64_t r = 0; r < rows; ++r) {
            const char* row = data_.data() + position_;
            builder_.addVertex(loadReal(row + at[0], type[0], swap_),
                               loadReal(row + at[1], type[1], swap_),
                               loadReal(row + at[2], type[2], swap_), offset());
            countRow(elementRole::vertex);
            // Moves on only after addVertex, since offset() has to name the start of this row.
            position_ += rowSize;
        }
    }

    // One row of any layout; false (nothing added) when the file ends inside it.
    bool readBinaryRow(const plyElement& element, elementRole role) {
        const std::uint64_t start = offset();
        std::array<double, 3> xyz{};
        // One vector serves all rows, so its storage is reused instead of allocated anew for each
        // face.
        corners_.clear();
        for (std::size_t p = 0; p < element.properties.size(); ++p) {
            const plyProperty& property = element.properties[p];
            const std::size_t size = sizeOf(property.type);
            if (!property.isList) {
                if (remaining() < size)
                    return false;
                if (role == elementRole::vertex)
                    for (std::size_t k = 0; k < 3; ++k)
                        if (layout_.xyz[k] == p)
                            xyz[k] = loadReal(data_.data() + position_, property.type, swap_);
                position_ += size;
                continue;
            }
            const std::size_t countSize = sizeOf(property.countType);
            if (remaining() < countSize)
                return false;
            const std::int64_t count =
                loadInteger(data_.data() + position_, property.countType, swap_);
            position_ += countSize;
            // A negative count leaves the rest of the file without a known layout.
            if (count < 0 || static_cast<std::uint64_t>(count) > remaining() / size)
                return false;
            // Only the chosen index list of a face is decoded; the items of other lists are
            // stepped over by size alone.
            if (role == elementRole::face && p == layout_.faceList) {
                for (std::int64_t k = 0; k < count; ++k)
                    corners_.push_back(
                        loadInteger(data_.data() + position_ + static_cast<std::size_t>(k) * size,
                                    property.type, swap_));
            }
            position_ += static_cast<std::size_t>(count) * size;
        }
        // Reached only by complete rows, so a row cut off by the end of the file is neither
        // counted nor built.
        countRow(role);
        if (role == elementRole::vertex)
            builder_.addVertex(xyz[0], xyz[1], xyz[2], start);
        else if (role == elementRole::face)
            builder_.addFace(corners_, start);
        return true;
    }

    // Reads up to the declared number of rows, one line each. False means the lines ran out and
    // the remaining elements are not tried; true is also returned when the element ends early and
    // its last line is kept for the next one.
    bool readAsciiElement(std::size_t e, textLines& lines) {
        const plyElement& element = header_.elements[e];
        const elementRole role = roleOf(e);
        // Rows without properties have no values to read, so no lines are taken for them, and a
        // line held back stays for the element after.
        if (element.properties.empty())
            return true;
        bool fixed = true;
        for (const plyProperty& property : element.properties)
            fixed = fixed && !property.isList;
        const bool followed = e + 1 < header_.elements.size();
        std::size_t usual = 0;  // values in the element's first row
        std::string_view line;
        for (std::uint64_t r = 0; r < element.count; ++r) {
            std::uint64_t number = 0;
            bool found = false;
            // The line held back by the previous element comes first, with its own number, since
            // `lines` has already moved past it.
            if (pending_) {
                pending_ = false;
                line = pendingLine_;
                number = pendingNumber_;
                found = true;
            }
            while (!found && lines.next(line)) {
                // The test for a blank line works on a copy, because nextField would take the
                // first value out of `line`.
                std::string_view probe = line, field;
                found = nextField(probe, field);
                number = lines.number();
            }
            if (!found) {
                cutOff(lines.number());
                return false;
            }
            // A header count larger than the rows written: once rows of one value count
            // have come, a longer row is the next element's (a face row after the
            // vertices), never a vertex of made-up coordinates.
            const std::size_t fields = fixed && followed ? fieldCount(line) : 0;
            if (r == 0)
                usual = std::max(fields, element.properties.size());
            else if (fields > usual) {
                if (report_)
                    report_->skip(skipReason::rowsFewerThanDeclared, number);
                pending_ = true;
                pendingLine_ = line;
                pendingNumber_ = number;
                return true;
            }
            readAsciiRow(element, role, line, number);
        }
        return true;
    }

    static std::size_t fieldCount(std::string_view line) {
        std::size_t count = 0;
        std::string_view field;
        while (nextField(line, field))
            ++count;
        return count;
    }

    void readAsciiRow(const plyElement& element, elementRole role, std::string_view line,
                      std::uint64_t lineNumber) {
        std::array<double, 3> xyz{};
        corners_.clear();
        std::string_view field;
        bool complete = true;
        // Stops at the first missing value. Values left over once the properties are done are
        // ignored.
        for (std::size_t p = 0; p < element.properties.size() && complete; ++p) {
            const plyProperty& property = element.properties[p];
            if (!property.isList) {
                complete = nextField(line, field);
                if (complete && role == elementRole::vertex)
                    for (std::size_t k = 0; k < 3; ++k)
                        if (layout_.xyz[k] == p)
                            xyz[k] = parseReal(field);
                continue;
            }
            std::int64_t count = 0;
            complete = nextField(line, field) && parseWholeInteger(field, count) && count >= 0;
            const bool corners = role == elementRole::face && p == layout_.faceList;
            // Grows with the values found, not with the count: a count of 1000000 before three
            // values stops at the fourth read.
            for (std::int64_t k = 0; k < count && complete; ++k) {
                complete = nextField(line, field);
                std::int64_t index = -1;
                if (complete && corners) {
                    // An index that is not a whole number is kept as -1 instead of ending the row,
                    // so the face still reaches the builder with its number of corners intact.
                    if (!parseWholeInteger(field, index))
                        index = -1;
                    corners_.push_back(index);
                }
            }
        }
        // Counted before the test for completeness, so the report's record totals include rows
        // that were too short.
        countRow(role);
        if (!complete) {
            if (report_ && role != elementRole::other)
                report_->skip(skipReason::rowTooShort, lineNumber);
            // Face indices count vertex rows, so the builder is told about a row that gave no
            // vertex instead of the row being dropped silently.
            if (role == elementRole::vertex)
                builder_.skipVertex();
            return;
        }
        if (role == elementRole::vertex)
            builder_.addVertex(xyz[0], xyz[1], xyz[2], lineNumber);
        else if (role == elementRole::face)
            builder_.addFace(corners_, lineNumber);
    }

    const plyHeader& header_;
    const plyLayout& layout_;
    indexedMeshBuilder& builder_;
    loadReport* report_;
    std::string_view data_;
    std::size_t position_ = 0;
    std::size_t base_ = 0;
    bool swap_ = false;
    std::vector<std::int64_t> corners_;
    // A row read by an element that turned out to be the next element's first.
    bool pending_ = false;
    // A view that owns no text: the characters have to stay in place until the next element takes
    // the line.
    std::string_view pendingLine_;
    std::uint64_t pendingNumber_ = 0;
};

const char* formatName(plyFormat format) {
    switch (format) {
        case plyFormat::ascii:
            return "PLY ascii";
        case plyFormat::binaryLittleEndian:
            return "PLY binary little-endian";
        case plyFormat::binaryBigEndian:
            return "PLY binary big-endian";
    }
    return "PLY";
}

}  // namespace

// An error in the header returns before the model is touched. Errors in the rows do not stop the
// load, so the mesh is built from the rows that could be read.
void readPlyBuffer(std::string_view bytes, meshModel& model, loadReport* report) {
    plyHeader header;
    plyLayout layout;
    std::string error = header.parse(bytes);
    if (error.empty())
        error = layout.find(header.elements);
    if (!error.empty()) {
        if (report)
            report->formatError = error;
        return;
    }
    if (report) {
        // A format that is not empty also makes the report's text speak of records instead of
        // lines.
        report->format = formatName(header.format);
        report->lines = header.lines;
        report->ignoredLines = header.ignoredLines;
        if (header.format != plyFormat::ascii)
            report->notePlace = "byte";
    }
    auto mesh = std::make_unique<meshObject>();
    indexedMeshBuilder builder(*mesh, report);
    plyReader reader(header, layout, builder, report);
    reader.noteReadPast();
    const std::string_view data = bytes.substr(header.dataStart);
    // Binary rows report how far they got; text rows do not, so their total stays unknown.
    beginWorkStep("building the mesh", header.format == plyFormat::ascii ? 0 : data.size());
    if (header.format == plyFormat::ascii)
        reader.readAscii(data);
    else
        reader.readBinary(data, header.format == plyFormat::binaryBigEndian, header.dataStart);
    builder.finish();
    // Tested after finish(), when the builder is done with the mesh. Moving the pointer hands the
    // mesh to the model, and a mesh without vertices is dropped.
    if (!mesh->vertices.empty())
        model.meshObjects.push_back(std::move(mesh));
    centerModel(model);
}

// True means the file was opened, not that a mesh was loaded: a refused file returns true with the
// reason in formatError, if there is a report.
bool readPlyFile(const std::string& path, meshModel& model, loadReport* report) {
    fileContents file;
    if (!file.open(path, report))
        return false;
    // A file that is not PLY is refused by its first line, without reading the rest.
    constexpr std::size_t kFirstBytes = 4096;
    const std::string_view head = file.head(kFirstBytes);
    std::string error;
    if (looksLikeUtf16(head)) {
        error = kUtf16Text;
    } else {
        textLines lines(head);
        std::string_view line;
        // A first line with no end within a full 4096 bytes is refused too, while a shorter head
        // may be the whole file and is left to the parser. An empty head is not judged here.
        if (!head.empty() &&
            (!isPlyFirstLine(lines, line) ||
             (lines.end() == textLines::lineEnd::none && head.size() == kFirstBytes)))
            error = kNotPly;
    }
    if (!error.empty()) {
        if (report)
            report->formatError = error;
        return true;
    }
    if (file.readAll())
        readPlyBuffer(file.bytes(), model, report);
    return true;
}

}  // namespace velmora
