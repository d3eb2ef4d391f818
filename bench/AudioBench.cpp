// The per-frame analysis and its transform, each beside the same work done
// with FFTW, so the ratio shows what our own FFT costs.
#include "audio/Amplify.h"
#include "audio/AudioSystem.h"
#include "audio/LogSpectrum.h"
#include "audio/RealFft.h"
#include "audio/SpectrumInput.h"
#include "support/AudioSignals.h"
#include "support/WavCapture.h"

#include <benchmark/benchmark.h>
#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// FillWindowedNoise writes it and the two transform benchmarks copy from it on every pass, so both
// time the same input.
double windowed[RealFftSize];

// The fixed seed makes each call produce the same noise. The block holds interleaved stereo, hence
// twice RealFftSize, and WindowChannel takes channel 0 alone out of it.
void FillWindowedNoise()
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-32768, 32767);
    int16_t block[RealFftSize * 2];
    for (int16_t& s : block)
        s = int16_t(sample(random));
    WindowChannel(block, 0, windowed);
}

void BM_RealFft512_Own(benchmark::State& state)
{
    FillWindowedNoise();
    double data[RealFftSize];
    for (auto _ : state) {
        // RealFft512 is handed just this one buffer, so the input is restored before each pass
        // rather than feeding it what the last pass left. The FFTW loop pays for the same copy,
        // which keeps the ratio fair.
        std::memcpy(data, windowed, sizeof data);
        RealFft512(data);
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_RealFft512_Own);

void BM_RealFft512_Fftw(benchmark::State& state)
{
    FillWindowedNoise();
    double* in = fftw_alloc_real(RealFftSize);
    fftw_complex* out = fftw_alloc_complex(RealFftSize / 2 + 1);
    // Planning with FFTW_MEASURE runs trial transforms that overwrite both arrays, so it has to
    // come before the input is copied in, and outside the timed loop.
    fftw_plan plan = fftw_plan_dft_r2c_1d(RealFftSize, in, out, FFTW_MEASURE);
    for (auto _ : state) {
        std::memcpy(in, windowed, sizeof windowed);
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
}
BENCHMARK(BM_RealFft512_Fftw);

// An AudioSystem reading a ring that holds a steady two-tone signal.
struct Capture {
    Capture()
    {
        device = new WavCapture();
        audio.Init(device);
        // The samples are set and fed once, before any timing. No benchmark feeds more, so each
        // pass analyses the same newest audio.
        device->SetSamples(signals::Sine(440, 12000, 44100, 3000));
        device->Feed(8192);
    }
    AudioSystem audio;
    WavCapture* device;
};

// Frame after frame of the same ring, with whatever the caller switched on.
void RunUpdates(benchmark::State& state, Capture& capture)
{
    // Update takes the frame length in units of 1/30 s, as Application::FrameScaleFor computes it,
    // so 0.5 stands for a frame at 60 per second.
    for (auto _ : state) {
        capture.audio.Update(0.5f);
        benchmark::DoNotOptimize(capture.audio.spectrum);
        benchmark::DoNotOptimize(capture.audio.logBands);
    }
}

void BM_AudioUpdate_Own(benchmark::State& state)
{
    Capture capture;
    RunUpdates(state, capture);
}
BENCHMARK(BM_AudioUpdate_Own);

// AudioSystem::Update step for step, with FFTW in place of RealFft512.
void BM_AudioUpdate_Fftw(benchmark::State& state)
{
    Capture capture;
    AudioSystem& audio = capture.audio;
    static int16_t shortBlock[AudioSystem::ShortFrames * 2];
    static int16_t longBlock[AudioSystem::LongFrames * 2];
    static double magnitudes[2][SpectrumBins];
    double* in = fftw_alloc_real(RealFftSize);
    fftw_complex* out = fftw_alloc_complex(RealFftSize / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(RealFftSize, in, out, FFTW_MEASURE);
    for (auto _ : state) {
        std::memset(shortBlock, 0, sizeof shortBlock);
        if (!audio.ReadLatestBlock(shortBlock, sizeof shortBlock))
            break;
        // A gain of exactly 1 would leave the samples as they are. Otherwise both interleaved
        // channels are scaled in one call, hence ShortFrames * 2.
        if (audio.amplification != 1.0f)
            Amplify(shortBlock, AudioSystem::ShortFrames * 2, audio.amplification);
        for (int c = 0; c < 2; ++c) {
            WindowChannel(shortBlock, c, in);
            fftw_execute(plan);
            // Bin 0 stays out of the loop because it counts its real part twice: a real part of 3
            // gives sqrt(9 + 9), about 4.24, where the loop's formula would give 3, the imaginary
            // part there being 0.
            magnitudes[c][0] = std::sqrt(out[0][0] * out[0][0] + out[0][0] * out[0][0]);
            for (int k = 1; k < SpectrumBins; ++k)
                magnitudes[c][k] = std::sqrt(out[k][0] * out[k][0] + out[k][1] * out[k][1]);
        }
        // Both channels must be complete by now, as one call takes the pair. The long block below
        // still goes through the program's own analysis, so just the short transform is exchanged.
        audio.UpdateFromMagnitudes(magnitudes);
        if (!audio.ReadLatestBlock(longBlock, sizeof longBlock))
            break;
        audio.AnalyseLongBlock(longBlock);
        benchmark::DoNotOptimize(audio.spectrum);
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
}
BENCHMARK(BM_AudioUpdate_Fftw);

// The frame with the automatic gain on, and with Log Spectrum shown.
void BM_AudioUpdate_AutoGain(benchmark::State& state)
{
    // Capture and loop match BM_AudioUpdate_Own, so the difference between the two times is what
    // the gain costs.
    Capture capture;
    capture.audio.SetAutoGain(true);
    RunUpdates(state, capture);
}
BENCHMARK(BM_AudioUpdate_AutoGain);

void BM_AudioUpdate_LogSpectrum(benchmark::State& state)
{
    Capture capture;
    // Application::AnalyseAudio sets this flag from the current view each frame. Here it stays on,
    // so every pass includes the log bands.
    capture.audio.logSpectrumWanted = true;
    RunUpdates(state, capture);
}
BENCHMARK(BM_AudioUpdate_LogSpectrum);

// LogFrames stereo frames, so 2 * LogFrames interleaved values. Both log benchmarks take their
// input from here.
std::vector<int16_t> LogBlock() { return signals::Sine(440, 12000, LogFrames, 3000); }

void BM_LogBandLevels_Own(benchmark::State& state)
{
    const std::vector<int16_t> block = LogBlock();
    float db[LogBandCount];
    for (auto _ : state) {
        LogBandLevels(block.data(), db);
        benchmark::DoNotOptimize(db);
    }
}
BENCHMARK(BM_LogBandLevels_Own);

// The same bands from FFTW's real transform of the same windowed, padded mix.
void BM_LogBandLevels_Fftw(benchmark::State& state)
{
    const std::vector<int16_t> block = LogBlock();
    const double pi = 3.14159265358979323846;
    // A Hann window sampled at half steps, which makes it symmetric and keeps both ends just above
    // zero. The assignment inside the addition also collects the sum that the scaling needs.
    std::vector<double> window(LogFrames);
    double sum = 0;
    for (int m = 0; m < LogFrames; ++m)
        sum += window[size_t(m)] = 0.5 - 0.5 * std::cos(2 * pi * (m + 0.5) / LogFrames);
    // A full-scale sine peaks at about this magnitude, half the window sum times its amplitude,
    // because the other half lies at the negative frequency. It therefore reads about 0 dB, and
    // one of half the amplitude 10 * log10(0.25), about -6 dB.
    const double fullScale = 32768.0 * sum / 2;
    // Call i stores the end of its band in the slot that call i + 1 fills with its own start. One
    // array of edges is enough as long as each band ends where the next begins.
    int firstBin[LogBandCount + 1];
    for (int i = 0; i < LogBandCount; ++i)
        LogBandBins(i, &firstBin[i], &firstBin[i + 1]);
    double* in = fftw_alloc_real(LogFftSize);
    fftw_complex* out = fftw_alloc_complex(LogFftSize / 2 + 1);
    fftw_plan plan = fftw_plan_dft_r2c_1d(LogFftSize, in, out, FFTW_MEASURE);
    float db[LogBandCount];
    for (auto _ : state) {
        for (int m = 0; m < LogFrames; ++m)
            in[m] = (double(block[size_t(2 * m)]) + double(block[size_t(2 * m + 1)])) * 0.5 * window[size_t(m)];
        // Planning has overwritten the buffer, so the padding past LogFrames must be zeroed before
        // the transform reads it.
        std::memset(in + LogFrames, 0, sizeof(double) * (LogFftSize - LogFrames));
        fftw_execute(plan);
        for (int i = 0; i < LogBandCount; ++i) {
            // Squared magnitudes are compared, which saves a square root per bin and is why the
            // factor below is 10 and not 20. With silence or an empty band the logarithm is minus
            // infinity, and the floor turns that into -200.
            double strongest = 0;
            for (int k = firstBin[i]; k < firstBin[i + 1]; ++k)
                strongest = std::max(strongest, out[k][0] * out[k][0] + out[k][1] * out[k][1]);
            db[i] = float(std::max(10 * std::log10(strongest / (fullScale * fullScale)), -200.0));
        }
        benchmark::DoNotOptimize(db);
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
}
BENCHMARK(BM_LogBandLevels_Fftw);

} // namespace

BENCHMARK_MAIN();
