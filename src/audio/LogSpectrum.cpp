#include "audio/LogSpectrum.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double BinHz = 44100.0 / LogFftSize;

// Built on the first call; nothing is allocated per frame.
struct Tables {
    bool built = false;
    int bitReversed[LogFftSize];
    double cosine[LogFftSize / 2];
    double sine[LogFftSize / 2];
    double window[LogFrames];
    // The magnitude of a full-scale sine's bin: 32768 x (sum of the window) / 2.
    double fullScale = 0;
    int firstBin[LogBandCount + 1];
};
Tables tables;
double re[LogFftSize];
double im[LogFftSize];

void BuildTables()
{
    int bits = 0;
    while ((1 << bits) < LogFftSize)
        ++bits;
    for (int i = 0; i < LogFftSize; ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            r |= ((i >> b) & 1) << (bits - 1 - b);
        tables.bitReversed[i] = r;
    }
    for (int j = 0; j < LogFftSize / 2; ++j) {
        tables.cosine[j] = std::cos(2 * Pi * j / LogFftSize);
        tables.sine[j] = -std::sin(2 * Pi * j / LogFftSize);
    }
    double sum = 0;
    for (int m = 0; m < LogFrames; ++m) {
        // Hann: a narrower main lobe than the spectra's window, for the low bands.
        tables.window[m] = 0.5 - 0.5 * std::cos(2 * Pi * (m + 0.5) / LogFrames);
        sum += tables.window[m];
    }
    tables.fullScale = 32768.0 * sum / 2;
    for (int i = 0; i <= LogBandCount; ++i)
        tables.firstBin[i] = int(std::ceil(LogBandEdge(i) / BinHz));
    tables.built = true;
}

const Tables& GetTables()
{
    if (!tables.built)
        BuildTables();
    return tables;
}

// In place, iterative radix 2, exp(-2 pi i m k / N).
void Fft(const Tables& t)
{
    for (int i = 0; i < LogFftSize; ++i) {
        const int r = t.bitReversed[i];
        if (r > i) {
            std::swap(re[i], re[r]);
            std::swap(im[i], im[r]);
        }
    }
    for (int half = 1; half < LogFftSize; half *= 2) {
        const int stride = LogFftSize / (2 * half);
        for (int j = 0; j < half; ++j) {
            const double wr = t.cosine[j * stride], wi = t.sine[j * stride];
            for (int start = j; start < LogFftSize; start += 2 * half) {
                const int k = start + half;
                const double tr = re[k] * wr - im[k] * wi;
                const double ti = re[k] * wi + im[k] * wr;
                re[k] = re[start] - tr;
                im[k] = im[start] - ti;
                re[start] += tr;
                im[start] += ti;
            }
        }
    }
}

} // namespace

double LogBandEdge(int i) { return LogLowestHz * std::pow(2.0, double(i) / LogBandsPerOctave); }

void LogBandBins(int band, int* lo, int* hi)
{
    const Tables& t = GetTables();
    *lo = t.firstBin[band];
    *hi = t.firstBin[band + 1];
}

double LogAxisPosition(double hz) { return std::log2(hz / LogLowestHz) / std::log2(LogHighestHz / LogLowestHz); }

void LogBandLevels(const int16_t* block, float* decibels)
{
    const Tables& t = GetTables();
    for (int m = 0; m < LogFrames; ++m) {
        re[m] = (double(block[2 * m]) + double(block[2 * m + 1])) * 0.5 * t.window[m];
        im[m] = 0;
    }
    std::fill(re + LogFrames, re + LogFftSize, 0.0);
    std::fill(im + LogFrames, im + LogFftSize, 0.0);
    Fft(t);
    for (int i = 0; i < LogBandCount; ++i) {
        double strongest = 0;
        for (int k = t.firstBin[i]; k < t.firstBin[i + 1]; ++k)
            strongest = std::max(strongest, re[k] * re[k] + im[k] * im[k]);
        const double level = 10 * std::log10(strongest / (t.fullScale * t.fullScale));
        decibels[i] = float(std::max(level, -200.0)); // also for silence, whose log is minus infinity
    }
}
