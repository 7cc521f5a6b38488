// The open-file dialog as a separate program: finding it, the argument vector it gets, and
// running a stand-in program that records what it received and answers like zenity.
#include "platform/external_file_dialog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace platform;

namespace {

namespace fs = std::filesystem;

class ExternalFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        dir = fs::path(::testing::TempDir()) / ("velmora_ext_" + std::to_string(::getpid()));
        fs::create_directories(dir / "a");
        fs::create_directories(dir / "b");
        request.filters = {
            {"All Files", {"*.*"}}, {"Obj Files", {"*.obj"}}, {"NURBS Files", {"*.nurbs"}}};
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes an executable shell script, replacing one already at that path, and returns its path.
    // The temporary stream closes at the end of its statement, so the file is complete before its
    // mode is set and before anything runs it.
    std::string script(const fs::path& path, const std::string& body, bool executable = true) {
        std::ofstream(path) << "#!/bin/sh\n" << body;
        ::chmod(path.c_str(), executable ? 0755 : 0644);
        return path.string();
    }
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir;
    OpenFileRequest request;
};

TEST_F(ExternalFileDialogTest, FindsZenityBeforeKdialogAndOnlyExecutables) {
    script(dir / "a" / "kdialog", "");
    script(dir / "b" / "zenity", "", false);
    // The kdialog directory comes first, so a search that went by directory order alone would
    // still pick kdialog once zenity is executable.
    const std::string search = "relative:" + (dir / "a").string() + ":" + (dir / "b").string();
    auto found = findExternalDialogProgram(search);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->kind, ExternalDialogProgram::Kind::kdialog);
    EXPECT_EQ(found->path, (dir / "a" / "kdialog").string());
    ::chmod((dir / "b" / "zenity").c_str(), 0755);
    found = findExternalDialogProgram(search);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->kind, ExternalDialogProgram::Kind::zenity);
    // The trailing colons add empty entries to a search path whose only named directory does not
    // exist.
    EXPECT_FALSE(findExternalDialogProgram((dir / "nothing").string() + "::"));
}

TEST_F(ExternalFileDialogTest, ArgumentsPutTheSelectedFilterFirst) {
    // The index counts from 0, so this selects "Obj Files". It moves to the front and the others
    // keep their order.
    request.filterIndex = 1;
    request.title = "Pick";
    const ExternalDialogProgram zenity{ExternalDialogProgram::Kind::zenity, "/z"};
    // The first element is the bare program name, not the path "/z". The pattern "*.*" turns into
    // "*", because as a Unix pattern it would miss names without a dot.
    EXPECT_EQ(externalDialogArguments(zenity, request),
              (std::vector<std::string>{
                  "zenity", "--file-selection", "--title=Pick", "--file-filter=Obj Files | *.obj",
                  "--file-filter=All Files | *", "--file-filter=NURBS Files | *.nurbs"}));
    request.initialDir = "/data/models";
    const ExternalDialogProgram kdialog{ExternalDialogProgram::Kind::kdialog, "/k"};
    // Unlike zenity, kdialog takes all the filters in one argument, pattern before name and one
    // per line, after the start directory.
    EXPECT_EQ(
        externalDialogArguments(kdialog, request),
        (std::vector<std::string>{"kdialog", "--title", "Pick", "--getopenfilename", "/data/models",
                                  "*.obj|Obj Files\n*|All Files\n*.nurbs|NURBS Files"}));
}

TEST_F(ExternalFileDialogTest, RunsWithoutAShellAndReturnsThePathByteForByte) {
    // The stand-in records its arguments and environment, waits a little, then answers with
    // a path full of characters a shell would act on.
    const fs::path args = dir / "args";
    const fs::path env = dir / "env";
    // The quotes, the command substitution, the inner newline and the byte 0xff, which is not
    // valid UTF-8, must all survive.
    const std::string answer = "/tmp/x y/'q' $(touch " + (dir / "pwned").string() + ")\n;\xff.obj";
    // The added newline ends the program's output and is not part of the path: only that one may
    // be dropped. The script prints this file with cat, so the answer needs no quoting inside the
    // script.
    std::ofstream(dir / "answer", std::ios::binary) << answer << "\n";
    const std::string path =
        script(dir / "a" / "zenity", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" +
                                         args.string() + "'\n" + "env > '" + env.string() +
                                         "'\nsleep 0.2\ncat '" + (dir / "answer").string() + "'\n");
    // Had a shell parsed the command line, this title would create the "pwned" file that is
    // checked for below.
    request.title = "$(touch " + (dir / "pwned").string() + "); echo";
    int alive = 0;
    const OpenFileAnswer a =
        runExternalDialog(ExternalDialogProgram{ExternalDialogProgram::Kind::zenity, path}, request,
                          [&] { ++alive; });
    EXPECT_EQ(a.outcome, OpenFileOutcome::chosen);
    EXPECT_EQ(a.path, answer);
    // The 0.2 second sleep leaves time for at least four calls, so the wait must not block until
    // the program exits.
    EXPECT_GT(alive, 3);  // the window was serviced while the program ran
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_NE(read(args).find("--title=$(touch "), std::string::npos);
    EXPECT_NE(read(args).find("--file-filter=All Files | *\n"), std::string::npos);
    const std::string e = read(env);
    // Matching up to the newline checks the whole value, not just how it begins.
    EXPECT_NE(e.find("GSETTINGS_BACKEND=memory\n"), std::string::npos);
    EXPECT_NE(e.find("NO_AT_BRIDGE=1\n"), std::string::npos);
}

TEST_F(ExternalFileDialogTest, ExitStatusDecidesTheOutcome) {
    struct Row {
        const char* name;
        std::string body;
        OpenFileOutcome outcome;
    };
    // A path counts only with exit status 0: "error" prints one and still fails. Success without a
    // path is a failure too, not a cancel. In "killed" the script sends the signal to its own
    // shell, so there is no exit code to read.
    const Row rows[] = {
        {"cancel", "exit 1\n", OpenFileOutcome::cancelled},
        {"error", "echo /x.obj; exit 5\n", OpenFileOutcome::failed},
        {"no output", "exit 0\n", OpenFileOutcome::failed},
        {"killed", "kill -9 $$\n", OpenFileOutcome::failed},
        {"choice", "echo /m/x.obj\n", OpenFileOutcome::chosen},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = script(dir / "a" / "zenity", row.body);
        // The empty callback is allowed: nothing needs servicing while these scripts run.
        const OpenFileAnswer a = runExternalDialog(
            ExternalDialogProgram{ExternalDialogProgram::Kind::zenity, path}, request, {});
        EXPECT_EQ(a.outcome, row.outcome);
        if (row.outcome == OpenFileOutcome::chosen) {
            EXPECT_EQ(a.path, "/m/x.obj");
        }
    }
}

}  // namespace
