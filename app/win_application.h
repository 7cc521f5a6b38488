// The application object: at most one per process, it owns the frame window object and offers
// the hooks the entry point calls, in a fixed order, around the main loop.
#pragma once

#include "platform/win_types.h"

namespace velmora {

class FrameWindow;
class ViewWindow;

class winApplication {
public:
    // A second application object shows "Application instance already exists!" and ends the
    // process with exit code 1.
    winApplication();
    // Deletes the frame window object, if any. Not virtual: the one object has static storage
    // and is never deleted through a base pointer.
    ~winApplication();
    winApplication(const winApplication&) = delete;
    winApplication& operator=(const winApplication&) = delete;

    virtual void initWindowClass(platform::HINSTANCE module, platform::WNDCLASSEXA* frameClass);
    virtual FrameWindow* createFrameWindow(platform::HINSTANCE module);
    virtual ViewWindow* getViewWindow();
    virtual void initScene();
    virtual void onExit();
    // `dt`: seconds since the previous frame (-1 without a performance counter).
    virtual void update(float dt);
    virtual void hook7();
    virtual void hook8();
    virtual void hook9();
    virtual void render();
    // Menu commands; the result is what the window procedure returns for WM_COMMAND.
    virtual int onCommand(int commandId, platform::WPARAM wParam, platform::LPARAM lParam);
    virtual void hook12();
    virtual void hook13();
    virtual void hook14();
    virtual void hook15();
    virtual void hook16();
    virtual void hook17();
    virtual void hook18();
    virtual void hook19();
    virtual void hook20();
    virtual void hook21();
    virtual void hook22();
    virtual void hook23();
    virtual void hook24();
    virtual void setFlag(bool value);
    virtual void clearFlag();
    virtual void hook27();

    static winApplication* instance;
    FrameWindow* frameWindow = nullptr;
    bool flag = false;
};

}  // namespace velmora
