// The file's sound through the default wave output, refilled from a thread.
#include "platform/AudioCapture.h"
#include "platform/SoundOutput.h"

#include <windows.h>
#include <mmsystem.h>

#include <vector>

namespace platform {

namespace {

constexpr int BufferCount = 4;
// At 44100 frames per second this is 882 frames, so the four buffers together hold 80 ms.
constexpr DWORD BufferFrames = CaptureFramesPerSecond / 50; // 20 ms each

// Plays a SoundSource by cycling four buffers through the device. Start fills and queues them all,
// then starts the thread that refills each one the device has finished. The source is borrowed,
// not owned, and must outlive this object.
class WaveOutPlayback : public SoundOutput {
public:
    explicit WaveOutPlayback(SoundSource* source) : source(source) {}
    ~WaveOutPlayback() override
    {
        // The thread uses the device and the buffers, so it has to end before either goes. Setting
        // the event wakes it at once instead of after its timeout.
        if (thread) {
            stopping = true;
            SetEvent(ready);
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
        }
        if (device) {
            // The reset hands back all queued buffers; one still playing could not be unprepared.
            waveOutReset(device);
            for (WAVEHDR& h : headers)
                if (h.dwFlags & WHDR_PREPARED)
                    waveOutUnprepareHeader(device, &h, sizeof h);
            waveOutClose(device);
        }
        if (ready)
            CloseHandle(ready);
    }
    WaveOutPlayback(const WaveOutPlayback&) = delete;
    WaveOutPlayback& operator=(const WaveOutPlayback&) = delete;

    bool Start()
    {
        // An auto-reset event that the device signals whenever it finishes a buffer.
        ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);
        WAVEFORMATEX format = {};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = CaptureChannels;
        format.nSamplesPerSec = CaptureFramesPerSecond;
        format.wBitsPerSample = 16;
        format.nBlockAlign = CaptureBytesPerFrame;
        format.nAvgBytesPerSec = CaptureFramesPerSecond * CaptureBytesPerFrame;
        if (!ready ||
            waveOutOpen(&device, WAVE_MAPPER, &format, DWORD_PTR(ready), 0, CALLBACK_EVENT) != MMSYSERR_NOERROR) {
            // Keeps the destructor from closing a device that was not opened.
            device = nullptr;
            return false;
        }
        for (int i = 0; i < BufferCount; ++i) {
            blocks[i].resize(BufferFrames * 2);
            headers[i] = WAVEHDR();
            headers[i].lpData = reinterpret_cast<LPSTR>(blocks[i].data());
            headers[i].dwBufferLength = BufferFrames * CaptureBytesPerFrame;
            if (waveOutPrepareHeader(device, &headers[i], sizeof headers[i]) != MMSYSERR_NOERROR)
                return false;
            // The first blocks are decoded on the calling thread. The refill thread does not exist
            // yet, so written has one user at a time.
            Queue(i);
        }
        thread = CreateThread(nullptr, 0, Refill, this, 0, nullptr);
        return thread != nullptr;
    }

    int64_t FramesHeard() override
    {
        MMTIME time = {};
        time.wType = TIME_SAMPLES;
        // A driver that cannot count in samples changes wType to the unit it used, and such a
        // value must not be taken for frames.
        if (waveOutGetPosition(device, &time, sizeof time) != MMSYSERR_NOERROR || time.wType != TIME_SAMPLES)
            return 0;
        // The 32-bit count wraps after a day of sound; carry it on.
        if (time.u.sample < lastPosition)
            wraps += int64_t(1) << 32;
        lastPosition = time.u.sample;
        return wraps + int64_t(time.u.sample);
    }

private:
    // The next stretch of the sound into buffer i, decoded here on the
    // refill thread (silence after the end), and hands it to the device.
    void Queue(int i)
    {
        // The stretch must be decoded before it can be copied. It is chosen by written and not by
        // the buffer's index, so the sound stays in order whichever buffer comes free first.
        source->DecodeUntil(written + BufferFrames);
        source->Copy(written, int(BufferFrames), blocks[i].data());
        written += BufferFrames;
        // Writing clears WHDR_DONE, so the refill loop leaves this buffer alone until it has been
        // played.
        waveOutWrite(device, &headers[i], sizeof headers[i]);
    }

    static DWORD WINAPI Refill(void* context)
    {
        WaveOutPlayback* self = static_cast<WaveOutPlayback*>(context);
        while (!self->stopping) {
            // One signal may stand for several finished buffers, so every header is looked at
            // after each wait. The timeout repeats the check even without a signal.
            WaitForSingleObject(self->ready, 100);
            for (int i = 0; i < BufferCount && !self->stopping; ++i)
                if (self->headers[i].dwFlags & WHDR_DONE)
                    self->Queue(i);
        }
        return 0;
    }

    SoundSource* source;
    int64_t written = 0;
    HWAVEOUT device = nullptr;
    HANDLE ready = nullptr, thread = nullptr;
    volatile bool stopping = false;
    WAVEHDR headers[BufferCount];
    std::vector<int16_t> blocks[BufferCount];
    DWORD lastPosition = 0;
    int64_t wraps = 0;
};

} // namespace

SoundOutput* StartSoundOutput(SoundSource* source, WString* reason)
{
    WaveOutPlayback* output = new WaveOutPlayback(source);
    if (!output->Start()) {
        // The destructor copes with a missing thread, device or event, so it also cleans up after
        // a failed start.
        delete output;
        *reason = u"cannot play through the wave output";
        return nullptr;
    }
    return output;
}

} // namespace platform
