#include "platform/glfw_backend.h"

// clang-format off
#include <GL/glew.h>
#include <GLFW/glfw3.h>
// clang-format on
#include <backends/imgui_impl_glfw.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "gl_count/gl_object_count.h"
#include "platform/external_file_dialog.h"
#include "platform/file_drop.h"
#include "platform/imgui_dialog.h"
#include "platform/imgui_file_browser.h"
#include "platform/input_queue.h"
#include "platform/menu_bar.h"
#include "platform/native_input.h"
#include "platform/overlay_panel.h"
#include "platform/window_api.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

std::string& lastGlfwError() {
    static std::string e;
    return e;
}

void onGlfwError(int, const char* description) {
    lastGlfwError() = description != nullptr ? description : "";
}

struct Format {
    int depth;
    int stencil;
};

// The framebuffer configurations on offer, from the richest down.
constexpr std::array<Format, 4> kFormats{{{24, 8}, {24, 0}, {16, 0}, {0, 0}}};

unsigned modifiersOf(int mods) {
    unsigned m = 0;
    if ((mods & GLFW_MOD_SHIFT) != 0) {
        m |= kModShift;
    }
    if ((mods & GLFW_MOD_CONTROL) != 0) {
        m |= kModControl;
    }
    if ((mods & GLFW_MOD_ALT) != 0) {
        m |= kModAlt;
    }
    return m;
}

unsigned currentModifiers(GLFWwindow* w) {
    unsigned m = 0;
    if (glfwGetKey(w, GLFW_KEY_LEFT_SHIFT) == GLFW_PRESS ||
        glfwGetKey(w, GLFW_KEY_RIGHT_SHIFT) == GLFW_PRESS) {
        m |= kModShift;
    }
    if (glfwGetKey(w, GLFW_KEY_LEFT_CONTROL) == GLFW_PRESS ||
        glfwGetKey(w, GLFW_KEY_RIGHT_CONTROL) == GLFW_PRESS) {
        m |= kModControl;
    }
    return m;
}

HWND topOf(GLFWwindow* w) {
    return static_cast<HWND>(glfwGetWindowUserPointer(w));
}

// The ImGui context of a native window, made current for the duration of a callback.
struct ImGuiScope {
    explicit ImGuiScope(ImGuiContext* c) : previous(ImGui::GetCurrentContext()) {
        if (c != nullptr) {
            ImGui::SetCurrentContext(c);
        }
    }
    ~ImGuiScope() { ImGui::SetCurrentContext(previous); }
    ImGuiScope(const ImGuiScope&) = delete;
    ImGuiScope& operator=(const ImGuiScope&) = delete;
    ImGuiContext* previous;
};

ImGuiContext* imguiOf(GLFWwindow* w);

bool imguiWantsMouse(GLFWwindow* w) {
    ImGuiContext* c = imguiOf(w);
    if (c == nullptr) {
        return false;
    }
    ImGuiScope scope(c);
    return ImGui::GetIO().WantCaptureMouse;
}

// Native input is withheld from the windows while a modal box runs.
bool inputBlocked();

}  // namespace

