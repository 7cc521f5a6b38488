// The resources of the tool that belong to the desktop: the About dialog 103 and the icons 107
// (large) and 108 (small), each with images of 16 to 256 pixels. Registering again replaces
// them.
#pragma once

namespace velmora {

void registerDesktopResources();

}  // namespace velmora
