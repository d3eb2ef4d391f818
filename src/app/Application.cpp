/*
 * Takes the program from its command line to its exit code. ProgramMain settles information
 * switches and the single-instance lock, then Run either renders to files or initializes and
 * alternates window messages with Tick, which waits for the pacer, reads the audio and draws. The
 * subsystems hang off one Application as raw pointers and hold pointers to one another and to its
 * clock. The order of creation in Initialize and of deletion in Shutdown therefore matters, and a
 * failed start leaves its half-built state for the destructor to clear.
 */
#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/KeyboardLeds.h"
#include "app/ViewSwitches.h"
#include "app/PerformanceTimer.h"
#include "app/Switches.h"
#include "audio/AudioSystem.h"
#include "audio/FileCapture.h"
#include "audio/FilePlayback.h"
#include "platform/PathName.h"
#include "common/LastError.h"
#include "graphics/Graphics.h"
#include "menus/MenuSystem.h"
#include "overlay/Overlay.h"
#include "platform/Console.h"
#include "platform/SettingsFolder.h"
#include "platform/System.h"
#include "presets/PresetList.h"
#include "transitions/TransitionList.h"
#include "ui/ColorEditor.h"
#include "ui/UserInterface.h"
#include "visualizations/Visualization.h"
#include "visualizations/VisualizationList.h"

#include <cstdlib>

static Application* applicationInstance = nullptr;

// Any fixed 24 digits do, as long as every copy of the program uses the same.
static const char16_t* const mutexName = u"Korvanta 731940586215307468924513";

Application* Application::Instance()
{
    if (!applicationInstance)
        applicationInstance = new Application();
    return applicationInstance;
}

// Clearing the pointer makes a second call harmless, which ProgramMain relies on: it deletes right
// after Run and again on the common way out. A later Instance call would build a new, empty
// Application.
void Application::DeleteInstance()
{
    delete applicationInstance;
    applicationInstance = nullptr;
}

Application::Application() = default;

Application::~Application()
{
    Shutdown();
    logFile.Close();
}

// --help and --version answer before anything needs a display, a sound server
// or the single-instance lock. True when the program is done.
static bool AnswerInformationSwitches(Application* app, const CommandLine& commandLine)
{
    InformationRequest request = FindInformationRequest(commandLine);
    if (request == InformationRequest::None)
        return false;
    if (request == InformationRequest::Version) {
        platform::PresentInformation((VersionText() + u"\n").c_str(), u"Korvanta");
        return true;
    }
    // The usage text names the real folders of this installation, so ReadModulePath must have
    // filled exeDirectory and exeName first.
    WString settings = platform::SettingsFolder(app->exeDirectory.Text());
    WString sample = platform::SamplePresetsFile(app->exeDirectory.Text());
    std::u16string usage = UsageText(app->exeName.Text(), settings.Text(), sample.Text());
    platform::PresentInformation(usage.c_str(), u"Korvanta");
    return true;
}

