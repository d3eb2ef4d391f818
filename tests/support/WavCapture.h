#pragma once
#include "platform/linux/CaptureRing.h"

#include <cstdint>
#include <string>
#include <vector>

// The capture ring with faults switched on by hand: the nth lock or unlock
// (counting from 1) fails, as a lost device would make it.
class TestRing : public platform::CaptureRing {
public:
    bool Start() override;
    bool Lock(uint32_t offset, uint32_t bytes, const void** piece1, uint32_t* size1, const void** piece2,
              uint32_t* size2) override;
    bool Unlock(const void* piece1, uint32_t size1, const void* piece2, uint32_t size2) override;

    bool startFails = false;
    int failLockAt = 0;
    int failUnlockAt = 0;
    int locks = 0;
    int unlocks = 0;
    bool started = false;
};

// A capture device that plays interleaved 44100 Hz 16-bit stereo frames (a
// WAV file or samples given directly) into its ring on demand, so analysis
// sees known audio at known read positions. Feed(735) before each Update of a
// 60 Hz frame plays the file in real time, the same on every run:
//   WavCapture* device = new WavCapture();
//   audio.Init(device);             // the AudioSystem owns the device
//   device->Load(path);
//   device->Feed(735); audio.Update();
class WavCapture : public platform::CaptureDevice {
public:
    // Reads a PCM WAV file of exactly the capture format; false with error set otherwise.
    bool Load(const std::string& path);
    void SetSamples(const std::vector<int16_t>& interleaved);
    // Appends the next frames of the audio to the ring, looping at its end.
    void Feed(int frames);

    platform::CaptureBuffer* CreateBuffer() override;
    // Lists the names given in sources; remembers the index last selected.
    bool SelectSource(uint32_t index, OwningArray<WString>& names) override;
    // Reports sourceInUse, as changed while sourceChanged is set (then clears it).
    bool PollSourceInUse(WString* name) override;

    bool createBufferFails = false;
    bool sourcesFail = false;
    std::vector<std::u16string> sources;
    uint32_t selected = uint32_t(-1);
    int selections = 0;
    std::u16string sourceInUse;
    bool sourceChanged = false;
    TestRing* ring = nullptr; // owned by whoever took it from CreateBuffer
    std::string error;

private:
    std::vector<int16_t> samples;
    std::size_t frame = 0;
};
