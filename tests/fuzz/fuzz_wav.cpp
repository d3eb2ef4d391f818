// Reads any bytes as a WAV file the way the Windows decoder does: the header
// from the first 64 KiB, then every frame it promises converted, reading
// only inside the bytes given.
#include "audio/WavFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WavLayout layout;
    const size_t head = size < 65536 ? size : 65536;
    if (ReadWavLayout(data, head, size, &layout))
        return 0;
    if (layout.dataOffset + layout.dataBytes > size)
        __builtin_trap(); // a layout past the file's end
    const size_t frames = size_t(layout.FrameCount());
    std::vector<int16_t> out(frames * 2);
    WavFramesToStereo16(layout, data + layout.dataOffset, frames, out.data());
    return 0;
}
