/*
 * Registers the About box and both icons with the platform, so it must run before any of them is
 * loaded by number.
 */
#include "app/desktop_resources.h"

#include "app/about_dialog.h"
#include "app/resource_ids.h"
#include "app/velmora_icon.h"
#include "platform/icon_resource.h"

namespace velmora {

namespace {

// One image for each listed size; `small` is handed to the drawing and does not limit the sizes.
std::vector<platform::IconImage> iconSet(bool small) {
    std::vector<platform::IconImage> images;
    for (int size : kVelmoraIconSizes) {
        images.push_back(platform::IconImage{size, drawVelmoraIcon(size, small)});
    }
    return images;
}

}  // namespace

void registerDesktopResources() {
    registerAboutDialog();
    platform::registerIconResource(IDI_VELMORA, iconSet(false));
    platform::registerIconResource(IDI_SMALL, iconSet(true));
}

}  // namespace velmora
