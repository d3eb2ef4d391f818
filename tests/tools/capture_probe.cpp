// Runs the program's real capture and analysis without the graphics, so the
// end-to-end tests can check what reaches the spectrum from the sound server.
//
//   capture_probe STEP...
//     list                 prints each capture source as "source K NAME"
//     measure SECONDS      runs the frame tick at about 60 Hz, then prints
//                          "peak LEFT RIGHT" (spectrum bins) and "levels L R"
//     select NAME          SelectCaptureSourceByName, prints "selected 1|0"
#include "app/Application.h"
#include "audio/AudioSystem.h"
#include "common/WString.h"
#include "platform/linux/Utf.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

int PeakBin(const float* spectrum)
{
    int best = 1;
    for (int k = 1; k < SpectrumBins; ++k)
        if (spectrum[k] > spectrum[best])
            best = k;
    return best;
}

void Measure(AudioSystem& audio, double seconds)
{
    using Clock = std::chrono::steady_clock;
    Application* app = Application::Instance();
    Clock::time_point start = Clock::now(), last = start;
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        Clock::time_point now = Clock::now();
        float scale = float(std::chrono::duration<double>(now - last).count() * 30);
        app->frameScale = scale > 5.0f ? 5.0f : scale;
        last = now;
        audio.Update();
    }
    std::printf("peak %d %d\n", PeakBin(audio.spectrum[0]), PeakBin(audio.spectrum[1]));
    std::printf("levels %.4f %.4f\n", audio.levels[0], audio.levels[1]);
}

} // namespace

int main(int argc, char** argv)
{
    AudioSystem audio;
    Application* app = Application::Instance();
    if (!audio.Init() || !audio.Start()) {
        std::printf("error %s\n", platform::ToUtf8(app->lastError.Text()).c_str());
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "list")) {
            audio.SelectCaptureSource(uint32_t(-1));
            for (int k = 0; k < audio.captureSources.Count(); ++k)
                std::printf("source %d %s\n", k, platform::ToUtf8(audio.captureSources.At<WString>(k)->Text()).c_str());
        } else if (!std::strcmp(argv[i], "measure") && i + 1 < argc) {
            Measure(audio, std::atof(argv[++i]));
        } else if (!std::strcmp(argv[i], "select") && i + 1 < argc) {
            std::u16string name = platform::FromUtf8(argv[++i]);
            std::printf("selected %d\n", audio.SelectCaptureSourceByName(name.c_str()) ? 1 : 0);
        } else {
            std::fprintf(stderr, "unknown step %s\n", argv[i]);
            return 2;
        }
        std::fflush(stdout);
    }
    audio.Shutdown();
    Application::DeleteInstance();
    return 0;
}
