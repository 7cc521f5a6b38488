// velmora's command line, which is read before any display is opened: --help and --version
// answer and succeed, an unknown option fails with a message naming it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

struct Result {
    int status = -1;
    std::string out;
    std::string err;
};

std::string drain(int fd) {
    std::string s;
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
        s.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return s;
}

Result runViewer(const std::vector<std::string>& args) {
    int out[2];
    int err[2];
    EXPECT_EQ(::pipe(out), 0);
    EXPECT_EQ(::pipe(err), 0);
    std::vector<std::string> argv{VELMORA_VIEWER};
    argv.insert(argv.end(), args.begin(), args.end());
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::unsetenv("DISPLAY");  // nothing here may need one
        ::unsetenv("WAYLAND_DISPLAY");
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::close(out[0]);
        ::close(err[0]);
        std::vector<char*> a;
        for (std::string& s : argv) {
            a.push_back(s.data());
        }
        a.push_back(nullptr);
        ::execv(a[0], a.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    Result r;
    r.out = drain(out[0]);  // small outputs: one pipe after the other cannot block
    r.err = drain(err[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(CommandLine, HelpAndVersionAnswerWithoutADisplay) {
    const Result help = runViewer({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("FILE"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("--version"), std::string::npos) << help.out;
    const Result version = runViewer({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "velmora 1.0\n");
}

TEST(CommandLine, BadUsageFailsWithAClearMessage) {
    struct Row {
        std::vector<std::string> args;
        const char* mentions;
    };
    const Row rows[] = {{{"--bogus"}, "--bogus"}, {{"a.obj", "b.obj"}, "b.obj"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.mentions);
        const Result r = runViewer(row.args);
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(row.mentions), std::string::npos) << r.err;
    }
    // A file but no display: the one line about the display, not a usage error.
    const Result noDisplay = runViewer({VELMORA_SAMPLES_DIR "/torus_quads.obj"});
    EXPECT_EQ(noDisplay.status, 1);
    EXPECT_NE(noDisplay.err.find("display"), std::string::npos) << noDisplay.err;
}

}  // namespace
