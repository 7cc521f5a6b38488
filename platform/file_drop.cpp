/*
 * Holds the paths of each drop in a table from the moment it is reported until its handle is
 * freed. nativeDrop stores them and posts the handle; the receiver then reads them with
 * DragQueryFileA and calls DragFinish, or deliverDroppedFiles takes them for the handler. An
 * erased handle is simply unknown afterwards.
 */
#include "platform/file_drop.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "platform/window_api.h"
#include "platform/window_registry.h"

namespace platform {

namespace {

FileDropHandler& handler() {
    static FileDropHandler h;
    return h;
}

std::map<HDROP, std::vector<std::string>>& drops() {
    static std::map<HDROP, std::vector<std::string>> m;
    return m;
}

}  // namespace

void setFileDropHandler(FileDropHandler h) {
    handler() = std::move(h);
}

void nativeDrop(HWND top, std::vector<std::string> paths) {
    if (paths.empty() || findWindow(top) == nullptr) {
        return;
    }
    const HDROP drop = reinterpret_cast<HDROP>(newHandleValue());
    drops()[drop] = std::move(paths);
    // With no message queued nobody would ever free the handle, so its entry goes at once.
    if (!PostMessageA(top, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) {
        drops().erase(drop);
    }
}

UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size) {
    auto it = drops().find(drop);
    if (it == drops().end()) {
        return 0;
    }
    if (index == 0xFFFFFFFFU) {
        return static_cast<UINT>(it->second.size());
    }
    if (index >= it->second.size()) {
        return 0;
    }
    const std::string& path = it->second[index];
    if (buffer == nullptr) {
        return static_cast<UINT>(path.size());
    }
    if (size == 0) {
        return 0;
    }
    // A 10-byte path with size 5 copies 4 bytes plus the terminator and returns 4.
    const std::size_t n = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), n);
    buffer[n] = '\0';
    return static_cast<UINT>(n);
}

void DragFinish(HDROP drop) {
    drops().erase(drop);
}

void deliverDroppedFiles(HWND hwnd, HDROP drop) {
    auto it = drops().find(drop);
    if (it == drops().end()) {
        return;
    }
    // The handle is freed before the handler is looked at, so the entry goes even when none is
    // set.
    const std::vector<std::string> paths = std::move(it->second);
    DragFinish(drop);
    if (!handler()) {
        return;
    }
    handler()(topLevelOf(hwnd), paths);
}

}  // namespace platform