int ProgramMain()
{
    Application* app = Application::Instance();
    // The steps below need the program's folder. The command line does not exist yet at this
    // point, so the Application is all there is to delete.
    if (!app->ReadModulePath()) {
        Application::DeleteInstance();
        return -1;
    }
    CommandLine* commandLine = CommandLine::Instance();
    commandLine->Parse(platform::GetCommandLineText());
    bool answered = AnswerInformationSwitches(app, *commandLine);
    if (!answered) {
        // Unknown switches and malformed numbers are reported, but the start goes on.
        for (const std::u16string& warning : UnknownSwitchWarnings(*commandLine))
            platform::WriteErrorLine(warning.c_str());
        for (const std::u16string& warning : MalformedNumberWarnings(*commandLine))
            platform::WriteErrorLine(warning.c_str());
    }
    // Rendering to files opens no window, so it may run beside a live copy.
    const ProgramOptions options = commandLine->ReadOptions();
    const bool single = !options.render.present;
    // The lock is tried just for a windowed start. An answered --help leaves running false without
    // touching it, and a render to files sets running true without holding it, which is why the
    // release at the end tests single as well.
    bool running = !answered && (!single || platform::AcquireSingleInstance(mutexName));
    int result = 0;
    // A file given to this start goes to the running copy; when that cannot
    // take it, this start says so rather than drop the file without a word.
    WString reason;
    // Not answered and not running together mean that another copy holds the lock. A second start
    // without a file ends quietly with 0, and one whose file was refused ends with 1.
    if (!answered && !running && options.input.present &&
        !platform::HandFileToRunningCopy(mutexName, options.input.value.Text(), &reason)) {
        WString line(u"korvanta: ");
        line.Append(options.input.value.Text());
        line.Append(u": not played by the running Korvanta: ");
        line.Append(reason.Text());
        platform::WriteErrorLine(line.Text());
        result = 1;
    }
    if (running) {
        platform::BeginProcess();
        std::srand(platform::GetTickCount());
        result = app->Run();
        // A start that failed left its devices open: they go before COM does.
        Application::DeleteInstance();
        platform::EndProcess();
    }
    Application::DeleteInstance();
    PerformanceTimer::DeleteInstance();
    CommandLine::DeleteInstance();
    // The lock goes last, after the window and the sound devices are gone, so the next start does
    // not overlap with this copy's shutdown.
    if (running && single)
        platform::ReleaseSingleInstance();
    return result;
}

bool Application::PlayInputFile(const char16_t* path, WString* reason)
{
    if (!audio || !overlay)
        return false;
    // The new file has to start playing before anything of the old input is touched, so one that
    // cannot be played leaves the current input running.
    FilePlayback* playback = new FilePlayback();
    if (!playback->Start(path, media.loop, reason)) {
        delete playback;
        return false;
    }
    // The analysis reads the old file until its capture is gone.
    audio->Shutdown();
    // Null when the input so far was a live capture, and deleting null does nothing.
    delete filePlayback;
    filePlayback = playback;
    media.input = path;
    const WString name = DisplayFileName(path);
    if (!audio->Init(new FileCaptureDevice(playback->Sound(), *playback, name.Text()), options) || !audio->Start()) {
        *reason = u"the sound input could not be started";
        return false;
    }
    overlay->AddMessage(u"playing: \x02%s\x01", name);
    return true;
}

bool Application::ReadModulePath()
{
    // Without its own folder the program would take its settings from the root.
    WString path;
    if (!platform::ModuleFileName(&path) || path.Empty()) {
        SetLastError(u"The system did not give the executable's path.");
        FatalError(u"Failed to read the program's path.", u"Error");
        return false;
    }
    // Walks back to just after the last separator. With '/' as separator, "/opt/k/korvanta" stops
    // at 7, giving the folder "/opt/k/" with its separator kept and the name "korvanta".
    int cut = path.Length();
    char16_t separator = platform::PathSeparator();
    while (cut > 0 && path[cut - 1] != separator)
        --cut;
    exeName = path.Text() + cut;
    exeDirectory.Assign(path.Text(), cut);
    if (exeDirectory.Empty() || exeDirectory[exeDirectory.Length() - 1] != separator)
        exeDirectory.Append(separator);
    return true;
}

// The module path and the command line were read by ProgramMain.
int Application::Run()
{
    options = CommandLine::Instance()->ReadOptions();
    WString reason;
    // The verdict is kept and not acted on at once, because the two modes report it differently: a
    // render writes one line to the error output and returns 1, a windowed start shows an error
    // box and returns -1.
    const bool switchesRead = media.Read(options, &reason);
    if (options.render.present) {
        if (!switchesRead) {
            WString line(u"korvanta: ");
            line.Append(reason.Text());
            platform::WriteErrorLine(line.Text());
            return 1;
        }
        return RenderFile();
    }
    if (!switchesRead) {
        SetLastError(u"%s", reason);
        FatalError(u"Invalid command line.", u"Error");
        return -1;
    }
    // Whatever Initialize had built by the time it failed stays in the members. ProgramMain
    // deletes the Application right after Run, and its destructor runs Shutdown.
    if (!Initialize()) {
        platform::CloseDisplay();
        return -1;
    }
    PerformanceTimer* timer = PerformanceTimer::Instance();
    bool quit = false;
    int exitCode = 0;
    // Each handled message goes straight back to the pump, so a frame is drawn only once no
    // message is waiting. While the timer is stopped no frame runs, and the 10 ms sleep keeps the
    // loop to about 100 polls a second.
    while (!quit) {
        if (platform::PumpOneMessage(&quit, &exitCode))
            continue;
        if (timer->IsStopped())
            platform::SleepMilliseconds(10);
        else
            Tick();
    }
    Shutdown();
    return exitCode;
}

