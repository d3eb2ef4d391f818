#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/OfflineRender.h"
#include "app/ViewSwitches.h"
#include "app/PerformanceTimer.h"
#include "audio/AudioSystem.h"
#include "audio/FilePlayback.h"
#include "common/PathName.h"
#include "graphics/Graphics.h"
#include "menus/MenuSystem.h"
#include "platform/System.h"
#include "transitions/TransitionList.h"
#include "ui/ColorEditor.h"
#include "ui/UserInterface.h"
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

int ProgramMain()
{
    CommandLine::Instance()->Parse(platform::GetCommandLineText());
    // Rendering to files opens no window, so it may run beside a live copy.
    const bool single = !CommandLine::Instance()->HasSwitch(u"/render");
    if (single && !platform::AcquireSingleInstance(mutexName))
        return 0;
    platform::BeginProcess();
    std::srand(platform::GetTickCount());
    int result = Application::Instance()->Run();
    platform::EndProcess();
    Application::DeleteInstance();
    PerformanceTimer::DeleteInstance();
    CommandLine::DeleteInstance();
    if (single)
        platform::ReleaseSingleInstance();
    return result;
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

int Application::Run()
{
    if (!ReadModulePath())
        return -1;
    CommandLine* commandLine = CommandLine::Instance();
    commandLine->Parse(platform::GetCommandLineText());
    WString reason;
    const bool switchesRead = media.Read(*commandLine, &reason);
    if (commandLine->HasSwitch(u"/render")) {
        if (!switchesRead) {
            WString line(u"korvanta: ");
            line.Append(reason.Text());
            platform::WriteErrorLine(line.Text());
            return 1;
        }
        return RenderFileOffline(this, media);
    }
    if (!switchesRead) {
        SetLastError(u"%s", reason);
        FatalError(u"Invalid command line.", u"Error");
        return -1;
    }
    if (!Initialize())
        return -1;
    PerformanceTimer* timer = PerformanceTimer::Instance();
    bool quit = false;
    int exitCode = 0;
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
    CommandLine* commandLine = CommandLine::Instance();
    if (commandLine->HasSwitch(u"/log")) {
        WString path(commandLine->GetString(u"/log", exeDirectory));
        if (!path.Empty() && path[path.Length() - 1] != platform::PathSeparator())
            path.Append(platform::PathSeparator());
        path.Append(u"Kernel.log");
        logFile.Open(path.Text(), 1, 0, 3); // a log that cannot be created is ignored
    }
    if (commandLine->GetBool(u"/highpriority", false))
        platform::RaiseProcessPriority();

    PerformanceTimer* timer = PerformanceTimer::Instance();
    timer->Start();
    timer->Stop();
    clock = timer->GetAbsoluteTime();

    auto fail = [this](const char16_t* summary) {
        FatalError(summary, u"Error");
        return false;
    };
    if (!(graphics = new Graphics()))
        return fail(u"Failed to allocate graphics.");
    if (!(audio = new AudioSystem()))
        return fail(u"Failed to allocate audio.");
    if (!(menus = new MenuSystem()))
        return fail(u"Failed to allocate menus.");
    if (!(userInterface = new UserInterface()))
        return fail(u"Failed to allocate user interface.");

    bool border = commandLine->GetBool(u"/border", true);
    if (!CreateMainWindow(800, 500, border ? platform::StyleFramed : platform::StyleBorderless))
        return fail(u"Failed to create window.");
    if (commandLine->GetBool(u"/ui", false))
        BuildColorEditor(userInterface, this);

    if (!graphics->Initialize())
        return fail(u"Failed to initialize graphics.");
    if (!graphics->LoadFonts() || !graphics->CreateRenderTargets() || !graphics->LoadTextures())
        return fail(u"Failed to initialize resources.");
    if (!graphics->CreateBatchResources())
        return fail(u"Failed to initialize resource.");
    if (!media.input.Empty()) {
        WString reason;
        filePlayback = new FilePlayback();
        if (!filePlayback->Start(media.input.Text(), media.loop, &reason)) {
            SetLastError(u"%s: %s", media.input, reason);
            return fail(u"Failed to play the sound file.");
        }
        if (!audio->Init(new FileCaptureDevice(filePlayback->Clip(), *filePlayback, media.loop,
                                               DisplayFileName(media.input.Text()).Text())))
            return fail(u"Failed to initialize audio system.");
    } else if (!audio->Init()) {
        return fail(u"Failed to initialize audio system.");
    }
    if (!audio->Start())
        return fail(u"Failed to start capturing audio.");

    graphics->LoadColorPresets();
    RegisterVisualizations(graphics);
    RegisterTransitions(graphics);
    LoadConfig();
    WString unknown;
    if (!ApplyViewSwitches(graphics, media, &unknown)) {
        SetLastError(u"%s", unknown);
        return fail(u"Invalid command line.");
    }
    if (!menus->Initialize())
        return fail(u"Failed to initialize menu system.");
    graphics->AddMessage(u"press \x02" u"F1\x01 for help");
    timer->Start();
    return true;
}

float Application::FrameScaleFor(double elapsed)
{
    // A long stall advances animations by at most five nominal frames.
    float scale = float(elapsed * 30);
    return scale > 5.0f ? 5.0f : scale;
}

void Application::Tick()
{
    double elapsed = PerformanceTimer::Instance()->GetElapsedTime();
    clock += elapsed;
    frameScale = FrameScaleFor(elapsed);

    if (window) {
        bool inside = false;
        window->CursorPosition(&inside);
        if (!inside)
            cursorMoveTime = 0;
    }
    if (audio && audio->initialised) {
        audio->Update();
        if (audio->PollCaptureSource() && !audio->captureSourceInUse.Empty() && graphics)
            graphics->AddMessage(u"capture source: \x02%s\x01", audio->captureSourceInUse.Text());
    }
    if (userInterface)
        userInterface->Update();
    if (graphics && graphics->initialized)
        graphics->RenderFrame();
}

void Application::Shutdown()
{
    delete graphics;
    graphics = nullptr;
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

void Application::SetLastErrorArgs(const char16_t* format, const FormatArg* args, int count)
{
    static char16_t buffer[8096];
    FormatWide(buffer, 8096, format, args, std::size_t(count));
    lastError = buffer;
}

void Application::FatalError(const char16_t* summary, const char16_t* caption)
{
    WString text(summary);
    text.Append(u"\n\n");
    text.Append(lastError.Text());
    platform::ShowErrorBox(text.Text(), caption);
}

bool Application::ShowMainWindow()
{
    return window && window->Show();
}

bool Application::IsMainWindowVisible() const
{
    return window && window->IsVisible();
}
