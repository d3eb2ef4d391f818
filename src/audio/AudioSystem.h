#pragma once
#include "audio/AutoGain.h"
#include "audio/LevelMath.h"
#include "audio/LogSpectrum.h"
#include "common/MessageSink.h"
#include "common/ProgramOptions.h"
#include "common/TypedArray.h"
#include "common/WString.h"

#include <cstdint>

namespace platform {
class CaptureDevice;
class CaptureBuffer;
} // namespace platform

// A peak marker above one band.
struct BandPeak {
    float value;    // marker height, >= 0 while shown
    float velocity; // fall speed per frame-scale unit
    float hold;     // remaining hold, frame-scale units x 0.5
};

// Owns the sound input and every analysis result the views draw. The newest
// audio is analysed once per frame from the capture ring.
class AudioSystem {
public:
    static constexpr int ShortFrames = 512;
    static constexpr int LongFrames = 2048;
    static constexpr int ScopePoints = 512;

    AudioSystem();
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // Opens the system's default capture device.
    bool Init(const ProgramOptions& options);
    // The same with a given device (null counts as none); takes ownership.
    bool Init(platform::CaptureDevice* device, const ProgramOptions& options = ProgramOptions());
    bool Start();
    // Analyses the newest audio; rates advance by frameScale.
    void Update(float frameScale);
    void Shutdown();

    // Copies the newest length bytes, ending at the ring's read position, in
    // time order. length must be below the ring size.
    bool ReadLatestBlock(void* destination, uint32_t length);

    // The analysis steps of Update, fed with interleaved stereo PCM (amplified
    // in place): ShortFrames frames for the spectra, LongFrames for scope and levels.
    void AnalyseShortBlock(int16_t* block);
    void AnalyseLongBlock(int16_t* block);
    // LogFrames frames for the log spectrum (amplified in place).
    void AnalyseLogBlock(int16_t* block);
    // spectrum, spectrumNegated, bands and bandPeaks from per-bin magnitudes.
    void UpdateFromMagnitudes(const double (*magnitudes)[SpectrumBins]);

    // Rebuilds captureSources; unless index is uint32_t(-1), records from source index.
    bool SelectCaptureSource(uint32_t index);
    bool SelectCaptureSourceByName(const char16_t* name);
    // Once a frame: true when the source being recorded changed, its name
    // then in captureSourceInUse (empty while nothing is recorded).
    bool PollCaptureSource();

    // Levels -1, 0 and 1 (anything beyond counts as the nearest).
    void SetEqFalloff(int level);
    void SetPeakFalloff(int level);
    void SetPeakDelay(int level);
    int GetEqFalloffLevel() const;
    int GetPeakFalloffLevel() const;
    int GetPeakDelayLevel() const;
    // Automatic gain on top of amplification; a change posts a message.
    void SetAutoGain(bool on);
    // The factor the analysed samples are multiplied by.
    float TotalGain() const { return autoGainOn ? amplification * autoGain.Gain() : amplification; }

    bool initialised = false;
    platform::CaptureDevice* capture = nullptr;
    platform::CaptureBuffer* captureBuffer = nullptr;
    OwningArray<WString> captureSources;
    WString captureSourceInUse;
    float amplification = 1.0f;
    bool autoGainOn = false;
    AutoGain autoGain;
    // The length of the frame being analysed, in units of 1/30 s.
    float frameScale = 0;
    // Receives the confirmations of the level setters; none when null.
    MessageSink* messageSink = nullptr;
    float eqFalloff = 0.5f;
    float peakFalloff = 0.5f;
    float peakDelay = 6.0f;
    float spectrum[2][SpectrumBins] = {};
    float spectrumNegated[2][SpectrumBins] = {};
    float bands[2][BandCount] = {};
    float scope[ScopePoints] = {};
    float levels[2] = {};
    BandPeak bandPeaks[2][BandCount] = {};
    // The log spectrum, analysed only while logSpectrumWanted: each band's
    // height in units of which LogHeight is 0 dB and 0 is LogRangeDb below,
    // rising at once and falling at the eq falloff speed, and its marker.
    static constexpr float LogRangeDb = 72.0f;
    static constexpr float LogHeight = 400.0f;
    bool logSpectrumWanted = false;
    float logBands[LogBandCount] = {};
    BandPeak logPeaks[LogBandCount] = {};

private:
    void ClearCaptureSources();
    void UpdateSpectrum(int channel, const double* magnitudes, float frameScale);
    void UpdateBands(int channel, const double* magnitudes, float frameScale);
    void UpdateBandPeaks(int channel, float frameScale);
    void StepPeak(BandPeak& peak, float height, float frameScale) const;
    bool logSpectrumShown = false;
};
