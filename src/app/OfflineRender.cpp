// Rendering a sound file to pictures or a video without a window.
#include "app/Application.h"

#include "app/MediaSwitches.h"
#include "app/ViewSwitches.h"
#include "audio/AudioSystem.h"
#include "audio/FileCapture.h"
#include "audio/SoundStream.h"
#include "platform/PathName.h"
#include "graphics/Graphics.h"
#include "overlay/Overlay.h"
#include "platform/FrameOutput.h"
#include "platform/OffscreenRendering.h"
#include "platform/ParallelRunner.h"
#include "platform/StopRequests.h"
#include "platform/System.h"
#include "presets/PresetList.h"
#include "transitions/TransitionList.h"
#include "visualizations/VisualizationList.h"

#include <cstdlib>
#include <vector>

namespace {

// The listener's place in the clip when the current frame is shown.
class FrameClock : public PlaybackPosition {
public:
    explicit FrameClock(int fps) : fps(fps) {}
    // Multiplies before dividing, and from the frame number rather than a running sum, so rounding
    // does not build up: at 60 fps, frame 120 lies exactly two seconds of capture frames into the
    // clip.
    int64_t FramesHeard() override { return frame * int64_t(platform::CaptureFramesPerSecond) / fps; }

    int64_t frame = 0;

private:
    int fps;
};

int Fail(const char16_t* file, const char16_t* reason)
{
    WString line(u"korvanta: ");
    line.Append(file);
    line.Append(u": ");
    line.Append(reason);
    platform::WriteProgressLine(nullptr);
    platform::WriteErrorLine(line.Text());
    return 1;
}

// Percent, frames per second and the time left, at most four times a second;
// frames done instead of the percent when the length is not known (-1).
class Progress {
public:
    explicit Progress(int64_t frames) : frames(frames), start(Now()) {}

    void Show(int64_t done)
    {
        const double now = Now();
        if (now - shown < 0.25 && (frames < 0 || done < frames))
            return;
        shown = now;
        const double rate = now > start ? double(done) / (now - start) : 0;
        char16_t text[128];
        if (frames < 0) {
            FormatTo(text, 128, u"rendering: %d frames  %.1f fps", int(done), rate);
        } else {
            // The length is the file's own estimate; the end is known only at the end.
            const int64_t all = done < frames ? frames : done;
            const double left = rate > 0 ? double(all - done) / rate : 0;
            FormatTo(text, 128, u"rendering: %3d%%  %.1f fps  %d s left", int(done * 100 / all), rate, int(left + 0.5));
        }
        platform::WriteProgressLine(text);
    }
    void End() { platform::WriteProgressLine(nullptr); }

private:
    static double Now() { return double(platform::QueryCounter()) / double(platform::QueryCounterFrequency()); }

    int64_t frames;
    double start;
    double shown = -1;
};

// The start-up of the live program without window, recording, menus or
// colour editor; null, or the failure in reason.
const char16_t* SetUp(Application* app, platform::RenderSystem* system, platform::CaptureDevice* capture,
                      const MediaSwitches& switches, WString* reason)
{
    app->graphics = new Graphics();
    app->CreateDrawnSubsystems();
    app->audio = new AudioSystem();
    app->ConnectSubsystems();
    Graphics* graphics = app->graphics;
    if (!app->audio->Init(capture, app->options) || !app->audio->Start())
        return u"cannot read the sound";
    if (!graphics->Initialize(system, nullptr, app->options))
        return u"cannot initialize the software renderer";
    if (!graphics->LoadFonts() || !graphics->CreateRenderTargets() || !graphics->LoadTextures() ||
        !graphics->CreateBatchResources())
        return u"cannot initialize the renderer's resources";
    app->presetList->LoadColorPresets(PresetList::PresetsFile(app->exeDirectory.Text()).Text());
    RegisterVisualizations(app->visualizationList);
    RegisterTransitions(app->transitionList);
    app->LoadConfig();
    if (app->options.autoGain)
        app->audio->SetAutoGain(true);
    if (!ApplyViewSwitches(app->visualizationList, app->presetList, switches, reason))
        return reason->Text();
    // A render shows the chosen view from its first frame: the start-up
    // transition counts as long over, and the start-up messages (key hints,
    // files loaded) are left out.
    app->transitionList->transitionStart = Application::OfflineClockStart - 60;
    app->overlay->DropMessages();
    return nullptr;
}

} // namespace

