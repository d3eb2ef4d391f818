#pragma once
#include "app/FileHandle.h"
#include "app/FramePacer.h"
#include "app/MediaSwitches.h"
#include "common/AppClock.h"
#include "graphics/FrameContext.h"
#include "common/Geometry.h"
#include "common/ProgramOptions.h"
#include "common/WString.h"
#include "menus/MenuHost.h"
#include "platform/Window.h"
#include "ui/WidgetEventListener.h"

#include <cstdint>
#include <cstdio>

class AudioSystem;
class FilePlayback;
class Graphics;
class MenuSystem;
class Overlay;
class PresetList;
class TransitionList;
class UserInterface;
class Visualization;
class VisualizationList;

// Owns every subsystem; runs start-up, the message-and-frame loop and shutdown.
class Application : public WidgetListener, public platform::WindowHandler, public MenuActions {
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
    // Plays the sound file or starts the capture; false after an error box.
    bool StartSound();
    void Tick();
    // One frame: the view onto the back buffer (into its off-screen target
    // while a transition runs, then through it), the overlays, then present.
    void RenderFrame();
    // Once a view switch has started a transition, draws the view shown last
    // into the old target, as it was drawn then, unless that target holds it
    // already. Tick calls it before the clock and the analysis move on.
    void KeepShownPicture();
    // Analyses the newest audio for the frame, the log spectrum only for a
    // view that draws it.
    void AnalyseAudio();
    // What this frame's drawing reads.
    FrameContext Frame() const;
    // The overlay and the lists over graphics, on the application clock.
    void CreateDrawnSubsystems();
    void DeleteDrawnSubsystems();
    // Points the subsystems at the message list, the graphics and the window
    // they work with.
    void ConnectSubsystems();
    // Builds the menus over the subsystems that exist now.
    bool InitializeMenus();
    // Renders the whole of /input without a window, at a fixed frame rate and
    // size, into /render. The process exit code: 0 when every frame was
    // stored, 1 after a one-line message naming the file and the fault.
    int RenderFile();
    // Plays the sound file at path in place of the input the program has now
    // (a second start handed it over), with /loop as this start read it.
    // False, with the reason and the input unchanged, when it cannot be played.
    bool PlayInputFile(const char16_t* path, WString* reason);
    // The frame length in units of 1/30 s, capped at 5.
    static float FrameScaleFor(double elapsedSeconds);
    void Shutdown();
    // False, after an error box saying so, when the executable's path cannot be read.
    bool ReadModulePath();

    void FatalError(const char16_t* summary, const char16_t* caption);
    bool ShowMainWindow();
    bool IsMainWindowVisible() const;

    // Main window.
    bool OpenDisplay();
    bool CreateMainWindow(int width, int height, platform::WindowStyle style);
    void SetCursorPosition(const Point& point);
    // With /resizable: after the window announced a new size, the device
    // resets to its client size (once per frame, before anything is drawn).
    void FollowWindowSize();
    static constexpr int minimumWindowWidth = 320, minimumWindowHeight = 200;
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
    platform::WindowStyle windowStyle = platform::WindowStyle::Framed;
    FileHandle logFile;
    bool keyboardLedEnabled = false;
    Graphics* graphics = nullptr;
    AudioSystem* audio = nullptr;
    MenuSystem* menus = nullptr;
    UserInterface* userInterface = nullptr;
    // What Graphics draws: the overlay, the colour presets, the views and the
    // transitions between them.
    Overlay* overlay = nullptr;
    PresetList* presetList = nullptr;
    TransitionList* transitionList = nullptr;
    VisualizationList* visualizationList = nullptr;
    WString exeDirectory;
    WString exeName;
    Point cursorPos;
    double cursorMoveTime = 0;
    // clock and frameScale; every subsystem that stamps times reads this one.
    AppClock time;
    // The command line, read once by Run.
    ProgramOptions options;
    FramePacer pacer{0, 60, false};
    // With KORVANTA_FRAME_TRACE=FILE, one line per frame: the counter's
    // seconds when it read the audio and when its present returned, for the
    // latency probe.
    std::FILE* frameTrace = nullptr;
    // The file source, view and rendering switches, checked.
    MediaSwitches media;
    FilePlayback* filePlayback = nullptr; // the sound of /input, when given
    // Rendering to files: the clock counts frames from OfflineClockStart
    // instead of following the wall clock.
    bool offline = false;
    static constexpr double OfflineClockStart = 1000.0; // long after every switch's last change

    // The options menu's actions.
    bool KeyboardLedAvailable() const override;
    bool KeyboardLedEnabled() const override { return keyboardLedEnabled; }
    void ToggleKeyboardLed() override { SetKeyboardLed(!keyboardLedEnabled); }
    void WriteConfig() override { SaveConfig(); }
    void ReadConfig() override { LoadConfig(); }

private:
    bool minimized = false;
    bool windowSized = false;
    // What the last frame showed of the views: the view, what it was drawn
    // from, the target holding its picture (-1: none, it went straight onto
    // the back buffer) and the transitions started by then.
    struct ShownPicture {
        Visualization* view = nullptr;
        FrameContext frame;
        int target = -1;
        uint32_t starts = 0;
    };
    ShownPicture shown;

    bool OnKeyDown(uint32_t key, intptr_t* result);
    bool OnSystemKey(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result);
    bool OnMouseMessage(uint32_t message, uintptr_t wParam, intptr_t lParam, intptr_t* result);
    void BackAction();
};

// The whole program after the platform's entry point: single instance,
// process set-up, the application's run and the deletion of the singletons.
int ProgramMain();