namespace {
std::map<GLFWwindow*, ImGuiContext*>& imguiContexts() {
    static std::map<GLFWwindow*, ImGuiContext*> m;
    return m;
}
int& modalDepthRef() {
    static int depth = 0;
    return depth;
}
ImGuiContext* imguiOf(GLFWwindow* w) {
    auto it = imguiContexts().find(w);
    return it == imguiContexts().end() ? nullptr : it->second;
}
bool inputBlocked() {
    return modalDepthRef() > 0;
}

// Keys and characters on their way to each window's ImGui context (input_queue.h).
std::map<GLFWwindow*, inputQueue>& inputQueues() {
    static std::map<GLFWwindow*, inputQueue> m;
    return m;
}

bool inputWaiting() {
    return std::any_of(inputQueues().begin(), inputQueues().end(),
                       [](const auto& q) { return !q.second.empty(); });
}

// Waits for events, but not while queued keys still wait for frames to see them.
void waitForEvents(double seconds) {
    if (inputWaiting()) {
        glfwPollEvents();
    } else {
        glfwWaitEventsTimeout(seconds);
    }
}

// The level of the current ImGui context's pop-up stack from which every open pop-up up to the
// top is an ordinary one (a menu, a combo box's list), which Escape closes; -1 when there is
// none or the top one is a modal box, whose own Escape handling decides.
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

// Starts an ImGui frame of `w` (its context current): this frame's share of the queued keys
// and characters goes in first. Escape with a menu or combo list open closes it and goes no
// further, however the pop-up was opened.
void newImGuiFrame(GLFWwindow* w) {
    if (testFrameDelay().count() > 0) {
        std::this_thread::sleep_for(testFrameDelay());
    }
    int closeTo = -1;
    auto queue = inputQueues().find(w);
    if (queue != inputQueues().end()) {
        for (const queuedInput& e : queue->second.takeFrame()) {
            if (e.what == queuedInput::kind::character) {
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
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    if (closeTo >= 0 && closeTo < ImGui::GetCurrentContext()->OpenPopupStack.Size) {
        ImGui::ClosePopupToLevel(closeTo, true);
    }
}

void forgetInput(GLFWwindow* w) {
    inputQueues().erase(w);
}
}  // namespace

std::unique_ptr<GlfwBackend> GlfwBackend::open(std::string* error) {
    glfwSetErrorCallback(onGlfwError);
    if (glfwInit() != GLFW_TRUE) {
        if (error != nullptr) {
            *error = "cannot open a display (no X server or Wayland compositor";
            if (!lastGlfwError().empty()) {
                *error += ": " + lastGlfwError();
            }
            *error += ")";
        }
        return nullptr;
    }
    std::unique_ptr<GlfwBackend> b(new GlfwBackend());
    setBackend(b.get());
    return b;
}

GlfwBackend::~GlfwBackend() {
    while (!natives_.empty()) {
        destroyNative(natives_.begin()->first);
    }
    if (currentBackend() == this) {
        setBackend(nullptr);
    }
    glfwTerminate();
}

GlfwBackend::Native* GlfwBackend::nativeOf(HWND top) {
    auto it = natives_.find(top);
    return it == natives_.end() ? nullptr : &it->second;
}

bool GlfwBackend::createNative(HWND top, int width, int height, const std::string& title,
                               int format) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
    glfwWindowHint(GLFW_DOUBLEBUFFER, GLFW_TRUE);
    glfwWindowHint(GLFW_RED_BITS, 8);
    glfwWindowHint(GLFW_GREEN_BITS, 8);
    glfwWindowHint(GLFW_BLUE_BITS, 8);
    glfwWindowHint(GLFW_ALPHA_BITS, 8);
    const Format f = format >= 1 && format <= static_cast<int>(kFormats.size())
                         ? kFormats[static_cast<std::size_t>(format - 1)]
                         : Format{0, 0};
    glfwWindowHint(GLFW_DEPTH_BITS, f.depth);
    glfwWindowHint(GLFW_STENCIL_BITS, f.stencil);
    GLFWwindow* w =
        glfwCreateWindow(std::max(1, width), std::max(1, height), title.c_str(), nullptr, nullptr);
    if (w == nullptr) {
        return false;
    }
    glfwSetWindowUserPointer(w, top);
    GLFWwindow* previous = glfwGetCurrentContext();
    glfwMakeContextCurrent(w);
    ImGuiContext* previousImgui = ImGui::GetCurrentContext();
    ImGuiContext* imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui);
    ImGui::GetIO().IniFilename = nullptr;  // the program writes no files
    ImGui::GetIO().LogFilename = nullptr;
    ImGui_ImplGlfw_InitForOpenGL(w, false);
    ImGui_ImplOpenGL3_Init("#version 130");
    ImGui::SetCurrentContext(previousImgui);
    glfwMakeContextCurrent(previous);
    imguiContexts()[w] = imgui;
    natives_[top] = Native{w, imgui, top};
    installCallbacks(w);
    return true;
}

void GlfwBackend::destroyNative(HWND top) {
    Native* n = nativeOf(top);
    if (n == nullptr) {
        return;
    }
    GLFWwindow* previous = glfwGetCurrentContext();
    // The overlay's GL objects go while their context is current.
    glfwMakeContextCurrent(n->window);
    ImGuiContext* previousImgui = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(n->imgui);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext(n->imgui);
    ImGui::SetCurrentContext(previousImgui == n->imgui ? nullptr : previousImgui);
    if (n->sceneCopy != 0) {
        glDeleteTextures(1, &n->sceneCopy);
        countGlObjects(glObjectKind::texture, -1);
    }
    glfwMakeContextCurrent(previous == n->window ? nullptr : previous);
    imguiContexts().erase(n->window);
    forgetInput(n->window);
    glfwDestroyWindow(n->window);
    forgetMenuBar(top);
    forgetOverlayPanel(top);
    natives_.erase(top);
}

void GlfwBackend::showNative(HWND top, int command) {
    Native* n = nativeOf(top);
    if (n == nullptr) {
        return;
    }
    switch (command) {
        case SW_HIDE:
            glfwHideWindow(n->window);
            break;
        case SW_MINIMIZE:
            glfwShowWindow(n->window);
            glfwIconifyWindow(n->window);
            break;
        case SW_MAXIMIZE:
            glfwShowWindow(n->window);
            glfwMaximizeWindow(n->window);
            break;
        case SW_RESTORE:
            glfwShowWindow(n->window);
            glfwRestoreWindow(n->window);
            break;
        default:
            glfwShowWindow(n->window);
            break;
    }
}

void GlfwBackend::resizeNative(HWND top, int width, int height) {
    Native* n = nativeOf(top);
    if (n != nullptr && width > 0 && height > 0) {
        glfwSetWindowSize(n->window, width, height);
    }
}

void GlfwBackend::setNativeTitle(HWND top, const std::string& title) {
    Native* n = nativeOf(top);
    if (n != nullptr) {
        glfwSetWindowTitle(n->window, title.c_str());
    }
}

void GlfwBackend::pollEvents() {
    glfwPollEvents();
}

int GlfwBackend::choosePixelFormat(const PIXELFORMATDESCRIPTOR& request) {
    if ((request.dwFlags & PFD_SUPPORT_OPENGL) == 0 || request.iPixelType != PFD_TYPE_RGBA) {
        return 0;
    }
    // Closest offer: the smallest depth and stencil that meet the request, else the largest.
    int best = 0;
    int bestScore = 1 << 30;
    for (std::size_t i = 0; i < kFormats.size(); ++i) {
        const int depthShort = std::max(0, request.cDepthBits - kFormats[i].depth);
        const int stencilShort = std::max(0, request.cStencilBits - kFormats[i].stencil);
        const int depthExtra = std::max(0, kFormats[i].depth - request.cDepthBits);
        const int stencilExtra = std::max(0, kFormats[i].stencil - request.cStencilBits);
        const int score = (depthShort + stencilShort) * 1000 + depthExtra + stencilExtra;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

bool GlfwBackend::describePixelFormat(int format, PIXELFORMATDESCRIPTOR* out) {
    if (format < 1 || format > static_cast<int>(kFormats.size())) {
        return false;
    }
    PIXELFORMATDESCRIPTOR p;
    p.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    p.nVersion = 1;
    p.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    p.iPixelType = PFD_TYPE_RGBA;
    p.cColorBits = 32;
    p.cRedBits = p.cGreenBits = p.cBlueBits = p.cAlphaBits = 8;
    p.cDepthBits = static_cast<BYTE>(kFormats[static_cast<std::size_t>(format - 1)].depth);
    p.cStencilBits = static_cast<BYTE>(kFormats[static_cast<std::size_t>(format - 1)].stencil);
    *out = p;
    return true;
}

bool GlfwBackend::makeCurrent(HWND top) {
    if (top == nullptr) {
        glfwMakeContextCurrent(nullptr);
        return true;
    }
    Native* n = nativeOf(top);
    if (n == nullptr) {
        return false;
    }
    if (glfwGetCurrentContext() != n->window) {
        glfwMakeContextCurrent(n->window);
    }
    return true;
}

void GlfwBackend::copyScene(Native& n) {
    int fw = 0;
    int fh = 0;
    glfwGetFramebufferSize(n.window, &fw, &fh);
    if (fw <= 0 || fh <= 0) {
        return;
    }
    GLint previousTexture = 0;
    GLint previousRead = 0;
    GLint previousReadFramebuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previousReadFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glGetIntegerv(GL_READ_BUFFER, &previousRead);
    glReadBuffer(GL_BACK);
    if (n.sceneCopy == 0) {
        glGenTextures(1, &n.sceneCopy);
        countGlObjects(glObjectKind::texture, 1);
    }
    glBindTexture(GL_TEXTURE_2D, n.sceneCopy);
    if (fw != n.sceneWidth || fh != n.sceneHeight) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, 0, 0, fw, fh, 0);
        n.sceneWidth = fw;
        n.sceneHeight = fh;
    } else {
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, fw, fh);
    }
    glReadBuffer(static_cast<GLenum>(previousRead));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previousReadFramebuffer));
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
}