int Application::RenderFile()
{
    Application* app = this;
    const MediaSwitches& switches = media;
    if (switches.input.Empty())
        return Fail(u"/render", u"needs /input=FILE, the sound file to render");
    SoundStream sound;
    WString reason;
    if (!sound.Open(switches.input.Text(), false, &reason))
        return Fail(switches.input.Text(), reason.Text());

    const int fps = switches.fps;
    const int64_t length = sound.FrameCount();
    const int64_t frames = length < 0 ? -1
                                      : (length * fps + platform::CaptureFramesPerSecond - 1) /
                                            platform::CaptureFramesPerSecond;
    platform::FrameFormat format;
    format.width = switches.width;
    format.height = switches.height;
    format.fps = fps;
    format.soundPath = switches.input.Text();
    format.overwrite = app->options.overwrite;
    if (length < 0 && platform::KindOfOutput(switches.render.Text()) == platform::OutputKind::Video)
        return Fail(switches.render.Text(), u"a video reads its sound from /input a second time, which a pipe cannot "
                                            u"give; render a pipe to a folder of PNGs");
    // From here a stop request only sets a flag: the frames so far are removed, not left half done.
    platform::CatchStopRequests();

    // Every run draws the same: the transitions' choices, the clock and the
    // frame length all follow the frame number.
    std::srand(1);
    app->offline = true;
    app->time.clock = Application::OfflineClockStart - 1.0 / fps;
    app->time.frameScale = Application::FrameScaleFor(1.0 / fps);
    platform::ParallelRunner* runner = platform::CreateParallelRunner(0);
    FrameClock position(fps);
    const char16_t* failure = SetUp(
        app, platform::CreateSoftwareRenderSystem(format.width, format.height, runner),
        new FileCaptureDevice(sound, position, DisplayFileName(switches.input.Text()).Text()), switches, &reason);
    auto* readback = app->graphics ? dynamic_cast<platform::PresentedFrameReadback*>(app->graphics->device) : nullptr;
    if (!failure && !readback)
        failure = u"cannot read the frames back";
    // Opened once the rest is ready: a render that cannot start touches no output.
    platform::FrameWriter* writer = nullptr;
    if (!failure && !(writer = platform::CreateFrameWriter(switches.render.Text(), format, &reason)))
        failure = reason.Text();

    int result = 0;
    if (failure) {
        result = Fail(switches.render.Text(), failure);
    } else {
        std::vector<uint32_t> pixels(size_t(format.width) * size_t(format.height));
        Progress progress(frames);
        bool stored = true;
        const char16_t* stop = nullptr;
        int stopCode = 0;
        // A frame for every start of a frame's time that holds sound: the
        // stream says where the sound ends once it gets there.
        for (int64_t n = 0; stored && !(stop = platform::StopRequested(&stopCode)); ++n) {
            position.frame = n;
            const int64_t heard = position.FramesHeard();
            sound.DecodeUntil(heard + 1);
            if (sound.Decoded() <= heard)
                break;
            const double clock = Application::OfflineClockStart + double(n) / fps;
            app->time.frameScale = Application::FrameScaleFor(clock - app->time.clock);
            app->time.clock = clock;
            app->AnalyseAudio();
            app->RenderFrame();
            stored = readback->ReadPresentedPixels(pixels.data()) && writer->Write(pixels.data());
            progress.Show(n + 1);
        }
        progress.End();
        if (!stop)
            stop = platform::StopRequested(&stopCode);
        if (stop) {
            delete writer; // without Finish: nothing of this render stays
            writer = nullptr;
            WString line(u"stopped by ");
            line.Append(stop);
            line.Append(u"; nothing written");
            Fail(switches.render.Text(), line.Text());
            result = stopCode;
        } else if (stored && sound.Failed()) {
            delete writer; // without Finish: nothing of this render stays
            writer = nullptr;
            result = Fail(switches.input.Text(), u"damaged sound data");
        } else if (!(writer->Finish() && stored)) {
            result = Fail(switches.render.Text(), writer->Failure().Text());
        }
    }
    app->Shutdown();
    delete writer;
    delete runner;
    return result;
}
