/*
 * Turns the newest captured audio into the spectra, bands, peaks, scope and levels that
 * AudioSystem holds. Update reads a separate block for each analysis, because each one amplifies
 * its samples in place, and it stores frameScale first because the steps take their rates from it.
 * The buffers and the table here are static, so two analyses must not run at the same time.
 */
#include "audio/Amplify.h"
#include "audio/AudioSystem.h"
#include "audio/RealFft.h"
#include "audio/SpectrumInput.h"

#include <algorithm>
#include <cstring>

// One set of working buffers for the whole program; nothing is allocated per frame.
namespace {
int16_t shortBlock[AudioSystem::ShortFrames * 2];
int16_t longBlock[AudioSystem::LongFrames * 2];
int16_t logBlock[LogFrames * 2];
double transform[2][RealFftSize];
double magnitude[2][SpectrumBins];

// The index-only part of the level scale, computed once.
struct Lowerings {
    bool built = false;
    float bins[SpectrumBins];
    float bands[BandCount];
};
Lowerings lowerings;

// Built on the first call. The values depend on the index alone, so a change of gain or falloff
// does not make them stale.
const Lowerings& GetLowerings()
{
    if (!lowerings.built) {
        for (int k = 0; k < SpectrumBins; ++k)
            lowerings.bins[k] = LevelLowering(0.5f, 1.5f, k, SpectrumBins);
        for (int i = 0; i < BandCount; ++i)
            lowerings.bands[i] = LevelLowering(1.06f, 2.0f, i, BandCount);
        lowerings.built = true;
    }
    return lowerings;
}
} // namespace

// A failed read ends the update and leaves the results it would have fed at their last values.
void AudioSystem::Update(float elapsedScale)
{
    frameScale = elapsedScale;
    std::memset(shortBlock, 0, sizeof shortBlock);
    if (!ReadLatestBlock(shortBlock, sizeof shortBlock))
        return;
    AnalyseShortBlock(shortBlock);
    if (!ReadLatestBlock(longBlock, sizeof longBlock))
        return;
    AnalyseLongBlock(longBlock);
    // The other views never pay for the long transform.
    if (!logSpectrumWanted) {
        logSpectrumShown = false;
        return;
    }
    if (!logSpectrumShown) {
        // Shown again: nothing left over from the last time.
        std::memset(logBands, 0, sizeof logBands);
        std::memset(logPeaks, 0, sizeof logPeaks);
        logSpectrumShown = true;
    }
    if (ReadLatestBlock(logBlock, sizeof logBlock))
        AnalyseLogBlock(logBlock);
}

void AudioSystem::AnalyseLogBlock(int16_t* block)
{
    const float gain = TotalGain();
    if (gain != 1.0f)
        Amplify(block, LogFrames * 2, gain);
    float decibels[LogBandCount];
    LogBandLevels(block, decibels);
    // At a falloff of 0.5 and a frameScale of 1 a band drops 17.5 units a frame, which is 3.15 dB
    // at 400 units for 72 dB.
    const float fall = eqFalloff * 35.0f * frameScale;
    for (int i = 0; i < LogBandCount; ++i) {
        // -36 dB gives (-0.5 + 1) * 400 = 200; levels below -72 dB clamp to 0 and those above 0 dB
        // to 400.
        const float v = std::clamp((decibels[i] / LogRangeDb + 1.0f) * LogHeight, 0.0f, LogHeight);
        logBands[i] = v > logBands[i] ? v : std::max(0.0f, logBands[i] - fall);
        StepPeak(logPeaks[i], logBands[i], frameScale);
    }
}

void AudioSystem::AnalyseShortBlock(int16_t* block)
{
    const float gain = TotalGain();
    if (gain != 1.0f)
        Amplify(block, ShortFrames * 2, gain);
    for (int c = 0; c < 2; ++c) {
        WindowChannel(block, c, transform[c]);
        RealFft512(transform[c]);
        PackedMagnitudes(transform[c], magnitude[c]);
    }
    UpdateFromMagnitudes(magnitude);
}

void AudioSystem::UpdateFromMagnitudes(const double (*magnitudes)[SpectrumBins])
{
    for (int c = 0; c < 2; ++c)
        UpdateSpectrum(c, magnitudes[c], frameScale);
    // The bands must be stepped before their peaks, which are compared with the new heights.
    for (int c = 0; c < 2; ++c)
        UpdateBands(c, magnitudes[c], frameScale);
    for (int c = 0; c < 2; ++c)
        UpdateBandPeaks(c, frameScale);
}

