// The framework's plain child view: paints the text "SDI View" centred in its client area.
#pragma once

#include "app/c_window.h"

namespace velmora {

class ViewWindow : public cWindow {
public:
    platform::LRESULT onPaint(platform::UINT message, platform::WPARAM wParam,
                              platform::LPARAM lParam) override;
};

}  // namespace velmora
