#include "platform/glfw_imgui_context.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <thread>

namespace platform {

namespace {

std::map<GLFWwindow*, ImGuiContext*>& imguiContexts() {
    static std::map<GLFWwindow*, ImGuiContext*> m;
    return m;
}

int& modalDepth() {
    static int depth = 0;
    return depth;
}

// Keys and characters on their way to each window's ImGui context (input_queue.h).
std::map<GLFWwindow*, InputQueue>& inputQueues() {
    static std::map<GLFWwindow*, InputQueue> m;
    return m;
}

bool inputWaiting() {
    return std::any_of(inputQueues().begin(), inputQueues().end(),
                       [](const auto& q) { return !q.second.empty(); });
}

// A delay in every frame, which only tests set, to show that no key is lost however slow the
// frames are.
std::chrono::milliseconds testFrameDelay() {
    static const std::chrono::milliseconds delay = [] {
        const char* text = std::getenv("VELMORA_TEST_FRAME_DELAY_MS");
        const long ms = text != nullptr ? std::strtol(text, nullptr, 10) : 0;
        return std::chrono::milliseconds(std::clamp(ms, 0L, 2000L));
    }();
    return delay;
}

// Tests that drive the viewer from outside wait for frames, not for a time: with
// VELMORA_TEST_FRAME_FILE set (only tests set it), every frame that takes input writes the
// number of such frames so far into that file.
void countTestFrame() {
    static const int fd = [] {
        const char* path = std::getenv("VELMORA_TEST_FRAME_FILE");
        return path != nullptr ? ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600) : -1;
    }();
    static unsigned long frames = 0;
    if (fd < 0) {
        return;
    }
    char text[24];
    const int length = std::snprintf(text, sizeof text, "%020lu", ++frames);
    // Fixed width, one write at the start: a reader never sees a shorter, older number.
    [[maybe_unused]] const ssize_t written =
        ::pwrite(fd, text, static_cast<std::size_t>(length), 0);
}

// Hands this frame's share of the queued input of `w` to ImGui; returns the pop-up level an
// Escape closes to, or -1.
int feedQueuedInput(GLFWwindow* w) {
    int closeTo = -1;
    auto queue = inputQueues().find(w);
    if (queue == inputQueues().end()) {
        return closeTo;
    }
    for (const QueuedInput& e : queue->second.takeFrame()) {
        if (e.what == QueuedInput::kind::character) {
            ImGui_ImplGlfw_CharCallback(w, e.codePoint);
            continue;
        }
        if (e.key == GLFW_KEY_ESCAPE && e.down && !e.repeat) {
            const int level = escapableLevel();
            if (level >= 0) {
                closeTo = closeTo < 0 ? level : std::min(closeTo, level);
                continue;
            }
        }
        ImGui_ImplGlfw_KeyCallback(w, e.key, e.scancode, e.action, e.mods);
    }
    return closeTo;
}

}  // namespace

ImGuiScope::ImGuiScope(ImGuiContext* c) : previous(ImGui::GetCurrentContext()) {
    if (c != nullptr) {
        ImGui::SetCurrentContext(c);
    }
}

ImGuiScope::~ImGuiScope() {
    ImGui::SetCurrentContext(previous);
}

ImGuiContext* attachImGui(GLFWwindow* w) {
    ImGuiContext* imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui);
    ImGui::GetIO().IniFilename = nullptr;  // the program writes no files
    ImGui::GetIO().LogFilename = nullptr;
    ImGui_ImplGlfw_InitForOpenGL(w, false);
    ImGui_ImplOpenGL3_Init("#version 130");
    imguiContexts()[w] = imgui;
    return imgui;
}

void detachImGui(GLFWwindow* w, ImGuiContext* imgui) {
    ImGui::SetCurrentContext(imgui);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext(imgui);
    imguiContexts().erase(w);
    inputQueues().erase(w);
}

ImGuiContext* imguiOf(GLFWwindow* w) {
    auto it = imguiContexts().find(w);
    return it == imguiContexts().end() ? nullptr : it->second;
}

bool inputBlocked() {
    return modalDepth() > 0;
}

void enterModal() {
    ++modalDepth();
}

void leaveModal() {
    --modalDepth();
}

void queueInput(GLFWwindow* w, const QueuedInput& event) {
    inputQueues()[w].push(event);
}

void waitForEvents(double seconds) {
    if (inputWaiting()) {
        glfwPollEvents();
    } else {
        glfwWaitEventsTimeout(seconds);
    }
}

int escapableLevel() {
    const ImGuiContext& g = *ImGui::GetCurrentContext();
    int level = g.OpenPopupStack.Size;
    while (level > 0) {
        const ImGuiWindow* w = g.OpenPopupStack[level - 1].Window;
        if (w != nullptr && (w->Flags & ImGuiWindowFlags_Modal) != 0) {
            break;
        }
        --level;
    }
    return level == g.OpenPopupStack.Size ? -1 : level;
}

void newImGuiFrame(GLFWwindow* w) {
    if (testFrameDelay().count() > 0) {
        std::this_thread::sleep_for(testFrameDelay());
    }
    countTestFrame();
    const int closeTo = feedQueuedInput(w);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    if (closeTo >= 0 && closeTo < ImGui::GetCurrentContext()->OpenPopupStack.Size) {
        ImGui::ClosePopupToLevel(closeTo, true);
    }
}

}  // namespace platform
