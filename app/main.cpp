// velmora: the viewer. Reads the command line (an optional model file, --fit, --help, --version),
// connects to the display, then runs the entry point with the one application object. A file
// named on the command line or dropped on the window is loaded like Load model does.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/mesh_application.h"
#include "app/win_main.h"
#include "platform/file_drop.h"
#include "platform/glfw_backend.h"
#include "platform/window_api.h"

using namespace velmora;

meshApplication theApp;

int main(int argc, char** argv) {
    CLI::App cli{"Velmora: view polygon meshes (OBJ, .nurbs, PLY, STL, OFF) and their curvature.",
                 "velmora"};
    std::string file;
    cli.add_option("FILE", file, "Model to open at start-up (.obj, .nurbs, .ply, .stl or .off)");
    bool fit = false;
    cli.add_flag("--fit", fit,
                 "Fit every model to the view as it loads (Tools > Fit Model); without it only "
                 "models the default camera would show too small or too large are fitted");
    cli.set_version_flag("--version", "velmora 1.0");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    std::string error;
    std::unique_ptr<platform::GlfwBackend> backend = platform::GlfwBackend::open(&error);
    if (!backend) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 1;
    }
    theApp.startupFile = file;
    theApp.fitOnLoad = fit;
    // One model at a time: of several dropped files the first is opened.
    platform::setFileDropHandler([](platform::HWND, const std::vector<std::string>& paths) {
        theApp.loadModelFile(paths.front());
    });
    const int code = WinMain(platform::currentModule(), nullptr, "", platform::SW_SHOWDEFAULT);
    platform::setFileDropHandler(nullptr);
    // Windows still open (the loop ended without the frame being closed) are torn down while
    // their GL contexts can still be made current.
    platform::destroyAllWindows();
    return code;
}