void AudioSystem::UpdateSpectrum(int channel, const double* magnitudes, float frameScale)
{
    float fall = eqFalloff * 35.0f * frameScale;
    const float* lowering = GetLowerings().bins;
    for (int k = 0; k < SpectrumBins; ++k) {
        // A zero magnitude scales to minus infinity, so the comparison below fails and the bar
        // falls at its normal speed.
        float v = LevelScaleLowered(float(magnitudes[k]), 200.0f, 4.0f, lowering[k]);
        float s = spectrum[channel][k];
        if (v > s) {
            s = v;
        } else {
            s = s - fall;
            if (s < 0.0f)
                s = 0.0f;
        }
        spectrum[channel][k] = s;
        spectrumNegated[channel][k] = -s;
    }
}

// The share of the way to the target covered in one frame. 0.5 * 1 goes halfway; a slow frame with
// frameScale 3 would give 1.5 and overshoot, so the cap at 1 lands on the target.
static float EaseFactor(float frameScale, float eqFalloff)
{
    float t = frameScale * eqFalloff;
    return t < 1.0f ? t : 1.0f;
}

void AudioSystem::UpdateBands(int channel, const double* magnitudes, float frameScale)
{
    float t = EaseFactor(frameScale, eqFalloff);
    const float* lowering = GetLowerings().bands;
    for (int i = 0; i < BandCount; ++i) {
        int lo = 0, hi = 0;
        BandBins(i, &lo, &hi);
        double sum = 0;
        for (int k = lo; k < hi; ++k)
            sum += magnitudes[k];
        // Needs hi above lo: every band has to hold at least one bin.
        float mean = float(sum / (hi - lo));
        float v = LevelScaleLowered(mean, 260.0f, 4.1f, lowering[i]);
        // The target is the negated height; UpdateBandPeaks turns the sign back for the markers.
        float f = v > 0.0f ? -v : 0.0f; // also 0 for a v that is not a number
        bands[channel][i] = SmoothStepTowards(bands[channel][i], f, t);
    }
}

void AudioSystem::UpdateBandPeaks(int channel, float frameScale)
{
    for (int i = 0; i < BandCount; ++i)
        StepPeak(bandPeaks[channel][i], -bands[channel][i], frameScale);
}

// A higher x lifts the marker and restarts its hold. The hold shrinks by 0.5 * frameScale, so a
// peakDelay of 6 lasts 12 frames at frameScale 1. The value then moves before the velocity grows:
// with a peakFalloff of 0.5 the drops are 0, 0.5, 1 and so on. The last drop may end below zero,
// and an x of 0 lifts it back.
void AudioSystem::StepPeak(BandPeak& p, float x, float frameScale) const
{
    if (x > p.value) {
        p.value = x;
        p.hold = peakDelay;
        p.velocity = 0.0f;
    } else if (p.hold > 0.0f) {
        p.hold = p.hold - 0.5f * frameScale;
    } else if (p.value > 0.0f) {
        p.value = p.value - frameScale * p.velocity;
        p.velocity = p.velocity + frameScale * peakFalloff;
    }
}

void AudioSystem::AnalyseLongBlock(int16_t* block)
{
    // The gain follows the sound as it comes in; the next frame's short block gets it too.
    if (autoGainOn) {
        float rms = 0, peak = 0;
        // Measured before Amplify changes the block and scaled by amplification alone, so the
        // automatic gain does not react to its own effect.
        MeasureBlock(block, LongFrames * 2, amplification, &rms, &peak);
        autoGain.Update(rms, peak, frameScale);
    }
    const float gain = TotalGain();
    if (gain != 1.0f)
        Amplify(block, LongFrames * 2, gain);
    float t = EaseFactor(frameScale, eqFalloff);

    // Every 4th frame, oldest first, as a mono waveform.
    for (int k = 0; k < ScopePoints; ++k) {
        // Two samples per frame times 4 frames is a step of 8; the last point, 511, reads samples
        // 4088 and 4089 of 4096.
        double left = block[2 * 4 * k];
        double right = block[2 * 4 * k + 1];
        float target = float((left + right) * 0.5 / 32768.0);
        scope[k] = t < 1.0f ? scope[k] + t * (target - scope[k]) : target;
    }

    for (int c = 0; c < 2; ++c) {
        float sum = 0.0f;
        for (int m = 0; m < LongFrames; ++m) {
            float s = float(block[2 * m + c]) / 32768.0f;
            sum += s < 0.0f ? -s : s;
        }
        // 1.4 times the mean absolute sample: a steady magnitude of half full scale aims at 0.7.
        float target = 1.4f * sum / float(LongFrames);
        levels[c] = SmoothStepTowards(levels[c], target, t);
    }
}
