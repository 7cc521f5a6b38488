// Gives every test process a settings folder of its own before main runs, so that tests
// running side by side never share the viewer's recent-files list or any other setting.
// The folder lives in the build tree (VELMORA_TEST_CONFIG_BASE, fixed when the tests are
// built, so that a test run by hand never touches the user's settings either) and is removed
// when the process ends. Programs the tests start inherit it.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class testConfigHome {
public:
    testConfigHome() {
        const char* base = VELMORA_TEST_CONFIG_BASE;
        std::error_code error;
        std::filesystem::create_directories(base, error);
        std::string pattern = std::string(base) + "/config-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        folder_ = pattern;
        setenv("XDG_CONFIG_HOME", folder_.c_str(), 1);
    }
    ~testConfigHome() {
        if (folder_.empty())
            return;
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    testConfigHome(const testConfigHome&) = delete;
    testConfigHome& operator=(const testConfigHome&) = delete;

private:
    std::string folder_;
};

const testConfigHome configHome;

}  // namespace