bool Application::Initialize()
{
    if (options.log.present) {
        // The switch names a folder: "/tmp" becomes "/tmp/Kernel.log". An empty value leaves the
        // bare file name, which lands in the current directory.
        WString path(options.log.value);
        if (!path.Empty() && path[path.Length() - 1] != platform::PathSeparator())
            path.Append(platform::PathSeparator());
        path.Append(u"Kernel.log");
        // A log that cannot be created is ignored.
        logFile.Open(path.Text(), platform::FileAccess::Write, platform::FileShare::Read,
                     platform::FileDisposition::CreateAlways);
    }
    if (options.highPriority)
        platform::RaiseProcessPriority();
    // A path that cannot be opened gives null, and Tick then writes no trace.
    if (const char* path = std::getenv("KORVANTA_FRAME_TRACE"))
        frameTrace = std::fopen(path, "w");

    PerformanceTimer* timer = PerformanceTimer::Instance();
    // The timer stays stopped until the end of Initialize. The clock gets its first value here
    // because the subsystems created below are handed a pointer to it.
    timer->Start();
    timer->Stop();
    time.clock = timer->GetAbsoluteTime();

    auto fail = [this](const char16_t* summary) {
        FatalError(summary, u"Error");
        return false;
    };
    // Graphics comes first because the preset list is given the address of its activeColors.
    graphics = new Graphics();
    CreateDrawnSubsystems();
    audio = new AudioSystem();
    menus = new MenuSystem();
    userInterface = new UserInterface();

    // While the display readies itself for the window, the capture connects
    // to the sound server. A sound file is played only once the window can
    // show it.
    if (!OpenDisplay())
        return fail(u"Failed to create window.");
    ConnectSubsystems();
    const bool soundFirst = media.input.Empty() && platform::DisplayReadiesInBackground();
    // Exactly one of the two StartSound calls runs, as the later one tests the opposite.
    // StartSound has shown its own error box by the time it returns false, so fail would put up a
    // second one.
    if (soundFirst && !StartSound())
        return false;
    if (!CreateMainWindow(media.width, media.height,
                          options.border ? platform::WindowStyle::Framed : platform::WindowStyle::Borderless))
        return fail(u"Failed to create window.");
    if (options.ui)
        BuildColorEditor(userInterface, this);

    if (!graphics->Initialize(window, options))
        return fail(u"Failed to initialize graphics.");
    if (!graphics->LoadFonts() || !graphics->CreateRenderTargets() || !graphics->LoadTextures())
        return fail(u"Failed to initialize resources.");
    if (!graphics->CreateBatchResources())
        return fail(u"Failed to initialize resource.");
    if (!soundFirst && !StartSound())
        return false;

    // The lists are filled before the switches are checked against them, and the switches are
    // applied after LoadConfig so that they have the last word.
    presetList->LoadColorPresets(PresetList::PresetsFile(exeDirectory.Text()).Text());
    RegisterVisualizations(visualizationList);
    RegisterTransitions(transitionList);
    LoadConfig();
    if (options.autoGain) // the switch wins over Config.ini
        audio->SetAutoGain(true);
    WString unknown;
    if (!ApplyViewSwitches(visualizationList, presetList, media, &unknown)) {
        SetLastError(u"%s", unknown);
        return fail(u"Invalid command line.");
    }
    if (!InitializeMenus())
        return fail(u"Failed to initialize menu system.");
    overlay->AddMessage(u"press \x02"
                        u"F1\x01 for help");
    // The refresh rate and the presentation mode are read from the graphics once it is
    // initialized. Until this line the pacer is the default one from its declaration.
    const double displayRate = DisplayRateOr60(graphics->displayMode.refreshRate);
    pacer = FramePacer(options.FrameRateCap(displayRate), displayRate,
                       !graphics->presentParameters.immediatePresentation);
    timer->Start();
    return true;
}

