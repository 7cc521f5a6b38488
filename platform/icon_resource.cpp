/*
 * Keeps icon image sets in one process-wide map, keyed by the integer value of the icon handle, so
 * that registration and lookup agree without any icon object being created.
 */
#include "platform/icon_resource.h"

#include <map>
#include <utility>

namespace platform {

namespace {

std::map<std::uintptr_t, std::vector<IconImage>>& icons() {
    static std::map<std::uintptr_t, std::vector<IconImage>> m;
    return m;
}

}  // namespace

void registerIconResource(int id, std::vector<IconImage> images) {
    std::vector<IconImage> kept;
    for (IconImage& image : images) {
        // Widening before the multiplication keeps the product out of int arithmetic. A size of 16
        // calls for 1024 bytes.
        const std::size_t expected =
            image.size > 0 ? static_cast<std::size_t>(image.size) * image.size * 4 : 0;
        if (expected != 0 && image.rgba.size() == expected) {
            kept.push_back(std::move(image));
        }
    }
    // Registering the same number again replaces its set and invalidates pointers handed out for
    // it. An empty set is stored too, but iconImages reports it as null.
    icons()[reinterpret_cast<std::uintptr_t>(MAKEINTRESOURCEA(id))] = std::move(kept);
}

const std::vector<IconImage>* iconImages(HICON icon) {
    auto it = icons().find(reinterpret_cast<std::uintptr_t>(icon));
    if (it == icons().end() || it->second.empty()) {
        return nullptr;
    }
    return &it->second;
}

const IconImage* iconImageForSize(HICON icon, int pixels) {
    const std::vector<IconImage>* set = iconImages(icon);
    if (set == nullptr) {
        return nullptr;
    }
    // With sizes 16, 32 and 48, a request for 24 gives 32, and one for 64 falls back to 48.
    const IconImage* atLeast = nullptr;
    const IconImage* largest = nullptr;
    for (const IconImage& image : *set) {
        if (largest == nullptr || image.size > largest->size) {
            largest = &image;
        }
        if (image.size >= pixels && (atLeast == nullptr || image.size < atLeast->size)) {
            atLeast = &image;
        }
    }
    return atLeast != nullptr ? atLeast : largest;
}

}  // namespace platform
