// Arbitrary bytes as a sound file, opened the way /input opens one (its WAV
// length check, then the decoder) from a file that lives in memory: opening
// refuses them with a reason or decodes every frame without a fault.
#include "platform/SoundFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

static std::u16string Path(int fd)
{
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    return std::u16string(path.begin(), path.end());
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One memory file for the whole run, cut to each input's size.
    static const int fd = memfd_create("sound", MFD_CLOEXEC);
    static const std::u16string path = Path(fd);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != ssize_t(size))
        std::abort();
    WString reason;
    platform::SoundDecoder* decoder = platform::OpenSoundFile(path.c_str(), &reason);
    if (!decoder) {
        if (reason.Empty())
            std::abort(); // a refusal always says why
        return 0;
    }
    int16_t frames[2 * 4096];
    // A file of n bytes holds fewer than n frames; 44100 Hz from 1 Hz is the
    // most resampling can add.
    const int64_t most = int64_t(size) * 44100 + 4096;
    int64_t total = 0;
    for (int n; (n = decoder->Read(frames, 4096)) > 0;) {
        total += n;
        if (n > 4096 || total > most)
            std::abort();
    }
    delete decoder;
    return 0;
}
