#include "app/Application.h"

#include "app/CommandLine.h"
#include "app/PerformanceTimer.h"
#include "app/Switches.h"
#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "menus/MenuSystem.h"
#include "platform/Console.h"
#include "platform/SettingsFolder.h"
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

// --help and --version answer before anything needs a display, a sound server
// or the single-instance lock. True when the program is done.
static bool AnswerInformationSwitches(Application* app, const CommandLine& commandLine)
{
    InformationRequest request = FindInformationRequest(commandLine);
    if (request == InformationRequest::None)
        return false;
    if (request == InformationRequest::Version) {
        platform::PresentInformation((VersionText() + u"\n").c_str(), u"Korvanta", false);
        return true;
    }
    WString settings = platform::SettingsFolder(app->exeDirectory.Text());
    WString sample = platform::SamplePresetsFile(app->exeDirectory.Text());
    std::u16string usage = UsageText(app->exeName.Text(), settings.Text(), sample.Text());
    platform::PresentInformation(usage.c_str(), u"Korvanta", true);
    return true;
}

int ProgramMain()
{
    Application* app = Application::Instance();
    app->ReadModulePath();
    CommandLine* commandLine = CommandLine::Instance();
    commandLine->Parse(platform::GetCommandLineText());
    bool answered = AnswerInformationSwitches(app, *commandLine);
    if (!answered) {
        std::u16string warnings = UnknownSwitchWarnings(*commandLine);
        if (!warnings.empty())
            platform::WriteConsoleText(warnings.c_str(), true);
    }
    bool running = !answered && platform::AcquireSingleInstance(mutexName);
    int result = 0;
    if (running) {
        platform::BeginProcess();
        std::srand(platform::GetTickCount());
        result = app->Run();
        platform::EndProcess();
    }
    Application::DeleteInstance();
    PerformanceTimer::DeleteInstance();
    CommandLine::DeleteInstance();
    if (running)
        platform::ReleaseSingleInstance();
    return result;
}

void Application::ReadModulePath()
{
    char16_t path[260];
    if (!platform::ModuleFileName(path, 260))
        path[0] = 0;
    int cut = StrLen16(path);
    char16_t separator = platform::PathSeparator();
    while (cut > 0 && path[cut - 1] != separator)
        --cut;
    exeName = path + cut;
    path[cut] = 0;
    exeDirectory = path;
    if (exeDirectory.Empty() || exeDirectory[exeDirectory.Length() - 1] != separator)
        exeDirectory.Append(separator);
}

// The module path and the command line were read by ProgramMain.
int Application::Run()
{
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
    if (!audio->Init())
        return fail(u"Failed to initialize audio system.");
    if (!audio->Start())
        return fail(u"Failed to start capturing audio.");

    graphics->LoadColorPresets();
    RegisterVisualizations(graphics);
    RegisterTransitions(graphics);
    LoadConfig();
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
    if (audio && audio->initialised)
        audio->Update();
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
