// Win32 virtual key codes of GLFW keys.
#pragma once

namespace platform {

// Win32 virtual key code of a GLFW key; 0 for keys without one.
unsigned virtualKeyFromGlfw(int key);

}  // namespace platform
