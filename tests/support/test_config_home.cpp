// Gives every test process a settings folder of its own before main runs, so that tests
// running side by side never share the viewer's recent-files list or any other setting.
// The folder lives under VELMORA_TEST_CONFIG_BASE (set by CTest, in the build tree) and is
// removed when the process ends.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

class testConfigHome {
public:
    testConfigHome() {
        const char* base = std::getenv("VELMORA_TEST_CONFIG_BASE");
        if (base == nullptr || base[0] != '/')
            return;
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
