// DialogBoxParamA's frames on the GLFW backend: the template drawn as a modal ImGui window
// over the owner, its icons uploaded as textures for the session.
#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <imgui.h>

#include "gl_count/gl_object_count.h"
#include "platform/glfw_backend.h"
#include "platform/glfw_imgui_context.h"
#include "platform/glfw_modal.h"
#include "platform/icon_resource.h"
#include "platform/window_api.h"

namespace platform {

namespace {

GLuint textureOf(const IconImage& image) {
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint t = 0;
    glGenTextures(1, &t);
    velmora::countGlObjects(velmora::glObjectKind::texture, 1);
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

}  // namespace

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

}  // namespace platform
