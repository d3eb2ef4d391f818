/*
 * Decodes a sound file block by block into one vector, and turns a failed open, a decoding error
 * or an empty result into false.
 */
#include "audio/SoundClip.h"

#include "platform/AudioCapture.h"
#include "platform/SoundFile.h"

bool SoundClip::Load(const char16_t* path, WString* reason)
{
    samples.clear();
    platform::SoundDecoder* decoder = platform::OpenSoundFile(path, reason);
    if (!decoder)
        return false;
    constexpr int BlockFrames = 4096;
    int16_t block[BlockFrames * 2];
    int n;
    // A positive n counts frames of two samples each; zero ends the data and a negative value
    // means failure.
    while ((n = decoder->Read(block, BlockFrames)) > 0)
        samples.insert(samples.end(), block, block + 2 * n);
    // Deleted before n is examined, so both failure returns below have already released it.
    delete decoder;
    if (n < 0) {
        *reason = u"damaged sound data";
        return false;
    }
    if (samples.empty()) {
        *reason = u"holds no sound";
        return false;
    }
    return true;
}

double SoundClip::Seconds() const { return double(FrameCount()) / platform::CaptureFramesPerSecond; }
