#pragma once
#include "app/FileHandle.h"
#include "common/Format.h"
#include "common/Geometry.h"
#include "common/WString.h"
#include "platform/Window.h"
#include "ui/WidgetEventListener.h"

#include <cstdint>

class AudioSystem;
class Graphics;
class MenuSystem;
class UserInterface;

// Owns every subsystem; runs start-up, the message-and-frame loop and shutdown.
class Application : public WidgetListener, public platform::WindowHandler {
public:
    static Application* Instance();
    static void DeleteInstance();

    Application();
    ~Application() override;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    bool OnWidgetEvent(Widget** sender, uint32_t code, intptr_t reserved) override;

    int Run();
    bool Initialize();
    void Tick();
    // The frame length in units of 1/30 s, capped at 5.
    static float FrameScaleFor(double elapsedSeconds);
    void Shutdown();
    void ReadModulePath();

    template <class... A> void SetLastError(const char16_t* format, const A&... args)
    {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
        SetLastErrorArgs(format, list, sizeof...(A));
    }
    void SetLastErrorArgs(const char16_t* format, const FormatArg* args, int count);
    void FatalError(const char16_t* summary, const char16_t* caption);
    bool ShowMainWindow();
    bool IsMainWindowVisible() const;

    // Main window.
    bool CreateMainWindow(int width, int height, uint32_t style);
    void SetCursorPosition(const Point& point);
    bool OnWindowMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result) override;
    bool IsDragArea(int x, int y) const override;

    // Keyboard lamps.
    void SetKeyboardLed(bool on);
    void UpdateKeyboardLeds(float level);

    // Configuration.
    bool LoadConfig(const char16_t* path = nullptr);
    // False, with a message saying so, when the file could not be written.
    bool SaveConfig(const char16_t* path = nullptr);

    platform::Window* window = nullptr;
    uint32_t windowStyle = 0;
    FileHandle logFile;
    bool keyboardLedEnabled = false;
    Graphics* graphics = nullptr;
    AudioSystem* audio = nullptr;
    MenuSystem* menus = nullptr;
    UserInterface* userInterface = nullptr;
    WString exeDirectory;
    WString exeName;
    WString lastError;
    Point cursorPos;
    double cursorMoveTime = 0;
    float frameScale = 0;
    double clock = 0;

private:
    bool minimized = false;

    bool OnKeyDown(uint32_t key, intptr_t* result);
    bool OnSystemKey(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result);
    bool OnMouseMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result);
    void BackAction();
};

// The whole program after the platform's entry point: single instance,
// process set-up, the application's run and the deletion of the singletons.
int ProgramMain();
