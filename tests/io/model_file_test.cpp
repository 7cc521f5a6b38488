/*
 * Checks how modelLineReader cuts a stream into lines and which paths openModelFile agrees to
 * open. The line cases run through split, which turns the reader's next and tooLong calls into a
 * list that can be compared whole. The path cases create a FIFO, a socket and a device link in a
 * temporary directory and expect each to be refused with its own error text, then open one regular
 * file.
 */
#include "io/model_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/support/test_temp_dir.h"

using namespace velmora;

namespace {

struct line {
    std::string text;
    bool tooLong = false;
    // EXPECT_EQ on whole vectors needs this comparison, which covers the flag as well as the text.
    bool operator==(const line&) const = default;
};

// tooLong is asked straight after each next, since it describes the line just returned.
std::vector<line> split(const std::string& text, std::size_t limit) {
    std::istringstream in(text);
    modelLineReader reader(in, limit);
    std::vector<line> lines;
    for (std::string text; reader.next(text);)
        lines.push_back({text, reader.tooLong()});
    return lines;
}

}  // namespace

TEST(ModelLineReader, LineEndsAndTheLengthLimit) {
    using lines = std::vector<line>;
    struct row {
        const char* name;
        std::string text;
        lines expected;
    };
    const row rows[] = {
        {"empty stream", "", {}},
        {"LF, CR LF and a lone CR", "a\nb\r\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}},
        {"blank lines of each kind", "\n\r\n\r", {{""}, {""}, {""}}},
        {"CR then CR LF", "a\r\r\nb\n", {{"a"}, {""}, {"b"}}},
        {"NUL bytes stay in the line", std::string("a\0b\n", 4), {{std::string("a\0b", 3)}}},
        {"at the limit", "12345678\n", {{"12345678"}}},
        {"past the limit, then on", "123456789\r\nok", {{"", true}, {"ok"}}},
        {"past the limit at the end", "ok\n123456789", {{"ok"}, {"", true}}},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.name);
        // With the limit at 8, eight characters come through unchanged, while nine give an empty
        // text with the flag set and reading goes on at the next line.
        EXPECT_EQ(split(c.text, 8), c.expected);
    }
    // Lines across the reader's 64 KiB chunks, a CR LF split between two of them.
    const std::string longLine(65535, 'x');
    // 65535 characters put the CR in the last byte of the first 65536-byte chunk and its LF in the
    // first byte of the second. The outer parentheses keep the macro from splitting the braced
    // list at its comma.
    EXPECT_EQ(split(longLine + "\r\n" + longLine + "\n", 1 << 20), (lines{{longLine}, {longLine}}));
    EXPECT_EQ(split(std::string(200000, 'y') + "\nz", 100000), (lines{{"", true}, {"z"}}));
}

TEST(ModelLineReader, OnlyRegularFilesAreOpened) {
    testTempDir dir;
    const std::string fifo = dir.file("pipe.obj");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socketPath = dir.file("socket.obj");
    const int s = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying one byte less than the array holds keeps the final zero from the empty initialiser.
    socketPath.copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // The expected error names a character device, so the link's target is judged and not the
    // link.
    std::filesystem::create_symlink("/dev/zero", dir.file("zero.obj"));
    struct row {
        std::string path;
        std::string error;
    };
    const row rows[] = {
        {fifo, "not a regular file but a named pipe (FIFO)"},
        {socketPath, "not a regular file but a socket"},
        {dir.file("zero.obj"), "not a regular file but a character device"},
        {dir.file("missing.obj"), "No such file or directory"},
    };
    for (const row& c : rows) {
        SCOPED_TRACE(c.path);
        std::ifstream in;
        loadReport report;
        // A FIFO without a writer would block here if it were opened.
        EXPECT_FALSE(openModelFile(c.path, in, &report));
        EXPECT_FALSE(report.opened);
        EXPECT_EQ(report.openError, c.error);
    }
    close(s);
    loadReport report;
    std::ifstream in;
    EXPECT_TRUE(openModelFile(dir.write("fine.obj", "v 0 0 0\n"), in, &report));
    EXPECT_TRUE(report.opened);
}
