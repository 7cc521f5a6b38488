// Files dropped on a window. The backend reports a drop with `nativeDrop`; the layer posts
// WM_DROPFILES to the top-level window with a drop handle, so the drop is handled in the
// message loop like any other input and never inside the windowing system's callback. A window
// that does not handle the message passes it to DefWindowProcA, which hands the paths to the
// program's drop handler and frees the handle.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win_types.h"

namespace platform {

// Called once per drop with its paths, in the order the windowing system gave them. Paths are
// byte strings exactly as received.
using FileDropHandler = std::function<void(HWND top, const std::vector<std::string>& paths)>;
void setFileDropHandler(FileDropHandler handler);

// A backend reports files dropped on top-level window `top`.
void nativeDrop(HWND top, std::vector<std::string> paths);

// Number of files in a drop when `index` is 0xFFFFFFFF; otherwise copies path `index` into
// `buffer` (at most size - 1 bytes and a terminator) and returns its length without the
// terminator, or the length needed when `buffer` is null. 0 for an unknown handle or index.
UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size);
void DragFinish(HDROP drop);

// DefWindowProcA's handling of WM_DROPFILES.
void deliverDroppedFiles(HWND hwnd, HDROP drop);

}  // namespace platform