bool Application::StartSound()
{
    auto fail = [this](const char16_t* summary) {
        FatalError(summary, u"Error");
        return false;
    };
    // On failure the playback object stays in filePlayback, where Shutdown deletes it after the
    // analysis. It must have started before the capture device is built, which takes its sound.
    if (!media.input.Empty()) {
        WString reason;
        filePlayback = new FilePlayback();
        if (!filePlayback->Start(media.input.Text(), media.loop, &reason)) {
            SetLastError(u"%s: %s", media.input, reason);
            return fail(u"Failed to play the sound file.");
        }
        if (!audio->Init(
                new FileCaptureDevice(filePlayback->Sound(), *filePlayback, DisplayFileName(media.input.Text()).Text()),
                options))
            return fail(u"Failed to initialize audio system.");
    } else if (!audio->Init(options)) {
        return fail(u"Failed to initialize audio system.");
    }
    if (!audio->Start())
        return fail(u"Failed to start capturing audio.");
    return true;
}

void Application::AnalyseAudio()
{
    // The flag is rewritten before each Update, so leaving a log spectrum view stops that work on
    // the next frame. No list or no current view counts as not wanted.
    const Visualization* view = visualizationList ? visualizationList->CurrentVisualization() : nullptr;
    audio->logSpectrumWanted = view && view->UsesLogSpectrum();
    audio->Update(time.frameScale);
}

// A frame of 1/60 s gives 0.5 and one of 1/30 s gives 1. A stall of 0.2 s would give 6 and is cut
// to 5.
float Application::FrameScaleFor(double elapsed)
{
    // A long stall advances animations by at most five nominal frames.
    float scale = float(elapsed * 30);
    return scale > 5.0f ? 5.0f : scale;
}

// The pacer's two moments and the frame trace share this counter, so their differences are
// meaningful. Tick's animation clock runs on PerformanceTimer instead.
static double CounterSeconds() { return double(platform::QueryCounter()) / double(platform::QueryCounterFrequency()); }

void Application::Tick()
{
    // A view switch since the last frame needs the picture that frame showed,
    // drawn from what has not moved on yet.
    KeepShownPicture();
    // The wait comes before the audio is read, so the frame shows the newest.
    const double delay = pacer.DelayBefore(CounterSeconds());
    // The sleep takes whole milliseconds, so a shorter delay would round to nothing. The cast
    // rounds down: 12.9 ms asks for 12, a little early rather than late.
    if (delay >= 0.001)
        platform::SleepMilliseconds(unsigned(delay * 1000));
    // Measured after the wait, so the frame's own sleep counts as elapsed. The clock takes the
    // full time while frameScale is capped: after 2 s the clock moves by 2 and the scale is 5.
    double elapsed = PerformanceTimer::Instance()->GetElapsedTime();
    time.clock += elapsed;
    time.frameScale = FrameScaleFor(elapsed);

    if (window) {
        bool inside = false;
        window->CursorPosition(&inside);
        if (!inside)
            cursorMoveTime = 0;
    }
    const double readAt = CounterSeconds();
    if (audio && audio->initialised) {
        AnalyseAudio();
        // The poll stands first in the condition so that it runs each frame even when there is no
        // overlay to show the message.
        if (audio->PollCaptureSource() && !audio->captureSourceInUse.Empty() && overlay)
            overlay->AddMessage(u"capture source: \x02%s\x01", audio->captureSourceInUse.Text());
    }
    FollowWindowSize();
    if (userInterface)
        userInterface->Update();
    if (graphics && graphics->initialized)
        RenderFrame();
    // RenderFrame ends with the present, so this is the moment it returned. The pacer gets it as
    // the basis for the next frame's delay.
    const double presentedAt = CounterSeconds();
    pacer.Presented(presentedAt);
    if (frameTrace) {
        std::fprintf(frameTrace, "%.6f %.6f\n", readAt, presentedAt);
        std::fflush(frameTrace); // read while the program runs
    }
}

