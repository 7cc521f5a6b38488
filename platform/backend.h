// What the window layer needs from a windowing system, by role: native top-level windows
// (backend_windows.h), their GL contexts and frames (backend_graphics.h), modal boxes and
// progress (backend_modal.h) and a clock (backend_clock.h). One backend implements every role
// and is installed per process: the GLFW one in the program, the scripted fake in tests.
#pragma once

#include "platform/backend_clock.h"
#include "platform/backend_graphics.h"
#include "platform/backend_modal.h"
#include "platform/backend_windows.h"

namespace platform {

class Backend : public WindowBackend,
                public GraphicsBackend,
                public ModalBackend,
                public ClockBackend {
public:
    ~Backend() override = default;
};

// Installs `backend` (not owned; null removes it). Without a backend windows exist only as
// records: nothing is drawn and message boxes only reach stderr.
void setBackend(Backend* backend);
Backend* currentBackend();

// Forgets every class, window, queued message and context; for tests that run many programs
// in one process.
void resetWindowSystem();

}  // namespace platform
