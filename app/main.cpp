// velmora: the viewer. Connects to the display, then runs the entry point with the one
// application object. A model file named on the command line is accepted and not yet used.
#include <cstdio>
#include <memory>
#include <string>

#include "app/mesh_application.h"
#include "app/win_main.h"
#include "platform/glfw_backend.h"
#include "platform/window_api.h"

meshApplication theApp;

int main(int, char**) {
    std::string error;
    std::unique_ptr<platform::GlfwBackend> backend = platform::GlfwBackend::open(&error);
    if (!backend) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 1;
    }
    const int code = WinMain(platform::currentModule(), nullptr, "", platform::SW_SHOWDEFAULT);
    // Windows still open (the loop ended without the frame being closed) are torn down while
    // their GL contexts can still be made current.
    platform::destroyAllWindows();
    return code;
}