void GlfwBackend::beginOverlay(Native& n) {
    ImGui::SetCurrentContext(n.imgui);
    newImGuiFrame(n.window);
    const WindowRecord* w = findWindow(n.top);
    if (w != nullptr && w->hasMenu) {
        drawMenuBar(n.top);
    }
    drawOverlayExtras(n.top);
}

void GlfwBackend::endOverlay(Native& n) {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(n.window);
}

void GlfwBackend::swapBuffers(HWND top) {
    Native* n = nativeOf(top);
    if (n == nullptr) {
        return;
    }
    ImGuiScope scope(n->imgui);
    GLFWwindow* previous = glfwGetCurrentContext();
    if (previous != n->window) {
        glfwMakeContextCurrent(n->window);
    }
    // Modal boxes are opened from the menus: while ImGui has the input, the scene (without the
    // overlay) is kept so that a box can show it behind itself. The front buffer cannot be
    // read back on every system.
    if (ImGui::GetIO().WantCaptureMouse || ImGui::GetIO().WantCaptureKeyboard) {
        copyScene(*n);
    }
    beginOverlay(*n);
    endOverlay(*n);
    if (previous != n->window) {
        glfwMakeContextCurrent(previous);
    }
}

int GlfwBackend::loadGLEntryPoints() {
    return static_cast<int>(glewInit());
}

