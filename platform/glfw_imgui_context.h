// What the GLFW backend's files share about each native window: its Dear ImGui context, the
// keys and characters queued for that context's frames, and whether a modal session withholds
// native input from the windows. Internal to the backend.
#pragma once

#include "platform/input_queue.h"

struct GLFWwindow;
struct ImGuiContext;

namespace platform {

// Makes a context current for a scope and restores the previous one; null keeps the current.
struct ImGuiScope {
    explicit ImGuiScope(ImGuiContext* c);
    ~ImGuiScope();
    ImGuiScope(const ImGuiScope&) = delete;
    ImGuiScope& operator=(const ImGuiScope&) = delete;
    ImGuiContext* previous;
};

// Creates an ImGui context for `w` with its GLFW and OpenGL 3 backends (the GL context of `w`
// must be current), leaves it current and registers it as the window's context.
ImGuiContext* attachImGui(GLFWwindow* w);
// Shuts down the backends of the window's context (current) and destroys it; the window's
// queued input goes too. The current ImGui context is left unset.
void detachImGui(GLFWwindow* w, ImGuiContext* imgui);
ImGuiContext* imguiOf(GLFWwindow* w);

// Native input is withheld from the windows while a modal session runs.
bool inputBlocked();
void enterModal();
void leaveModal();

// Queues a key or character for the next ImGui frames of `w`.
void queueInput(GLFWwindow* w, const QueuedInput& event);
// Waits for events, but not while queued keys still wait for frames to see them.
void waitForEvents(double seconds);

// The level of the current ImGui context's pop-up stack from which every open pop-up up to the
// top is an ordinary one (a menu, a combo box's list), which Escape closes; -1 when there is
// none or the top one is a modal box, whose own Escape handling decides.
int escapableLevel();

// Starts an ImGui frame of `w` (its context current): this frame's share of the queued keys
// and characters goes in first. Escape with a menu or combo list open closes it and goes no
// further, however the pop-up was opened.
void newImGuiFrame(GLFWwindow* w);

}  // namespace platform
