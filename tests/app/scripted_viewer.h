// The viewer's application object run through the entry point on the real window layer under
// X: the script runs on the first idle iteration (scene set up, context current, view sized
// 800 x 600), then the frame is closed. Shaders are read from the source tree.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/frame_window.h"
#include "app/mesh_application.h"
#include "app/mesh_view_window.h"
#include "app/win_main.h"
#include "gl_required.h"
#include "platform/glfw_backend.h"
#include "platform/window_api.h"

namespace velmora {

class scriptedViewer : public meshApplication {
public:
    void update(float dt) override {
        meshApplication::update(dt);
        if (script) {
            auto run = std::move(script);
            script = nullptr;
            run(*this);
            platform::PostMessageA(frameWindow->hwnd, platform::WM_CLOSE, 0, 0);
        }
    }
    meshViewWindow* view() { return meshView(); }
    // The command as the menu sends it.
    void command(int id) {
        platform::SendMessageA(frameWindow->hwnd, platform::WM_COMMAND,
                               static_cast<platform::WPARAM>(id), 0);
    }

    // The frame window resized as a user would drag its border, its layout done.
    void resizeFrame(int width, int height) {
        platform::MoveWindow(frameWindow->hwnd, 0, 0, width, height, platform::TRUE);
    }

    std::function<void(scriptedViewer&)> script;
    // Stands in for the file reader when set (it runs on the load's worker thread).
    std::function<std::unique_ptr<velmora::meshModel>(const std::string&, velmora::loadReport*,
                                                      const velmora::loadOptions&)>
        reader;
    // Stands in for the one-ring curvature pass when set (on the pass's worker thread).
    std::function<void(velmora::meshModel&)> oneRingPass;

protected:
    void computeOneRing(velmora::meshModel& model) override {
        if (oneRingPass)
            oneRingPass(model);
        else
            meshApplication::computeOneRing(model);
    }
    std::unique_ptr<velmora::meshModel> readModelFile(
        const std::string& path, velmora::loadReport* report,
        const velmora::loadOptions& options) override {
        return reader ? reader(path, report, options)
                      : meshApplication::readModelFile(path, report, options);
    }
};

// Runs `script` inside the viewer; false (and the reason) when there is no display.
// RUN_VIEWER ends the test then (a skip, or a failure where GL tests are required).
inline bool runViewer(const std::function<void(scriptedViewer&)>& script, std::string* why) {
    auto backend = openDisplayWithRetries([&] { return platform::GlfwBackend::open(why); });
    if (!backend) {
        return false;
    }
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(VELMORA_SOURCE_DIR);
    platform::resetWindowSystem();
    {
        scriptedViewer app;
        app.script = script;
        EXPECT_EQ(WinMain(platform::currentModule(), nullptr, "", platform::SW_SHOWDEFAULT), 0);
        EXPECT_FALSE(app.script) << "the script did not run";
        platform::destroyAllWindows();
    }
    platform::resetWindowSystem();
    std::filesystem::current_path(previous);
    return true;
}

#define RUN_VIEWER(script)               \
    do {                                 \
        std::string why;                 \
        if (!runViewer(script, &why)) {  \
            VELMORA_GL_UNAVAILABLE(why); \
        }                                \
    } while (false)

}  // namespace velmora
