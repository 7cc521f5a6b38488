#include "render/offscreen_context.h"

#include <GL/glew.h>
// glew.h first: it replaces gl.h, which EGL's headers would otherwise pull in.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include "render/read_pixels.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

namespace velmora {

namespace {

std::string eglErrorText(const std::string& what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return what + " (EGL error " + code + ")";
}

bool hasExtension(const char* list, const char* name) {
    if (list == nullptr)
        return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)) != nullptr; p += n) {
        const bool startOk = p == list || p[-1] == ' ';
        if (startOk && (p[n] == ' ' || p[n] == '\0'))
            return true;
    }
    return false;
}

std::string tooLarge(int width, int height, int maxWidth, int maxHeight) {
    return "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels is larger than this renderer draws (at most " + std::to_string(maxWidth) +
           " x " + std::to_string(maxHeight) + ")";
}

// Opens and initialises the surfaceless platform's display with desktop OpenGL bound; an
// error message when it cannot. `display` is set once it is initialised (and then needs
// terminating), even if binding the API fails after.
std::string openDisplay(EGLDisplay& display) {
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
        return "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return "EGL cannot open a platform display (no eglGetPlatformDisplayEXT)";
    EGLDisplay opened =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (opened == EGL_NO_DISPLAY)
        return eglErrorText("no EGL surfaceless display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(opened, &major, &minor))
        return eglErrorText("EGL cannot be initialised");
    display = opened;
    if (!eglBindAPI(EGL_OPENGL_API))
        return eglErrorText("EGL offers no desktop OpenGL");
    return {};
}

// The viewer's window gets 24 / 8 for its depth 32 / stencil 32 request; EGL finds no config
// for the request itself, so ask for what the window really has.
std::string chooseConfig(EGLDisplay display, EGLConfig& config) {
    const EGLint attributes[] = {EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_ALPHA_SIZE,
                                 8,
                                 EGL_DEPTH_SIZE,
                                 24,
                                 EGL_STENCIL_SIZE,
                                 8,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_SURFACE_TYPE,
                                 EGL_PBUFFER_BIT,
                                 EGL_NONE};
    EGLint configs = 0;
    if (!eglChooseConfig(display, attributes, &config, 1, &configs) || configs < 1)
        return eglErrorText(
            "EGL has no OpenGL pbuffer configuration with 8-bit colour, 24-bit depth and 8-bit "
            "stencil");
    return {};
}

// The largest pbuffer the config allows, {0, 0} when EGL does not say.
std::pair<int, int> pbufferLimits(EGLDisplay display, EGLConfig config) {
    EGLint maxWidth = 0, maxHeight = 0;
    if (!eglGetConfigAttrib(display, config, EGL_MAX_PBUFFER_WIDTH, &maxWidth) ||
        !eglGetConfigAttrib(display, config, EGL_MAX_PBUFFER_HEIGHT, &maxHeight))
        return {0, 0};
    return {maxWidth, maxHeight};
}

EGLContext createGl33Context(EGLDisplay display, EGLConfig config) {
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                 EGL_NONE};
    return eglCreateContext(display, config, EGL_NO_CONTEXT, attributes);
}

// Loads the GL entry points into the current context; an error message when it cannot.
std::string loadGlEntryPoints() {
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    // Debian's GLEW is built for GLX: with no X display it reports GLEW_ERROR_NO_GLX_DISPLAY
    // after it has loaded every GL entry point. That is success here, and only here.
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY)
        return std::string("the GL entry points cannot be loaded: ") +
               reinterpret_cast<const char*>(glewGetErrorString(glew));
    if (glCreateProgram == nullptr || glGenVertexArrays == nullptr)
        return "the OpenGL context lacks shaders or vertex arrays";
    return {};
}

// The largest picture the current GL context draws.
std::pair<int, int> glLimits() {
    GLint viewport[2] = {0, 0};
    GLint renderbuffer = 0;
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    return {std::min(viewport[0], renderbuffer), std::min(viewport[1], renderbuffer)};
}

bool exceeds(std::pair<int, int> limits, int width, int height) {
    return limits.first > 0 && limits.second > 0 &&
           (width > limits.first || height > limits.second);
}

}  // namespace

std::unique_ptr<offscreenContext> offscreenContext::create(int width, int height, std::string* why,
                                                           int rowsAbove, bool* tooLargeForIt) {
    auto fail = [&](const std::string& reason) -> std::unique_ptr<offscreenContext> {
        if (why != nullptr)
            *why = reason;
        return nullptr;
    };
    // Asked before the pixels are: past its limits the pbuffer fails with a bare EGL error,
    // or is made and then drawn only in part.
    auto refuseSize = [&](std::pair<int, int> limits) {
        if (tooLargeForIt != nullptr)
            *tooLargeForIt = true;
        return fail(tooLarge(width, height, limits.first, limits.second - rowsAbove));
    };
    if (width <= 0 || height <= 0 || rowsAbove < 0)
        return fail("the picture size must be positive");

    std::unique_ptr<offscreenContext> ctx(new offscreenContext());
    EGLDisplay display = EGL_NO_DISPLAY;
    const std::string displayError = openDisplay(display);
    ctx->display_ = display;
    if (!displayError.empty())
        return fail(displayError);
    EGLConfig config = nullptr;
    if (const std::string error = chooseConfig(display, config); !error.empty())
        return fail(error);
    if (const auto limits = pbufferLimits(display, config);
        exceeds(limits, width, height + rowsAbove))
        return refuseSize(limits);
    EGLContext context = createGl33Context(display, config);
    if (context == EGL_NO_CONTEXT)
        return fail(eglErrorText("no OpenGL 3.3 compatibility context"));
    ctx->context_ = context;
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height + rowsAbove, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
    if (surface == EGL_NO_SURFACE)
        return fail(eglErrorText("no pbuffer of " + std::to_string(width) + " x " +
                                 std::to_string(height + rowsAbove) + " pixels"));
    ctx->surface_ = surface;
    if (!eglMakeCurrent(display, surface, surface, context))
        return fail(eglErrorText("the OpenGL context cannot be made current"));
    if (const std::string error = loadGlEntryPoints(); !error.empty())
        return fail(error);
    if (const auto limits = glLimits(); exceeds(limits, width, height + rowsAbove))
        return refuseSize(limits);

    ctx->width_ = width;
    ctx->height_ = height;
    glViewport(0, 0, width, height);
    return ctx;
}

std::vector<std::uint8_t> offscreenContext::readRgbTopDown() const {
    return velmora::readPixels(0, 0, width_, height_, velmora::pixelRows::topDown);
}

void offscreenContext::release() {
    if (display_ == nullptr)
        return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_ != nullptr)
        eglDestroySurface(display_, surface_);
    if (context_ != nullptr)
        eglDestroyContext(display_, context_);
    eglTerminate(display_);
    display_ = context_ = surface_ = nullptr;
}

offscreenContext::~offscreenContext() {
    release();
}

}  // namespace velmora