bool GlfwBackend::runModalBox(Native& n, const std::string& text, const std::string& caption,
                              bool standalone) {
    ImGuiScope scope(n.imgui);
    GLFWwindow* previous = glfwGetCurrentContext();
    glfwMakeContextCurrent(n.window);
    glfwShowWindow(n.window);
    ++modalDepthRef();
    const std::string id = caption + "##box";
    bool done = false;
    int frames = 0;
    while (!done) {
        glfwPollEvents();
        if (glfwWindowShouldClose(n.window) == GLFW_TRUE) {
            glfwSetWindowShouldClose(n.window, GLFW_FALSE);
            done = true;
        }
        int fw = 0;
        int fh = 0;
        glfwGetFramebufferSize(n.window, &fw, &fh);
        glViewport(0, 0, fw, fh);
        glClearColor(0.25F, 0.25F, 0.25F, 1.0F);
        glClear(GL_COLOR_BUFFER_BIT);
        newImGuiFrame(n.window);
        if (!standalone) {
            const WindowRecord* w = findWindow(n.top);
            if (w != nullptr && w->hasMenu) {
                drawMenuBar(n.top);
            }
        }
        if (frames++ == 0) {
            ImGui::OpenPopup(id.c_str());
        }
        const ImVec2 centre = ImGui::GetMainViewport()->GetCenter();
        ImGui::SetNextWindowPos(centre, ImGuiCond_Always, ImVec2(0.5F, 0.5F));
        if (ImGui::BeginPopupModal(id.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
            ImGui::TextUnformatted(text.c_str());
            ImGui::Separator();
            if (ImGui::Button("OK", ImVec2(120, 0)) ||
                ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Enter)) ||
                ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
                ImGui::CloseCurrentPopup();
                done = true;
            }
            ImGui::EndPopup();
        }
        ImGui::Render();
        ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        glfwSwapBuffers(n.window);
    }
    --modalDepthRef();
    glfwMakeContextCurrent(previous);
    return true;
}

int GlfwBackend::messageBox(HWND ownerTop, const std::string& text, const std::string& caption,
                            UINT) {
    Native* owner = nativeOf(ownerTop);
    if (owner != nullptr) {
        runModalBox(*owner, text, caption, false);
        return IDOK;
    }
    // No window to be modal in: a small window of its own.
    const HWND boxHandle = nullptr;
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
    const int width = std::clamp(static_cast<int>(text.size()) * 8 + 60, 240, 720);
    GLFWwindow* w = glfwCreateWindow(width, 110, caption.c_str(), nullptr, nullptr);
    if (w == nullptr) {
        return IDOK;
    }
    GLFWwindow* previous = glfwGetCurrentContext();
    glfwMakeContextCurrent(w);
    ImGuiContext* previousImgui = ImGui::GetCurrentContext();
    ImGuiContext* imgui = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui);
    ImGui::GetIO().IniFilename = nullptr;
    ImGui_ImplGlfw_InitForOpenGL(w, false);
    ImGui_ImplOpenGL3_Init("#version 130");
    imguiContexts()[w] = imgui;
    installCallbacks(w);
    Native box{w, imgui, boxHandle};
    runModalBox(box, text, caption, true);
    glfwMakeContextCurrent(w);
    ImGui::SetCurrentContext(imgui);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext(imgui);
    ImGui::SetCurrentContext(previousImgui);
    imguiContexts().erase(w);
    forgetInput(w);
    glfwDestroyWindow(w);
    glfwMakeContextCurrent(previous);
    return IDOK;
}

void GlfwBackend::setNativeIcon(HWND top, const std::vector<IconImage>& images) {
    Native* n = nativeOf(top);
    if (n == nullptr || images.empty()) {
        return;
    }
    std::vector<GLFWimage> list;
    for (const IconImage& i : images) {
        // GLFW copies the pixels before returning; it never writes them.
        list.push_back(GLFWimage{i.size, i.size, const_cast<unsigned char*>(i.rgba.data())});
    }
    glfwSetWindowIcon(n->window, static_cast<int>(list.size()), list.data());
}

struct GlfwBackend::Modal {
    Native native;
    bool ownWindow = false;
    GLFWwindow* previousContext = nullptr;
    ImGuiContext* previousImgui = nullptr;
    GLuint background = 0;
    int backgroundWidth = 0;
    int backgroundHeight = 0;
    std::vector<GLuint> textures;
    DialogDrawState dialog;
    GLint viewport[4] = {0, 0, 0, 0};
    GLfloat clearColour[4] = {0, 0, 0, 0};
};

