#pragma once
#include "platform/Window.h"

#include <SDL.h>

namespace platform {

// The main window on SDL: SDL events become the window messages of the core.
class SdlWindow : public Window {
public:
    SdlWindow(SDL_Window* window, WindowHandler* handler, WindowStyle style);
    ~SdlWindow() override;

    bool Show() override;
    bool IsVisible() const override;
    void ClientSize(int* width, int* height) const override;
    WindowStyle Style() const override;
    ClientPoint CursorPosition(bool* inside) const override;
    void SetCapture() override;
    void ReleaseCapture() override;
    void BeginDrag(intptr_t lParam) override;
    bool SetFullScreen(bool on, int width, int height) override;
    void AllowResizing(int minWidth, int minHeight) override;
    void* NativeHandle() const override;

    void Dispatch(const SDL_Event& event);
    void Raise();
    // The handler's answer to msg::OpenFile: true when it plays the file.
    bool OpenFile(const char16_t* path, WString* reason);

private:
    bool Send(uint32_t message, uintptr_t wParam, intptr_t lParam);
    void Drag(bool released);

    SDL_Window* window;
    WindowHandler* handler;
    WindowStyle style;
    bool minimized = false;
    bool dragging = false;
    int dragStartMouseX = 0, dragStartMouseY = 0, dragStartWindowX = 0, dragStartWindowY = 0;
    bool fullScreen = false;
    int restoreX = 0, restoreY = 0, restoreWidth = 0, restoreHeight = 0;
};

} // namespace platform
