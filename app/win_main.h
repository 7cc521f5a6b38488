// The entry point of the windowed program: registers the two window classes, creates the
// frame (and with it the view and its GL context), loads the GL entry points, sets up the
// scene, then handles one message per loop iteration and, whenever the queue is empty, times
// and renders one frame. Returns the exit code carried by WM_QUIT, or 0 when start-up fails.
#pragma once

#include "platform/win_types.h"

namespace velmora {

// The module handle the entry point received, for commands that load resources.
extern platform::HINSTANCE g_moduleInstance;

int WinMain(platform::HINSTANCE module, platform::HINSTANCE previous, const char* commandLine,
            int showCommand);

}  // namespace velmora