namespace {

GLuint textureOf(const IconImage& image) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint t = 0;
    glGenTextures(1, &t);
    countGlObjects(glObjectKind::texture, 1);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.size, image.size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return t;
}

ImTextureID imguiTexture(GLuint t) {
    return reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(t));
}

}  // namespace

GlfwBackend::Modal* GlfwBackend::openModal(HWND ownerTop, int width, int height,
                                           const std::string& title, bool keepBackground) {
    auto m = std::make_unique<Modal>();
    m->previousContext = glfwGetCurrentContext();
    m->previousImgui = ImGui::GetCurrentContext();
    Native* owner = nativeOf(ownerTop);
    if (owner != nullptr) {
        m->native = *owner;
    } else {
        // No window to be modal in: a small window of its own.
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_RESIZABLE, GLFW_FALSE);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
        glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_COMPAT_PROFILE);
        GLFWwindow* w = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
        if (w == nullptr) {
            return nullptr;
        }
        glfwMakeContextCurrent(w);
        ImGuiContext* imgui = ImGui::CreateContext();
        ImGui::SetCurrentContext(imgui);
        ImGui::GetIO().IniFilename = nullptr;
        ImGui::GetIO().LogFilename = nullptr;
        ImGui_ImplGlfw_InitForOpenGL(w, false);
        ImGui_ImplOpenGL3_Init("#version 130");
        imguiContexts()[w] = imgui;
        installCallbacks(w);
        m->native = Native{w, imgui, nullptr};
        m->ownWindow = true;
        keepBackground = false;
    }
    glfwMakeContextCurrent(m->native.window);
    ImGui::SetCurrentContext(m->native.imgui);
    glfwShowWindow(m->native.window);
    glGetIntegerv(GL_VIEWPORT, m->viewport);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, m->clearColour);
    if (keepBackground && m->native.sceneCopy != 0) {
        // The scene as last drawn stays behind the box: the main loop draws nothing meanwhile.
        int fw = 0;
        int fh = 0;
        glfwGetFramebufferSize(m->native.window, &fw, &fh);
        if (fw == m->native.sceneWidth && fh == m->native.sceneHeight) {
            m->background = m->native.sceneCopy;
            m->backgroundWidth = fw;
            m->backgroundHeight = fh;
        }
    }
    ++modalDepthRef();
    modals_.push_back(std::move(m));
    return modals_.back().get();
}

