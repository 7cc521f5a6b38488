// The GL test programs run with no display: their tests are skipped on a developer's machine,
// and fail in CI (CI=true) or with VELMORA_REQUIRE_GL=1.
#include "gl_required.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <sys/wait.h>

namespace {

struct runResult {
    int status = -1;
    std::string out;
};

// Runs `program` without any display, with `env` ("NAME=value" words) and CI and
// VELMORA_REQUIRE_GL otherwise unset.
runResult runWithoutDisplay(const std::string& program, const std::string& env) {
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u CI -u VELMORA_REQUIRE_GL " +
                                env + " '" + program + "' 2>&1";
    runResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return r;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        r.out += buffer;
    const int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(GlRequired, WithoutADisplayGlTestsSkipOnlyWhereGlIsNotRequired) {
    struct row {
        const char* env;
        bool required;
    };
    const row rows[] = {
        {"", false},
        {"CI=false VELMORA_REQUIRE_GL=0", false},
        {"CI=true", true},
        {"VELMORA_REQUIRE_GL=1", true},
    };
    for (const char* program : {VELMORA_APP_GL_TESTS, VELMORA_APP_VIEWER_GL_TESTS}) {
        for (const row& r : rows) {
            SCOPED_TRACE(std::string(program) + " with '" + r.env + "'");
            const runResult run = runWithoutDisplay(program, r.env);
            if (r.required) {
                EXPECT_EQ(run.status, 1) << run.out;
                EXPECT_NE(run.out.find("GL tests are required"), std::string::npos) << run.out;
            } else {
                EXPECT_EQ(run.status, 0) << run.out;
                EXPECT_NE(run.out.find("[  SKIPPED ]"), std::string::npos) << run.out;
            }
        }
    }
}

}  // namespace
