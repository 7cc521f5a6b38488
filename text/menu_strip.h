// Height in pixels of the menu strip at the top of a top-level window that has a menu. On
// its own so that velmora-cli render can reproduce the viewer's window without the window
// layer.
#pragma once

namespace platform {

constexpr int kMenuStripHeight = 19;

}  // namespace platform
