// Any bytes as a WAV file read the way the Windows decoder reads one: the
// layout from the first 64 KiB, then the data chunk block by block through a
// source in memory, more than two channels mixed down. Every read stays inside
// the data chunk and every frame the layout promises is handed out.
#include "audio/WavFile.h"
#include "platform/capture/WavBlockDecoder.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

constexpr int BlockFrames = 4096; // the Windows decoders' block

class MemoryBytes : public platform::ByteSource {
public:
    MemoryBytes(const uint8_t* data, size_t size, const WavLayout& layout)
        : data(data), size(size), begin(layout.dataOffset), end(layout.dataOffset + layout.dataBytes)
    {
    }
    bool ReadAt(uint64_t offset, uint8_t* bytes, size_t count) override
    {
        if (offset < begin || offset + count > end || count == 0)
            __builtin_trap(); // outside the samples
        if (offset + count > size)
            return false;
        std::memcpy(bytes, data + offset, count);
        return true;
    }

private:
    const uint8_t* data;
    size_t size;
    uint64_t begin, end;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WavLayout layout;
    const size_t head = size < 65536 ? size : 65536;
    if (ReadWavLayout(data, head, size, &layout))
        return 0;
    platform::WavBlockDecoder decoder(new MemoryBytes(data, size, layout), layout, BlockFrames);
    const int64_t promised = decoder.FrameCount();
    if (promised != int64_t(layout.FrameCount()))
        __builtin_trap();
    // Callers ask for a block or for less; the asked sizes follow the input's size.
    static int16_t frames[2 * BlockFrames];
    const int asks[] = {BlockFrames, 1, 777, BlockFrames * 2};
    int64_t total = 0;
    for (size_t i = size;; ++i) {
        const int ask = asks[i % 4];
        const int n = decoder.Read(frames, ask);
        if (n < 0 || n > ask || n > BlockFrames)
            __builtin_trap(); // the whole data chunk is in memory
        if (n == 0)
            break;
        total += n;
    }
    if (total != promised)
        __builtin_trap();
    return 0;
}
