// The GUI thread's message queue: posted messages in order, native events polled when it runs
// dry, then WM_QUIT, then WM_PAINT for a window that needs it; sending and dispatching.
#include <algorithm>

#include "platform/window_api.h"
#include "platform/window_state.h"

namespace platform {

namespace {

// A null `hwnd` accepts every target, and a range of 0 to 0 accepts every message. Otherwise both
// ends of the range are included.
bool messageMatches(HWND target, UINT message, HWND hwnd, UINT lo, UINT hi) {
    if (hwnd != nullptr && target != hwnd) {
        return false;
    }
    if (lo == 0 && hi == 0) {
        return true;
    }
    return message >= lo && message <= hi;
}

// The first posted message that passes the filter.
bool takePosted(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMessage) {
    auto& queue = windowState().queue;
    auto it = std::find_if(queue.begin(), queue.end(), [&](const MSG& m) {
        return messageMatches(m.hwnd, m.message, hwnd, filterMin, filterMax);
    });
    if (it == queue.end()) {
        return false;
    }
    *msg = *it;
    // Without PM_REMOVE the message is only copied, and the next call with the same filter can
    // find it again.
    if ((removeMessage & PM_REMOVE) != 0) {
        queue.erase(it);
    }
    return true;
}

bool takeQuit(MSG* msg, UINT filterMin, UINT filterMax, UINT removeMessage) {
    auto& s = windowState();
    // The quit message belongs to no window, so the caller's window filter is not applied to it.
    // The message range still is: a range that leaves out WM_QUIT keeps it pending.
    if (!s.quitPending || !messageMatches(nullptr, WM_QUIT, nullptr, filterMin, filterMax)) {
        return false;
    }
    *msg = MSG{};
    msg->message = WM_QUIT;
    // Going through std::intptr_t extends the sign, so an exit code of -1 survives being read back
    // as an int.
    msg->wParam = static_cast<WPARAM>(static_cast<std::intptr_t>(s.quitCode));
    msg->time = static_cast<DWORD>(tickCountMs());
    if ((removeMessage & PM_REMOVE) != 0) {
        s.quitPending = false;
    }
    return true;
}

// WM_PAINT for the first visible window that needs painting.
bool takePaint(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    for (auto& [h, w] : windowState().windows) {
        // The invalid flag is not cleared here, whatever the caller asked to remove, so WM_PAINT
        // keeps coming until something else clears it.
        if (w->invalid && IsWindowVisible(h) &&
            messageMatches(h, WM_PAINT, hwnd, filterMin, filterMax)) {
            *msg = MSG{};
            msg->hwnd = h;
            msg->message = WM_PAINT;
            msg->time = static_cast<DWORD>(tickCountMs());
            return true;
        }
    }
    return false;
}

}  // namespace

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeMessage) {
    if (msg == nullptr) {
        return FALSE;
    }
    if (takePosted(msg, hwnd, filterMin, filterMax, removeMessage)) {
        return TRUE;
    }
    if (WindowBackend* backend = windowBackend(); backend != nullptr) {
        backend->pollEvents();
        // Polling may have queued new messages, and these must go out before WM_QUIT or WM_PAINT
        // is considered.
        if (takePosted(msg, hwnd, filterMin, filterMax, removeMessage)) {
            return TRUE;
        }
    }
    if (takeQuit(msg, filterMin, filterMax, removeMessage)) {
        return TRUE;
    }
    // Painting comes last: only when nothing else is waiting.
    return takePaint(msg, hwnd, filterMin, filterMax) ? TRUE : FALSE;
}

BOOL TranslateMessage(const MSG* msg) {
    // Characters arrive from the native layer as WM_CHAR already; nothing is synthesised here.
    if (msg == nullptr) {
        return FALSE;
    }
    return msg->message == WM_KEYDOWN || msg->message == WM_KEYUP ||
                   msg->message == WM_SYSKEYDOWN || msg->message == WM_SYSKEYUP
               ? TRUE
               : FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr || msg->hwnd == nullptr) {
        return 0;
    }
    WindowRecord* w = findWindow(msg->hwnd);
    // A message can wait in the queue longer than its window lives, so the window is looked up
    // again at dispatch.
    if (w == nullptr || w->destroying) {
        return 0;
    }
    if (msg->message >= WM_KEYDOWN && msg->message <= WM_SYSKEYUP) {
        // Set before the window procedure runs, so that GetKeyState called inside it reports the
        // modifiers held when this key was queued, not those held now.
        setDispatchedKeyModifiers(msg->lPrivate);
    }
    return callProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Calls the procedure directly, ahead of anything queued. Unlike dispatching, it does not hold
// back messages for a window marked as destroying.
LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (findWindow(hwnd) == nullptr) {
        return 0;
    }
    return callProc(hwnd, message, wParam, lParam);
}

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window is accepted and the message is queued, but DispatchMessageA then drops it.
    if (hwnd != nullptr && findWindow(hwnd) == nullptr) {
        return FALSE;
    }
    MSG m;
    m.hwnd = hwnd;
    m.message = message;
    m.wParam = wParam;
    m.lParam = lParam;
    m.time = static_cast<DWORD>(tickCountMs());
    windowState().queue.push_back(m);
    return TRUE;
}

void postKeyMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, unsigned modifiers) {
    if (PostMessageA(hwnd, message, wParam, lParam) == TRUE) {
        // PostMessageA appends at the back, so back() is the message just posted; after a failed
        // post it would be some other one, hence the check.
        windowState().queue.back().lPrivate = modifiers;
    }
}

// Only sets a flag, so messages already posted are still delivered first by an unfiltered
// PeekMessageA.
void PostQuitMessage(int exitCode) {
    windowState().quitPending = true;
    windowState().quitCode = exitCode;
}

}  // namespace platform
