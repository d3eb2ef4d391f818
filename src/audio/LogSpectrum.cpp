#include "audio/LogSpectrum.h"

#include "audio/RealFft.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double BinHz = 44100.0 / LogFftSize;
// The real samples are transformed as half as many complex ones (even samples
// real, odd imaginary) and the two halves' spectra are split afterwards.
constexpr int ComplexSize = LogFftSize / 2;

// Built on the first call; nothing is allocated per frame.
struct Tables {
    bool built = false;
    int bitReversed[ComplexSize];
    // exp(-2 pi i k / LogFftSize) for k < ComplexSize.
    double cosine[ComplexSize];
    double sine[ComplexSize];
    double window[LogFrames];
    // The magnitude of a full-scale sine's bin: 32768 x (sum of the window) / 2.
    double fullScale = 0;
    int firstBin[LogBandCount + 1];
};
Tables tables;
double re[ComplexSize];
double im[ComplexSize];

void BuildTables()
{
    BitReversedIndices(tables.bitReversed, ComplexSize);
    for (int k = 0; k < ComplexSize; ++k) {
        tables.cosine[k] = std::cos(2 * Pi * k / LogFftSize);
        tables.sine[k] = -std::sin(2 * Pi * k / LogFftSize);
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

// In place over ComplexSize points, iterative radix 2, exp(-2 pi i n k / ComplexSize).
void ComplexFft(const Tables& t)
{
    for (int i = 0; i < ComplexSize; ++i) {
        const int r = t.bitReversed[i];
        if (r > i) {
            std::swap(re[i], re[r]);
            std::swap(im[i], im[r]);
        }
    }
    // Block by block, so that each stage walks the arrays once in order.
    for (int half = 1; half < ComplexSize; half *= 2) {
        const int stride = LogFftSize / (2 * half);
        for (int block = 0; block < ComplexSize; block += 2 * half) {
            for (int j = 0; j < half; ++j) {
                const double wr = t.cosine[j * stride], wi = t.sine[j * stride];
                const int a = block + j, b = a + half;
                const double tr = re[b] * wr - im[b] * wi;
                const double ti = re[b] * wi + im[b] * wr;
                re[b] = re[a] - tr;
                im[b] = im[a] - ti;
                re[a] += tr;
                im[a] += ti;
            }
        }
    }
}

// |X[k]|^2 of the real sequence from Z = E + iO: X[k] = E[k] + w^k O[k],
// with E[k] = (Z[k] + conj Z[-k]) / 2 and O[k] = (Z[k] - conj Z[-k]) / 2i.
double Power(const Tables& t, int k)
{
    const int mirror = (ComplexSize - k) % ComplexSize;
    const double er = 0.5 * (re[k] + re[mirror]), ei = 0.5 * (im[k] - im[mirror]);
    const double orr = 0.5 * (im[k] + im[mirror]), oi = -0.5 * (re[k] - re[mirror]);
    const double xr = er + t.cosine[k] * orr - t.sine[k] * oi;
    const double xi = ei + t.cosine[k] * oi + t.sine[k] * orr;
    return xr * xr + xi * xi;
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
    auto windowed = [&](int m) { return (double(block[2 * m]) + double(block[2 * m + 1])) * 0.5 * t.window[m]; };
    static_assert(LogFrames % 2 == 0, "the frames fill whole complex points");
    for (int n = 0; n < LogFrames / 2; ++n) {
        re[n] = windowed(2 * n);
        im[n] = windowed(2 * n + 1);
    }
    std::fill(re + LogFrames / 2, re + ComplexSize, 0.0);
    std::fill(im + LogFrames / 2, im + ComplexSize, 0.0);
    ComplexFft(t);
    for (int i = 0; i < LogBandCount; ++i) {
        double strongest = 0;
        for (int k = t.firstBin[i]; k < t.firstBin[i + 1]; ++k)
            strongest = std::max(strongest, Power(t, k));
        const double level = 10 * std::log10(strongest / (t.fullScale * t.fullScale));
        decibels[i] = float(std::max(level, -200.0)); // also for silence, whose log is minus infinity
    }
}
