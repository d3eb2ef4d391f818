// Runs the program's real capture and analysis without the graphics, so the
// end-to-end tests can check what reaches the spectrum from the sound server.
//
//   capture_probe STEP...
//     list                 prints each capture source as "source K NAME"
//     measure SECONDS      runs the frame tick at about 60 Hz, then prints
//                          "peak LEFT RIGHT" (spectrum bins) and "levels L R"
//     select NAME          SelectCaptureSourceByName, prints "selected 1|0"
//     watch SECONDS        the frame tick as in measure, printing every 50 ms
//                          "at SECONDS LEFT RIGHT LEVEL": time since the last
//                          run (or the watch's start), peak bins, mean level
//     run COMMAND          runs a shell command, then restarts the watch clock
// Every frame tick also polls the source in use, as the program does, and
// prints "in-use NAME" whenever it changes (NAME empty: nothing recorded).
// Built for Linux and for Windows (run under Wine); names are UTF-8 both ways.
#include "app/Application.h"
#include "common/LastError.h"
#include "audio/AudioSystem.h"
#include "common/WString.h"
#include "platform/System.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

std::string ToUtf8(const char16_t* text)
{
    std::string out;
    for (; *text; ++text) {
        uint32_t c = *text;
        if (c >= 0xD800 && c < 0xDC00 && text[1] >= 0xDC00 && text[1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (*++text - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6);
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | c >> 12);
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | c >> 18);
            out += char(0x80 | (c >> 12 & 0x3F));
            out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Source names given on the command line are plain ASCII in the tests.
std::u16string FromAscii(const char* text)
{
    std::u16string out;
    for (; *text; ++text)
        out += char16_t(static_cast<unsigned char>(*text));
    return out;
}

int PeakBin(const float* spectrum)
{
    int best = 1;
    for (int k = 1; k < SpectrumBins; ++k)
        if (spectrum[k] > spectrum[best])
            best = k;
    return best;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Runs the frame tick for the given time; with a report interval, prints the
// peaks that often, timed from since.
void Tick(AudioSystem& audio, double seconds, double interval, Clock::time_point since)
{
    Clock::time_point start = Clock::now(), last = start;
    double nextReport = 0;
    while (SecondsSince(start) < seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        Clock::time_point now = Clock::now();
        float scale = float(std::chrono::duration<double>(now - last).count() * 30);
        last = now;
        audio.Update(scale > 5.0f ? 5.0f : scale);
        if (audio.PollCaptureSource())
            std::printf("in-use %s\n", ToUtf8(audio.captureSourceInUse.Text()).c_str());
        if (interval > 0 && SecondsSince(start) >= nextReport) {
            nextReport += interval;
            std::printf("at %.3f %d %d %.4f\n", SecondsSince(since), PeakBin(audio.spectrum[0]),
                        PeakBin(audio.spectrum[1]), (audio.levels[0] + audio.levels[1]) / 2);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    platform::BeginProcess();
    AudioSystem audio;
    if (!audio.Init(ProgramOptions()) || !audio.Start()) {
        std::printf("error %s\n", ToUtf8(LastError().Text()).c_str());
        return 1;
    }
    Clock::time_point watchStart = Clock::now();
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "list")) {
            audio.SelectCaptureSource(uint32_t(-1));
            for (int k = 0; k < audio.captureSources.Count(); ++k)
                std::printf("source %d %s\n", k, ToUtf8(audio.captureSources.At<WString>(k)->Text()).c_str());
        } else if (!std::strcmp(argv[i], "measure") && i + 1 < argc) {
            Tick(audio, std::atof(argv[++i]), 0, watchStart);
            std::printf("peak %d %d\n", PeakBin(audio.spectrum[0]), PeakBin(audio.spectrum[1]));
            std::printf("levels %.4f %.4f\n", audio.levels[0], audio.levels[1]);
        } else if (!std::strcmp(argv[i], "watch") && i + 1 < argc) {
            Tick(audio, std::atof(argv[++i]), 0.05, watchStart);
        } else if (!std::strcmp(argv[i], "run") && i + 1 < argc) {
            std::fflush(stdout);
            int status = std::system(argv[++i]);
            std::printf("ran %d\n", status);
            watchStart = Clock::now();
        } else if (!std::strcmp(argv[i], "select") && i + 1 < argc) {
            std::u16string name = FromAscii(argv[++i]);
            std::printf("selected %d\n", audio.SelectCaptureSourceByName(name.c_str()) ? 1 : 0);
        } else {
            std::fprintf(stderr, "unknown step %s\n", argv[i]);
            return 2;
        }
        std::fflush(stdout);
    }
    audio.Shutdown();
    Application::DeleteInstance();
    platform::EndProcess();
    return 0;
}
