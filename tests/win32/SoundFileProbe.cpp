// Decodes a sound file as the program does and prints what came out: the
// frame count (and the length the decoder announced), each side's RMS level and the left side's zero crossings per
// second, the largest working set, or the reason the file was refused; with a
// second file name the frames are written there too (16-bit stereo).
#include "platform/AudioCapture.h"
#include "platform/SoundFile.h"
#include "platform/win32/Wide.h"

#include <windows.h>
#include <psapi.h>

#include <cmath>
#include <cstdio>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: SoundFileProbe FILE [OUT.raw]\n");
        return 2;
    }
    FILE* out = argc == 3 ? _wfopen(argv[2], L"wb") : nullptr;
    WString reason;
    platform::SoundDecoder* decoder = platform::OpenSoundFile(reinterpret_cast<const char16_t*>(argv[1]), &reason);
    if (!decoder) {
        std::printf("refused: %ls\n", W(reason.Text()));
        return 1;
    }
    const long long length = decoder->FrameCount();
    static int16_t block[4096 * 2];
    long long frames = 0, crossings = 0;
    double sum[2] = {0, 0};
    int16_t last = 0;
    int n;
    while ((n = decoder->Read(block, 4096)) > 0) {
        for (int i = 0; i < n; ++i) {
            crossings += last < 0 && block[2 * i] >= 0;
            last = block[2 * i];
            for (int c = 0; c < 2; ++c)
                sum[c] += double(block[2 * i + c]) * block[2 * i + c];
        }
        frames += n;
        if (out)
            std::fwrite(block, 4, size_t(n), out);
    }
    if (out)
        std::fclose(out);
    delete decoder;
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    const double count = frames > 0 ? double(frames) : 1.0;
    std::printf("frames %lld\nlength %lld\nrms %.4f %.4f\nhz %.1f\npeak_kb %lu\n%s\n", frames, length,
                std::sqrt(sum[0] / count) / 32768, std::sqrt(sum[1] / count) / 32768,
                crossings * double(platform::CaptureFramesPerSecond) / count,
                (unsigned long)(memory.PeakWorkingSetSize / 1024), n < 0 ? "damaged" : "end");
    return n < 0 ? 3 : 0;
}