void GlfwBackend::modalFrame(Modal& m, const std::function<void()>& content) {
    int fw = 0;
    int fh = 0;
    glfwGetFramebufferSize(m.native.window, &fw, &fh);
    glViewport(0, 0, fw, fh);
    glClearColor(0.25F, 0.25F, 0.25F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    newImGuiFrame(m.native.window);
    if (m.background != 0) {
        // GL rows run bottom-up: the texture is drawn flipped.
        ImGui::GetBackgroundDrawList()->AddImage(
            imguiTexture(m.background), ImVec2(0, 0),
            ImVec2(static_cast<float>(m.backgroundWidth), static_cast<float>(m.backgroundHeight)),
            ImVec2(0, 1), ImVec2(1, 0));
    }
    const WindowRecord* owner = m.ownWindow ? nullptr : findWindow(m.native.top);
    if (owner != nullptr && owner->hasMenu) {
        // The menu stays in view but cannot be used until the box is closed.
        ImGui::BeginDisabled();
        drawMenuBar(m.native.top);
        ImGui::EndDisabled();
    }
    if (content) {
        content();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    glfwSwapBuffers(m.native.window);
}

void GlfwBackend::closeModal() {
    if (modals_.empty()) {
        return;
    }
    std::unique_ptr<Modal> m = std::move(modals_.back());
    modals_.pop_back();
    glfwMakeContextCurrent(m->native.window);
    if (!m->textures.empty()) {
        glDeleteTextures(static_cast<GLsizei>(m->textures.size()), m->textures.data());
        countGlObjects(glObjectKind::texture, -static_cast<std::int64_t>(m->textures.size()));
    }
    glViewport(m->viewport[0], m->viewport[1], m->viewport[2], m->viewport[3]);
    glClearColor(m->clearColour[0], m->clearColour[1], m->clearColour[2], m->clearColour[3]);
    --modalDepthRef();
    if (m->ownWindow) {
        ImGui::SetCurrentContext(m->native.imgui);
        ImGui_ImplOpenGL3_Shutdown();
        ImGui_ImplGlfw_Shutdown();
        ImGui::DestroyContext(m->native.imgui);
        imguiContexts().erase(m->native.window);
        forgetInput(m->native.window);
        glfwDestroyWindow(m->native.window);
    }
    ImGui::SetCurrentContext(m->previousImgui);
    glfwMakeContextCurrent(m->previousContext);
}

bool GlfwBackend::beginDialog(HWND ownerTop, const DialogTemplate& dialog) {
    // A window of its own is sized for the box at the default font's dialog units.
    Modal* m =
        openModal(ownerTop, dialog.cx * 7 / 4 + 40, dialog.cy * 13 / 8 + 60, dialog.caption, true);
    if (m == nullptr) {
        return false;
    }
    for (const DialogControl& c : dialog.controls) {
        if (c.kind != DialogControl::Kind::icon || m->dialog.icons.count(c.iconId) != 0) {
            continue;
        }
        const IconImage* image =
            iconImageForSize(LoadIconA(nullptr, MAKEINTRESOURCEA(c.iconId)), m->dialog.iconPixels);
        if (image != nullptr) {
            const GLuint t = textureOf(*image);
            m->textures.push_back(t);
            m->dialog.icons[c.iconId] = imguiTexture(t);
        }
    }
    return true;
}

int GlfwBackend::dialogFrame(HWND, const DialogTemplate& dialog) {
    if (modals_.empty()) {
        return IDCANCEL;
    }
    Modal& m = *modals_.back();
    // Nothing animates behind a modal box: wait for input rather than spin.
    waitForEvents(1.0 / 60.0);
    int command = 0;
    if (glfwWindowShouldClose(m.native.window) == GLFW_TRUE) {
        // The window's close box while a box is up closes the box, as its Cancel would.
        glfwSetWindowShouldClose(m.native.window, GLFW_FALSE);
        command = IDCANCEL;
    }
    modalFrame(m, [&] {
        const int pressed = drawDialogTemplate(dialog, m.dialog);
        if (command == 0) {
            command = pressed;
        }
    });
    return command;
}

void GlfwBackend::endDialog(HWND) {
    closeModal();
}

bool GlfwBackend::beginProgress(HWND top, const std::function<void()>& scene) {
    Native* n = nativeOf(top);
    if (n == nullptr) {
        return false;
    }
    {
        // The frame as it stands is the picture behind the progress: drawing the scene again
        // for every progress frame could take longer than the frame itself.
        ImGuiScope scope(n->imgui);
        GLFWwindow* previous = glfwGetCurrentContext();
        glfwMakeContextCurrent(n->window);
        if (scene) {
            scene();
        }
        copyScene(*n);
        glfwMakeContextCurrent(previous);
    }
    return openModal(top, 0, 0, "", true) != nullptr;
}

int GlfwBackend::progressFrame(HWND, const std::function<void()>& content) {
    if (modals_.empty()) {
        return 0;
    }
    Modal& m = *modals_.back();
    glfwPollEvents();
    int answer = 0;
    if (glfwWindowShouldClose(m.native.window) == GLFW_TRUE) {
        glfwSetWindowShouldClose(m.native.window, GLFW_FALSE);
        answer = IDCLOSE;
    }
    modalFrame(m, [&] {
        if (answer == 0 && ImGui::IsKeyPressed(ImGui::GetKeyIndex(ImGuiKey_Escape))) {
            answer = IDCANCEL;
        }
        if (content) {
            content();
        }
    });
    return answer;
}

void GlfwBackend::endProgress(HWND) {
    closeModal();
}

OpenFileAnswer GlfwBackend::openFileDialog(const OpenFileRequest& request) {
    // The dialog has no owner in the tool; it belongs over the program's window anyway.
    HWND host = natives_.count(request.ownerTop) != 0 ? request.ownerTop : nullptr;
    if (host == nullptr && !natives_.empty()) {
        host = natives_.begin()->first;
    }
    const char* searchPath = std::getenv("PATH");
    const std::optional<ExternalDialogProgram> program =
        findExternalDialogProgram(searchPath != nullptr ? searchPath : "");
    if (program) {
        Modal* m = host != nullptr ? openModal(host, 0, 0, "", true) : nullptr;
        const OpenFileAnswer answer = runExternalDialog(*program, request, [&] {
            glfwPollEvents();
            if (m != nullptr) {
                glfwSetWindowShouldClose(m->native.window, GLFW_FALSE);
                modalFrame(*m, {});
            }
        });
        if (m != nullptr) {
            closeModal();
        }
        // A program that could not run its dialog leaves the choice to the in-app browser.
        if (answer.outcome != OpenFileOutcome::failed) {
            return answer;
        }
    }
    Modal* m = openModal(host, 640, 440, request.title.empty() ? "Open" : request.title, true);
    if (m == nullptr) {
        return OpenFileAnswer{OpenFileOutcome::failed, {}};
    }
    ImGuiFileBrowser browser(request);
    std::optional<OpenFileAnswer> answer;
    while (!answer) {
        waitForEvents(1.0 / 60.0);
        if (glfwWindowShouldClose(m->native.window) == GLFW_TRUE) {
            glfwSetWindowShouldClose(m->native.window, GLFW_FALSE);
            answer = OpenFileAnswer{OpenFileOutcome::cancelled, {}};
        }
        modalFrame(*m, [&] {
            std::optional<OpenFileAnswer> a = browser.draw();
            if (a && !answer) {
                answer = std::move(a);
            }
        });
    }
    closeModal();
    return *answer;
}

void GlfwBackend::installCallbacks(GLFWwindow* window) {
    glfwSetDropCallback(window, [](GLFWwindow* w, int count, const char** paths) {
        if (inputBlocked() || topOf(w) == nullptr || count <= 0) {
            return;
        }
        nativeDrop(topOf(w), std::vector<std::string>(paths, paths + count));
    });
    glfwSetWindowSizeCallback(window, [](GLFWwindow* w, int width, int height) {
        nativeResize(topOf(w), width, height);
    });
    glfwSetWindowIconifyCallback(
        window, [](GLFWwindow* w, int iconified) { nativeIconify(topOf(w), iconified != 0); });
    glfwSetWindowMaximizeCallback(
        window, [](GLFWwindow* w, int maximized) { nativeMaximize(topOf(w), maximized != 0); });
    glfwSetWindowPosCallback(window,
                             [](GLFWwindow* w, int x, int y) { nativeMove(topOf(w), x, y); });
    glfwSetWindowRefreshCallback(window, [](GLFWwindow* w) { nativeExpose(topOf(w)); });
    glfwSetWindowCloseCallback(window, [](GLFWwindow* w) {
        if (inputBlocked() || topOf(w) == nullptr) {
            return;  // a modal box handles its own close request
        }
        // Whether to close is the window procedure's decision (WM_CLOSE).
        glfwSetWindowShouldClose(w, GLFW_FALSE);
        nativeClose(topOf(w));
    });
    glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
        if (inputBlocked() || imguiWantsMouse(w)) {
            return;
        }
        nativeMouseMove(topOf(w), x, y, currentModifiers(w));
    });
    glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int mods) {
        {
            ImGuiScope scope(imguiOf(w));
            if (imguiOf(w) != nullptr) {
                ImGui_ImplGlfw_MouseButtonCallback(w, button, action, mods);
            }
        }
        menuBarOtherInput(topOf(w));
        // A release always reaches the windows, so a drag never sticks on the menu strip.
        if (inputBlocked() || (action == GLFW_PRESS && imguiWantsMouse(w))) {
            return;
        }
        MouseButton b = MouseButton::left;
        switch (button) {
            case GLFW_MOUSE_BUTTON_LEFT:
                b = MouseButton::left;
                break;
            case GLFW_MOUSE_BUTTON_RIGHT:
                b = MouseButton::right;
                break;
            case GLFW_MOUSE_BUTTON_MIDDLE:
                b = MouseButton::middle;
                break;
            case GLFW_MOUSE_BUTTON_4:
                b = MouseButton::x1;
                break;
            case GLFW_MOUSE_BUTTON_5:
                b = MouseButton::x2;
                break;
            default:
                return;
        }
        double x = 0;
        double y = 0;
        glfwGetCursorPos(w, &x, &y);
        nativeMouseButton(topOf(w), b, action == GLFW_PRESS, x, y, modifiersOf(mods));
    });
    glfwSetScrollCallback(window, [](GLFWwindow* w, double dx, double dy) {
        {
            ImGuiScope scope(imguiOf(w));
            if (imguiOf(w) != nullptr) {
                ImGui_ImplGlfw_ScrollCallback(w, dx, dy);
            }
        }
        if (inputBlocked() || imguiWantsMouse(w)) {
            return;
        }
        double x = 0;
        double y = 0;
        glfwGetCursorPos(w, &x, &y);
        nativeScroll(topOf(w), dx, dy, x, y, currentModifiers(w));
    });
    glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int scancode, int action, int mods) {
        // ImGui sees keys only at its frames: they wait in the queue for one each.
        bool popupOpen = false;
        if (imguiOf(w) != nullptr) {
            queuedInput e;
            e.key = key;
            e.scancode = scancode;
            e.down = action != GLFW_RELEASE;
            e.repeat = action == GLFW_REPEAT;
            e.action = action;
            e.mods = mods;
            inputQueues()[w].push(e);
            ImGuiScope scope(imguiOf(w));
            popupOpen = escapableLevel() >= 0;
        }
        if (inputBlocked()) {
            return;
        }
        const unsigned vk = virtualKeyFromGlfw(key);
        if (vk == 0) {
            return;
        }
        // A release always reaches the window too, so that no key sticks there.
        if (menuBarKey(topOf(w), vk, action != GLFW_RELEASE, modifiersOf(mods)) &&
            action != GLFW_RELEASE) {
            return;
        }
        if (key == GLFW_KEY_ESCAPE && action != GLFW_RELEASE && popupOpen) {
            return;  // it closes the open menu or list, nothing else
        }
        nativeKey(topOf(w), vk, scancode, action != GLFW_RELEASE, action == GLFW_REPEAT,
                  modifiersOf(mods));
    });
    glfwSetCharCallback(window, [](GLFWwindow* w, unsigned int codePoint) {
        if (imguiOf(w) != nullptr) {
            queuedInput e;
            e.what = queuedInput::kind::character;
            e.codePoint = codePoint;
            inputQueues()[w].push(e);
        }
        if (!inputBlocked()) {
            nativeChar(topOf(w), codePoint);
        }
    });
}

