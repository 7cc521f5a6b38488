// GetOpenFileNameA: the request a provider sees, and what reaches the caller's buffer for each
// kind of answer. Filter lists and pattern matching as tables.
#include "platform/open_file_dialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/fake_backend.h"
#include "platform/scripted_file_dialog.h"
#include "platform/window_api.h"

using namespace platform;

namespace {

// The explicit zero after the last pattern and the literal's own terminator together form the
// double zero that ends the list, and sizeof counts both.
const char kFilters[] = "All Files\0*.*\0Obj Files\0*.obj\0NURBS Files\0*.nurbs\0";

// Each test starts from a request that would succeed: a real model file in a private folder, a
// scripted provider and a valid structure. A test then changes only the part it is about.
class OpenFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown deletes whole.
        dir = std::filesystem::path(::testing::TempDir()) /
              ("velmora_ofn_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        model = (dir / "model.obj").string();
        std::ofstream(model) << "v 0 0 0\n";
        setOpenFileProvider(&provider);
        // The filler makes untouched bytes recognisable later, while the zero in front presents an
        // empty initial name.
        std::memset(buffer, 'q', sizeof buffer);
        buffer[0] = '\0';
        ofn.lStructSize = sizeof(OPENFILENAMEA);
        ofn.lpstrFilter = kFilters;
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = buffer;
        ofn.nMaxFile = sizeof buffer;
        ofn.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    }
    void TearDown() override {
        // The provider is registered by address and is a member of the fixture, so it has to be
        // unregistered before the fixture is destroyed.
        setOpenFileProvider(nullptr);
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir;
    std::string model;
    ScriptedFileDialog provider;
    char buffer[1024];
    OPENFILENAMEA ofn;
};

TEST_F(OpenFileDialogTest, ProviderSeesFiltersSelectionAndFlags) {
    provider.choosePath(model);
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    ASSERT_EQ(provider.requests.size(), 1u);
    const OpenFileRequest& r = provider.requests[0];
    ASSERT_EQ(r.filters.size(), 3u);
    EXPECT_EQ(r.filters[0].name, "All Files");
    EXPECT_EQ(r.filters[0].patterns, std::vector<std::string>{"*.*"});
    EXPECT_EQ(r.filters[2].name, "NURBS Files");
    EXPECT_EQ(r.filters[2].patterns, std::vector<std::string>{"*.nurbs"});
    // The structure counts filters from one and the request from zero, so nFilterIndex 1 arrives
    // as 0.
    EXPECT_EQ(r.filterIndex, 0u);
    EXPECT_TRUE(r.pathMustExist);
    EXPECT_TRUE(r.fileMustExist);
    EXPECT_EQ(r.ownerTop, nullptr);
    EXPECT_TRUE(r.title.empty());
    EXPECT_TRUE(r.initialDir.empty());

    EXPECT_STREQ(buffer, model.c_str());
    // Both fields are offsets from the start of the buffer. For "/tmp/d/model.obj" they would be
    // 7, where the name starts, and 13, just past the dot.
    EXPECT_EQ(std::string(buffer + ofn.nFileOffset), "model.obj");
    EXPECT_EQ(std::string(buffer + ofn.nFileExtension), "obj");
    EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(OpenFileDialogTest, PathWithAnyBytesArrivesUnchanged) {
    // The newline, quote, "$(" and a byte that is not valid UTF-8 would each be damaged by a shell
    // or by text conversion on the way. The hex escape stops at the semicolon because that is not
    // a hex digit.
    const std::string odd = (dir / "a b\n'$(x)\xff;.obj").string();
    // The fixture's flags demand an existing file, so the odd name has to be on disk before it is
    // chosen.
    std::ofstream(odd) << "v 0 0 0\n";
    provider.choosePath(odd);
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(std::string(buffer), odd);
}

TEST_F(OpenFileDialogTest, RefusedAnswersReturnFalseWithTheirReason) {
    struct Row {
        const char* name;
        std::function<void()> script;
        // The size the caller claims, not that of the real array, which stays at 1024 bytes.
        DWORD maxFile;
        // Zero marks a cancel, which also returns FALSE; only this code tells it from a failure.
        DWORD error;
    };
    // The file name alone has 204 characters, so the path exceeds the claimed 100 bytes wherever
    // the temporary folder is. The file is created so that its length, not its absence, causes the
    // refusal.
    const std::string longName = (dir / (std::string(200, 'n') + ".obj")).string();
    std::ofstream(longName) << "\n";
    const Row rows[] = {
        {"cancel", [&] { provider.cancel(); }, 1024, 0},
        {"failed dialog", [&] { provider.fail(); }, 1024, CDERR_INITIALIZATION},
        {"missing file", [&] { provider.choosePath((dir / "gone.obj").string()); }, 1024,
         FNERR_INVALIDFILENAME},
        {"missing folder", [&] { provider.choosePath((dir / "no" / "m.obj").string()); }, 1024,
         FNERR_INVALIDFILENAME},
        {"a folder", [&] { provider.choosePath(dir.string()); }, 1024, FNERR_INVALIDFILENAME},
        {"embedded zero", [&] { provider.choosePath(model + std::string(1, '\0') + "x"); }, 1024,
         FNERR_INVALIDFILENAME},
        {"too long for the buffer", [&] { provider.choosePath(longName); }, 100,
         FNERR_BUFFERTOOSMALL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Refilled for each row, since an earlier answer may have written to the buffer and the
        // check for 'q' below relies on fresh filler.
        std::memset(buffer, 'q', sizeof buffer);
        buffer[0] = '\0';
        ofn.nMaxFile = row.maxFile;
        row.script();
        EXPECT_FALSE(GetOpenFileNameA(&ofn));
        EXPECT_EQ(CommDlgExtendedError(), row.error);
        if (row.error == FNERR_BUFFERTOOSMALL) {
            // Never a truncated path: the first two bytes give the size needed.
            const unsigned needed = static_cast<unsigned char>(buffer[0]) |
                                    (static_cast<unsigned char>(buffer[1]) << 8);
            // The size is stored low byte first and includes the terminator: 300 bytes would be
            // stored as 44 and 1, as 1 * 256 + 44 = 300.
            EXPECT_EQ(needed, longName.size() + 1);
            EXPECT_EQ(buffer[2], 'q');
        } else {
            EXPECT_EQ(buffer[0], '\0');
        }
    }
}

TEST_F(OpenFileDialogTest, WithoutFileMustExistAnyNameIsAccepted) {
    // Clears both must-exist flags; new.obj is never created, yet the call succeeds.
    ofn.Flags = 0;
    provider.choosePath((dir / "new.obj").string());
    EXPECT_TRUE(GetOpenFileNameA(&ofn));
}

TEST_F(OpenFileDialogTest, SelectedFilterAndBadStructures) {
    ofn.nFilterIndex = 3;
    provider.cancel();
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(provider.requests.back().filterIndex, 2u);
    ofn.nFilterIndex = 9;  // out of range: the first filter
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(provider.requests.back().filterIndex, 0u);

    // Malformed structures must be turned away before the provider is asked, so the request count
    // may not grow from here on.
    const std::size_t asked = provider.requests.size();
    OPENFILENAMEA wrongSize = ofn;
    wrongSize.lStructSize = 12;
    EXPECT_FALSE(GetOpenFileNameA(&wrongSize));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    OPENFILENAMEA noBuffer = ofn;
    noBuffer.lpstrFile = nullptr;
    EXPECT_FALSE(GetOpenFileNameA(&noBuffer));
    EXPECT_EQ(provider.requests.size(), asked);
}

TEST_F(OpenFileDialogTest, WithoutAProviderTheBackendAnswers) {
    // With no provider set, the call falls back to the backend's dialog. Declaring the FakeBackend
    // below is enough to make it the one that answers.
    setOpenFileProvider(nullptr);
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);  // no backend at all
    FakeBackend backend;
    backend.fileDialog.choosePath(model);
    EXPECT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_STREQ(buffer, model.c_str());
    EXPECT_EQ(backend.fileDialog.requests.size(), 1u);
}

TEST(FilterListTest, ParsesPairsUntilTheDoubleZero) {
    struct Row {
        const char* name;
        // Built with explicit lengths, because a plain literal would be cut at its first zero.
        // "Models" takes 7 bytes with its zero, the patterns 14, and the two closing zeros make
        // 23.
        std::string list;
        std::vector<std::pair<std::string, std::vector<std::string>>> expected;
    };
    const Row rows[] = {
        {"three filters",
         std::string(kFilters, sizeof kFilters),
         {{"All Files", {"*.*"}}, {"Obj Files", {"*.obj"}}, {"NURBS Files", {"*.nurbs"}}}},
        {"several patterns",
         std::string("Models\0*.obj; *.nurbs\0\0", 23),
         {{"Models", {"*.obj", "*.nurbs"}}}},
        {"name without patterns ends it", std::string("A\0*.a\0B\0\0", 10), {{"A", {"*.a"}}}},
        {"empty", std::string("\0\0", 2), {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Only a pointer is passed, so the parser has to find the end from the zeros alone.
        const std::vector<FileFilter> got = parseFilterList(row.list.c_str());
        ASSERT_EQ(got.size(), row.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].name, row.expected[i].first);
            EXPECT_EQ(got[i].patterns, row.expected[i].second);
        }
    }
    EXPECT_TRUE(parseFilterList(nullptr).empty());
}

TEST(FilterListTest, PatternMatching) {
    struct Row {
        const char* name;
        const char* pattern;
        bool matches;
    };
    // A star may stand for nothing, as in ".obj", while a question mark takes exactly one
    // character. Case counts, and the whole name has to match, so "m.obj.bak" fails "*.obj".
    const Row rows[] = {
        {"README", "*.*", true},  // every file, dot or not
        {"m.obj", "*.obj", true},     {"m.obj.bak", "*.obj", false}, {"m.OBJ", "*.obj", false},
        {".obj", "*.obj", true},      {"a.nurbs", "?.nurbs", true},  {"ab.nurbs", "?.nurbs", false},
        {"x.o.obj", "*.*.obj", true}, {"obj", "*.obj", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.name) + " ~ " + row.pattern);
        EXPECT_EQ(matchesPattern(row.name, row.pattern), row.matches);
    }
}

}  // namespace
