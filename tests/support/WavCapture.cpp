/*
 * Turns a WAV file or given samples into capture input for tests. Load checks the file and hands
 * its samples to SetSamples, CreateBuffer makes the ring, and Feed copies frames into that ring,
 * looping over the samples. Feed does nothing until both a ring and at least one whole frame
 * exist. The ring's overrides count locks and unlocks so that a chosen one can report failure.
 */
#include "support/WavCapture.h"

#include "common/WString.h"

#include <cstdio>
#include <cstring>

bool TestRing::Start()
{
    started = !startFails;
    return started;
}

bool TestRing::Lock(uint32_t offset, uint32_t bytes, const void** piece1, uint32_t* size1, const void** piece2,
                    uint32_t* size2)
{
    // The count is raised before the comparison, so the first call is 1 and a failLockAt of 0
    // never matches.
    if (++locks == failLockAt)
        return false;
    return CaptureRing::Lock(offset, bytes, piece1, size1, piece2, size2);
}

bool TestRing::Unlock(const void* piece1, uint32_t size1, const void* piece2, uint32_t size2)
{
    // The real unlock runs even on the call chosen to fail; only the reported result changes.
    bool unlocked = CaptureRing::Unlock(piece1, size1, piece2, size2);
    return ++unlocks != failUnlockAt && unlocked;
}

namespace {

uint32_t Le32(const unsigned char* p)
{
    // Each byte is widened before its shift, since a top byte of 0x80 or more shifted by 24 would
    // not fit a signed int.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Le16(const unsigned char* p) { return uint16_t(p[0] | p[1] << 8); }

} // namespace

bool WavCapture::Load(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    std::fclose(file);

    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) || std::memcmp(bytes.data() + 8, "WAVE", 4)) {
        error = "not a WAV file";
        return false;
    }
    bool formatSeen = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* header = bytes.data() + at;
        std::size_t size = Le32(header + 4);
        std::size_t body = at + 8;
        // Subtracting is sound because the loop condition keeps body within the file; adding size
        // to body could wrap where size_t is 32 bits.
        if (size > bytes.size() - body) {
            error = "truncated chunk";
            return false;
        }
        if (!std::memcmp(header, "fmt ", 4)) {
            const unsigned char* f = bytes.data() + body;
            // The size test comes first, as the later ones read up to byte 15 of the chunk.
            if (size < 16 || Le16(f) != 1 || Le16(f + 2) != 2 || Le32(f + 4) != 44100 || Le16(f + 14) != 16) {
                error = "not 44100 Hz 16-bit stereo PCM";
                return false;
            }
            formatSeen = true;
        } else if (!std::memcmp(header, "data", 4)) {
            if (!formatSeen) {
                error = "data before format";
                return false;
            }
            // Only whole 4-byte frames are kept: 10 bytes of data give 2 frames, or 4 samples.
            std::vector<int16_t> read(size / 4 * 2);
            for (std::size_t i = 0; i < read.size(); ++i)
                read[i] = int16_t(Le16(bytes.data() + body + 2 * i));
            SetSamples(read);
            return true;
        }
        // Chunks are padded to even length: a body at 20 with size 5 puts the next header at 26.
        at = body + size + (size & 1);
    }
    error = "no audio data";
    return false;
}

void WavCapture::SetSamples(const std::vector<int16_t>& interleaved)
{
    samples = interleaved;
    frame = 0;
}

void WavCapture::Feed(int frames)
{
    std::size_t total = samples.size() / 2;
    if (!ring || total == 0)
        return;
    std::size_t left = std::size_t(frames);
    while (left > 0) {
        // Each run stops at the end of the samples. With 1000 frames, position 900 and 735 wanted,
        // it writes 100, wraps to 0, then writes 635.
        std::size_t run = total - frame < left ? total - frame : left;
        ring->Write(&samples[2 * frame], run * platform::CaptureBytesPerFrame);
        frame = (frame + run) % total;
        left -= run;
    }
}

platform::CaptureBuffer* WavCapture::CreateBuffer()
{
    if (createBufferFails)
        return nullptr;
    ring = new TestRing();
    return ring;
}

bool WavCapture::SelectSource(uint32_t index, OwningArray<WString>& names)
{
    if (sourcesFail)
        return false;
    for (const std::u16string& name : sources)
        names.Add(new WString(name.c_str()));
    // An index of uint32_t(-1) only lists the names and leaves the selection and its count alone.
    if (index != uint32_t(-1)) {
        selected = index;
        ++selections;
    }
    return true;
}

bool WavCapture::PollSourceInUse(WString* name)
{
    *name = sourceInUse.c_str();
    bool changed = sourceChanged;
    sourceChanged = false;
    return changed;
}
