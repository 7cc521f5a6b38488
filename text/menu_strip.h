// Height in pixels of the menu strip at the top of a top-level window that has a menu: one
// line of the menu's text. Below the window layer, which lays the strip out, so that the
// offscreen pictures reproduce the viewer's window without it. It keeps the window layer's
// namespace, where its users look for it.
#pragma once

namespace platform {

constexpr int kMenuStripHeight = 19;

}  // namespace platform