unsigned virtualKeyFromGlfw(int key) {
    if (key >= GLFW_KEY_A && key <= GLFW_KEY_Z) {
        return static_cast<unsigned>('A' + (key - GLFW_KEY_A));
    }
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) {
        return static_cast<unsigned>('0' + (key - GLFW_KEY_0));
    }
    if (key >= GLFW_KEY_F1 && key <= GLFW_KEY_F24) {
        return static_cast<unsigned>(0x70 + (key - GLFW_KEY_F1));
    }
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) {
        return static_cast<unsigned>(0x60 + (key - GLFW_KEY_KP_0));
    }
    switch (key) {
        case GLFW_KEY_SPACE:
            return 0x20;
        case GLFW_KEY_APOSTROPHE:
            return 0xDE;
        case GLFW_KEY_COMMA:
            return 0xBC;
        case GLFW_KEY_MINUS:
            return 0xBD;
        case GLFW_KEY_PERIOD:
            return 0xBE;
        case GLFW_KEY_SLASH:
            return 0xBF;
        case GLFW_KEY_SEMICOLON:
            return 0xBA;
        case GLFW_KEY_EQUAL:
            return 0xBB;
        case GLFW_KEY_LEFT_BRACKET:
            return 0xDB;
        case GLFW_KEY_BACKSLASH:
            return 0xDC;
        case GLFW_KEY_RIGHT_BRACKET:
            return 0xDD;
        case GLFW_KEY_GRAVE_ACCENT:
            return 0xC0;
        case GLFW_KEY_ESCAPE:
            return 0x1B;
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return 0x0D;
        case GLFW_KEY_TAB:
            return 0x09;
        case GLFW_KEY_BACKSPACE:
            return 0x08;
        case GLFW_KEY_INSERT:
            return 0x2D;
        case GLFW_KEY_DELETE:
            return 0x2E;
        case GLFW_KEY_RIGHT:
            return 0x27;
        case GLFW_KEY_LEFT:
            return 0x25;
        case GLFW_KEY_DOWN:
            return 0x28;
        case GLFW_KEY_UP:
            return 0x26;
        case GLFW_KEY_PAGE_UP:
            return 0x21;
        case GLFW_KEY_PAGE_DOWN:
            return 0x22;
        case GLFW_KEY_HOME:
            return 0x24;
        case GLFW_KEY_END:
            return 0x23;
        case GLFW_KEY_CAPS_LOCK:
            return 0x14;
        case GLFW_KEY_SCROLL_LOCK:
            return 0x91;
        case GLFW_KEY_NUM_LOCK:
            return 0x90;
        case GLFW_KEY_PRINT_SCREEN:
            return 0x2C;
        case GLFW_KEY_PAUSE:
            return 0x13;
        case GLFW_KEY_KP_DECIMAL:
            return 0x6E;
        case GLFW_KEY_KP_DIVIDE:
            return 0x6F;
        case GLFW_KEY_KP_MULTIPLY:
            return 0x6A;
        case GLFW_KEY_KP_SUBTRACT:
            return 0x6D;
        case GLFW_KEY_KP_ADD:
            return 0x6B;
        case GLFW_KEY_LEFT_SHIFT:
        case GLFW_KEY_RIGHT_SHIFT:
            return 0x10;
        case GLFW_KEY_LEFT_CONTROL:
        case GLFW_KEY_RIGHT_CONTROL:
            return 0x11;
        case GLFW_KEY_LEFT_ALT:
        case GLFW_KEY_RIGHT_ALT:
            return 0x12;
        case GLFW_KEY_LEFT_SUPER:
            return 0x5B;
        case GLFW_KEY_RIGHT_SUPER:
            return 0x5C;
        case GLFW_KEY_MENU:
            return 0x5D;
        default:
            return 0;
    }
}

}  // namespace platform
