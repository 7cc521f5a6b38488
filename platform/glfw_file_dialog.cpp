// The GLFW backend's open-file dialog: zenity or kdialog when one is on PATH (the window kept
// drawn, input withheld, while it runs), else the in-app ImGui browser.
#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdlib>
#include <optional>

#include "platform/external_file_dialog.h"
#include "platform/glfw_backend.h"
#include "platform/glfw_imgui_context.h"
#include "platform/glfw_modal.h"
#include "platform/imgui_file_browser.h"

namespace platform {

std::optional<OpenFileAnswer> GlfwBackend::runExternalFileDialog(HWND host,
                                                                 const OpenFileRequest& request) {
    const char* searchPath = std::getenv("PATH");
    const std::optional<ExternalDialogProgram> program =
        findExternalDialogProgram(searchPath != nullptr ? searchPath : "");
    if (!program) {
        return std::nullopt;
    }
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
    if (answer.outcome == OpenFileOutcome::failed) {
        return std::nullopt;
    }
    return answer;
}

OpenFileAnswer GlfwBackend::runFileBrowser(HWND host, const OpenFileRequest& request) {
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

OpenFileAnswer GlfwBackend::openFileDialog(const OpenFileRequest& request) {
    // The dialog has no owner in the tool; it belongs over the program's window anyway.
    HWND host = natives_.count(request.ownerTop) != 0 ? request.ownerTop : nullptr;
    if (host == nullptr && !natives_.empty()) {
        host = natives_.begin()->first;
    }
    if (std::optional<OpenFileAnswer> answer = runExternalFileDialog(host, request)) {
        return *answer;
    }
    return runFileBrowser(host, request);
}

}  // namespace platform
