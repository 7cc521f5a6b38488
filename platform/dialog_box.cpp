/*
 * Runs modal dialogs from registered templates: the backend draws the box and reports commands,
 * and the dialog procedure decides what they mean. DialogBoxParamA pushes a record, sends
 * WM_INITDIALOG and then loops over frames. EndDialog only marks the record and stores the result,
 * which the loop picks up once the procedure returns.
 */
#include "platform/dialog_box.h"

#include <map>
#include <utility>

#include "platform/backend.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

// Built on first use, so templates can be registered during static initialisation.
std::map<WORD, DialogTemplate>& templates() {
    static std::map<WORD, DialogTemplate> m;
    return m;
}

struct RunningDialog {
    HWND handle = nullptr;
    bool ended = false;
    INT_PTR result = 0;
};

// Dialogs can nest (a box opened from a box): innermost last.
std::vector<RunningDialog>& running() {
    static std::vector<RunningDialog> v;
    return v;
}

// The pointer is short-lived: a nested dialog grows the vector and may move its records, so
// DialogBoxParamA looks its own up again after each call to the procedure.
RunningDialog* findRunning(HWND handle) {
    for (RunningDialog& d : running()) {
        if (d.handle == handle) {
            return &d;
        }
    }
    return nullptr;
}

// Pops the dialog record when the nested loop leaves, however it leaves.
struct RunningScope {
    explicit RunningScope(HWND handle) { running().push_back(RunningDialog{handle, false, 0}); }
    ~RunningScope() { running().pop_back(); }
    RunningScope(const RunningScope&) = delete;
    RunningScope& operator=(const RunningScope&) = delete;
};

}  // namespace

void registerDialogResource(int id, DialogTemplate dialog) {
    templates()[static_cast<WORD>(id)] = std::move(dialog);
}

const DialogTemplate* findDialogResource(const char* name) {
    if (name == nullptr || !IS_INTRESOURCE(name)) {
        return nullptr;
    }
    // The resource number is the pointer's own value: MAKEINTRESOURCEA(101) looks up template 101.
    auto it = templates().find(static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name)));
    return it == templates().end() ? nullptr : &it->second;
}

INT_PTR DialogBoxParamA(HINSTANCE, const char* name, HWND owner, DLGPROC proc, LPARAM param) {
    const DialogTemplate* found = findDialogResource(name);
    Backend* backend = currentBackend();
    if (found == nullptr || proc == nullptr || backend == nullptr) {
        return -1;
    }
    // A copy, so that registering templates from inside the procedure cannot pull it away.
    const DialogTemplate dialog = *found;
    const HWND ownerTop = owner != nullptr ? topLevelOf(owner) : nullptr;
    const HWND handle = reinterpret_cast<HWND>(newHandleValue());
    RunningScope scope(handle);

    proc(handle, WM_INITDIALOG, 0, param);
    // A procedure that ends the dialog during WM_INITDIALOG gets its result returned without a box
    // being shown.
    if (findRunning(handle)->ended) {
        return findRunning(handle)->result;
    }
    if (!backend->beginDialog(ownerTop, dialog)) {
        return -1;
    }
    while (!findRunning(handle)->ended) {
        const int command = backend->dialogFrame(ownerTop, dialog);
        // 0 means the user did nothing in this frame, so the procedure is not called.
        if (command != 0) {
            proc(handle, WM_COMMAND,
                 MAKEWPARAM(static_cast<WORD>(command), static_cast<WORD>(BN_CLICKED)), 0);
        }
    }
    backend->endDialog(ownerTop);
    return findRunning(handle)->result;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    RunningDialog* d = findRunning(dialog);
    // The first result stands: a second EndDialog before the loop leaves returns FALSE and changes
    // nothing.
    if (d == nullptr || d->ended) {
        return FALSE;
    }
    d->ended = true;
    d->result = result;
    return TRUE;
}

}  // namespace platform