void Application::CreateDrawnSubsystems()
{
    shown = ShownPicture();
    // Each constructor takes objects made before it, the visualization list both the overlay and
    // the transitions, so these lines cannot be reordered freely. DeleteDrawnSubsystems goes the
    // opposite way.
    overlay = new Overlay(&time);
    presetList = new PresetList(&graphics->activeColors, overlay, &time);
    transitionList = new TransitionList(&time);
    visualizationList = new VisualizationList(overlay, transitionList);
}

void Application::DeleteDrawnSubsystems()
{
    // The remembered picture holds a raw pointer to a view, so it is forgotten before the views
    // go.
    shown = ShownPicture();
    delete visualizationList;
    visualizationList = nullptr;
    delete transitionList;
    transitionList = nullptr;
    delete presetList;
    presetList = nullptr;
    delete overlay;
    overlay = nullptr;
}

void Application::ConnectSubsystems()
{
    // Graphics and audio keep plain pointers to the overlay, so this must run again whenever
    // CreateDrawnSubsystems has made a new one. The null tests allow for a set-up with some
    // subsystems absent.
    if (graphics)
        graphics->messageSink = overlay;
    if (audio)
        audio->messageSink = overlay;
    if (userInterface) {
        userInterface->graphics = graphics;
        userInterface->followsEitherSide = options.resizable;
    }
}

bool Application::InitializeMenus()
{
    // The menus work on these same objects, so each must exist by now. The options menu's actions
    // come back to this Application through MenuActions.
    MenuHost host;
    host.graphics = graphics;
    host.audio = audio;
    host.overlay = overlay;
    host.presetList = presetList;
    host.visualizationList = visualizationList;
    host.time = &time;
    host.actions = this;
    return menus && menus->Initialize(host);
}

bool Application::KeyboardLedAvailable() const { return KeyboardLedsAvailable(); }

bool Application::OnWidgetEvent(Widget** sender, uint32_t, intptr_t)
{
    // The sender alone decides what happens; the event code and the last argument are ignored.
    return HandleColorEditorEvent(userInterface, graphics, presetList, overlay, sender);
}

// Runs twice on a normal exit, once from Run and once from the destructor. Every pointer is nulled
// after its deletion, so the second pass finds nothing to do.
void Application::Shutdown()
{
    if (frameTrace)
        std::fclose(frameTrace);
    frameTrace = nullptr;
    // Graphics goes while the overlay it sends messages to still exists, and before the window it
    // was initialized on, which is destroyed last.
    delete graphics;
    graphics = nullptr;
    DeleteDrawnSubsystems();
    delete audio;
    audio = nullptr;
    delete filePlayback; // after the analysis that reads it
    filePlayback = nullptr;
    delete menus;
    menus = nullptr;
    delete userInterface;
    userInterface = nullptr;
    if (window) {
        platform::DestroyMainWindow(window);
        window = nullptr;
    }
}

// The box shows the summary, a blank line and then the text of LastError. A caller with a detail
// to report, such as the name of an unplayable file, must pass it to SetLastError first.
void Application::FatalError(const char16_t* summary, const char16_t* caption)
{
    WString text(summary);
    text.Append(u"\n\n");
    text.Append(LastError().Text());
    platform::ShowErrorBox(text.Text(), caption);
}

bool Application::ShowMainWindow() { return window && window->Show(); }

bool Application::IsMainWindowVisible() const { return window && window->IsVisible(); }
