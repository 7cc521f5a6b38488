#include "render/offscreen_context.h"

#include <GL/glew.h>
// glew.h first: it replaces gl.h, which EGL's headers would otherwise pull in.
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

namespace {

std::string eglErrorText(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " (EGL error " + code + ")";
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

}  // namespace

std::unique_ptr<offscreenContext> offscreenContext::create(int width, int height,
                                                           std::string* why) {
    auto fail = [&](const std::string& reason) -> std::unique_ptr<offscreenContext> {
        if (why != nullptr)
            *why = reason;
        return nullptr;
    };
    if (width <= 0 || height <= 0)
        return fail("the picture size must be positive");

    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!hasExtension(clientExtensions, "EGL_MESA_platform_surfaceless"))
        return fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr)
        return fail("EGL cannot open a platform display (no eglGetPlatformDisplayEXT)");

    std::unique_ptr<offscreenContext> ctx(new offscreenContext());
    EGLDisplay display =
        getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY)
        return fail(eglErrorText("no EGL surfaceless display"));
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor))
        return fail(eglErrorText("EGL cannot be initialised"));
    ctx->display_ = display;
    if (!eglBindAPI(EGL_OPENGL_API))
        return fail(eglErrorText("EGL offers no desktop OpenGL"));

    const EGLint configAttributes[] = {EGL_RED_SIZE,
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
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // Surfaceless configs offer pbuffers only (the default window type matches none); the
    // drawing goes to the framebuffer object, so failing the exact request any GL config does.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1) {
        const EGLint anyGl[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
        if (!eglChooseConfig(display, anyGl, &config, 1, &configs) || configs < 1)
            return fail(eglErrorText("EGL has no OpenGL configuration"));
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                        3,
                                        EGL_CONTEXT_MINOR_VERSION,
                                        3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                        EGL_CONTEXT_OPENGL_COMPATIBILITY_PROFILE_BIT,
                                        EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT)
        return fail(eglErrorText("no OpenGL 3.3 compatibility context"));
    ctx->context_ = context;
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
        return fail(eglErrorText("the OpenGL context cannot be made current"));

    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    // Debian's GLEW is built for GLX: with no X display it reports GLEW_ERROR_NO_GLX_DISPLAY
    // after it has loaded every GL entry point. That is success here, and only here.
    if (glew != GLEW_OK && glew != GLEW_ERROR_NO_GLX_DISPLAY)
        return fail(std::string("the GL entry points cannot be loaded: ") +
                    reinterpret_cast<const char*>(glewGetErrorString(glew)));
    if (glGenFramebuffers == nullptr || glGenRenderbuffers == nullptr || glCreateProgram == nullptr)
        return fail("the OpenGL context lacks framebuffer objects or shaders");

    ctx->width_ = width;
    ctx->height_ = height;
    glGenRenderbuffers(1, &ctx->colorBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, ctx->colorBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &ctx->depthBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, ctx->depthBuffer_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &ctx->framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, ctx->framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              ctx->colorBuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              ctx->depthBuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return fail("the offscreen framebuffer of " + std::to_string(width) + " x " +
                    std::to_string(height) + " pixels is not complete");
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glViewport(0, 0, width, height);
    return ctx;
}

std::vector<std::uint8_t> offscreenContext::readRgbTopDown() const {
    const std::size_t row = static_cast<std::size_t>(width_) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height_));
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<std::uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < height_; ++y)
        std::memcpy(&topDown[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height_ - 1 - y) * row], row);
    return topDown;
}

void offscreenContext::release() {
    if (display_ == nullptr)
        return;
    if (context_ != nullptr) {
        if (framebuffer_ != 0) {
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &framebuffer_);
        }
        if (colorBuffer_ != 0)
            glDeleteRenderbuffers(1, &colorBuffer_);
        if (depthBuffer_ != 0)
            glDeleteRenderbuffers(1, &depthBuffer_);
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
    }
    eglTerminate(display_);
    display_ = context_ = nullptr;
}

offscreenContext::~offscreenContext() {
    release();
}
