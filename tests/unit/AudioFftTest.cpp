/*
 * Compares the 512-point real transform, its packed output and the window before it with values
 * worked out independently. Transform unpacks the result into ordinary complex bins, which are
 * held against a direct sum for random input and against the known spectrum of a sine. The silence
 * and DC tests go through PackedMagnitudes instead, and the window is also checked alone at points
 * where its cosines are known.
 */
#include "audio/LevelMath.h"
#include "audio/RealFft.h"
#include "audio/SpectrumInput.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <random>
#include <vector>

namespace {

const double pi = 3.14159265358979323846;

// X[k] straight from the definition, in long double.
std::vector<std::complex<long double>> DirectDft(const std::vector<double>& x)
{
    const int n = int(x.size());
    std::vector<std::complex<long double>> out(n / 2 + 1);
    for (int k = 0; k <= n / 2; ++k) {
        long double re = 0, im = 0;
        for (int m = 0; m < n; ++m) {
            // The exponential repeats every n steps, so reducing m * k modulo n changes nothing
            // but keeps the angle within one turn. For m = 511, k = 256, n = 512 the product
            // 130816 leaves 256, an angle of -pi.
            long double angle = -2.0L * pi * (long double)(int64_t(m) * k % n) / n;
            re += x[m] * std::cos(angle);
            im += x[m] * std::sin(angle);
        }
        out[k] = {re, im};
    }
    return out;
}

// The packed transform unpacked into bins 0..256.
std::vector<std::complex<double>> Transform(std::vector<double> x)
{
    // The transform works in place; x is passed by value so that the caller keeps its samples.
    RealFft512(x.data());
    std::vector<std::complex<double>> out(RealFftSize / 2 + 1);
    // For real input bins 0 and 256 have no imaginary part, so the packing stores the real part of
    // bin 256 in slot 1, where that of bin 0 would go.
    out[0] = {x[0], 0};
    out[RealFftSize / 2] = {x[1], 0};
    for (int k = 1; k < RealFftSize / 2; ++k)
        out[k] = {x[2 * k], x[2 * k + 1]};
    return out;
}

class AudioFftRandomTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(AudioFftRandomTest, MatchesDirectDft)
{
    std::mt19937 random(GetParam());
    std::uniform_real_distribution<double> sample(-32768.0, 32767.0);
    std::vector<double> x(RealFftSize);
    for (double& v : x)
        v = sample(random);

    std::vector<std::complex<long double>> expected = DirectDft(x);
    std::vector<std::complex<double>> actual = Transform(x);
    long double largest = 0, worst = 0;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        largest = std::max(largest, std::abs(expected[k]));
        std::complex<long double> got(actual[k].real(), actual[k].imag());
        worst = std::max(worst, std::abs(got - expected[k]));
    }
    // The error is measured against the largest bin, because a bin that happens to be near zero
    // would make its own relative error meaningless.
    EXPECT_LT(double(worst / largest), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AudioFftRandomTest, ::testing::Values(1u, 2u, 3u, 20261222u));

TEST(AudioFft, SilenceGivesZeroInEveryBin)
{
    std::vector<double> x(RealFftSize, 0.0);
    RealFft512(x.data());
    double magnitudes[SpectrumBins];
    PackedMagnitudes(x.data(), magnitudes);
    for (double m : magnitudes)
        EXPECT_EQ(m, 0.0);
}

TEST(AudioFft, DcShowsInBinZeroWithSqrtTwo)
{
    int16_t block[RealFftSize * 2];
    for (int m = 0; m < RealFftSize; ++m) {
        block[2 * m] = 1000;
        // The channels differ in size and sign, so reading the wrong one, or losing the absolute
        // value, fails the test.
        block[2 * m + 1] = -250;
    }
    // Over the whole block the cosine terms cancel and leave 512 x 0.35875 = 183.68. The left
    // channel therefore expects about 259763 in bin 0.
    double windowSum = 0;
    for (int m = 0; m < RealFftSize; ++m)
        windowSum += BlackmanHarrisWindow(m, RealFftSize);

    const double dc[2] = {1000, -250};
    for (int c = 0; c < 2; ++c) {
        double data[RealFftSize];
        WindowChannel(block, c, data);
        RealFft512(data);
        double magnitudes[SpectrumBins];
        PackedMagnitudes(data, magnitudes);
        EXPECT_NEAR(magnitudes[0], std::sqrt(2.0) * std::fabs(dc[c]) * windowSum, 1e-6);
        // The window's side lobes fall off within a few bins.
        EXPECT_LT(magnitudes[5], magnitudes[0] * 1e-6);
    }
}

TEST(AudioFft, BinCentredSineLandsInItsBin)
{
    const int bin = 11;
    const double amplitude = 12000;
    std::vector<double> x(RealFftSize);
    // Eleven whole cycles fit the block and no window is applied, so nothing leaks into other
    // bins. The peak is 12000 x 256 = 3072000.
    for (int m = 0; m < RealFftSize; ++m)
        x[m] = amplitude * std::sin(2 * pi * bin * m / RealFftSize);
    std::vector<std::complex<double>> X = Transform(x);
    for (int k = 0; k <= RealFftSize / 2; ++k) {
        if (k == bin)
            EXPECT_NEAR(std::abs(X[k]), amplitude * RealFftSize / 2, 1e-6);
        else
            EXPECT_LT(std::abs(X[k]), 1e-6) << "bin " << k;
    }
}

TEST(AudioFft, WindowIsSampledAtHalfSampleOffsets)
{
    // Symmetric about the middle, with no sample exactly at the edge or the centre.
    for (int m = 0; m < RealFftSize / 2; ++m)
        EXPECT_NEAR(BlackmanHarrisWindow(m, RealFftSize), BlackmanHarrisWindow(RealFftSize - 1 - m, RealFftSize),
                    1e-15);
    // The window is 0.00006 exactly at its edge and 1 exactly at its centre; half a sample inside,
    // both bounds are strict.
    EXPECT_GT(BlackmanHarrisWindow(0, RealFftSize), 0.00006);
    EXPECT_LT(BlackmanHarrisWindow(RealFftSize / 2, RealFftSize), 1.0);
}

// Where (m + 0.5) / n is 1/2, 1/4, 1/6 or 1/8 the cosines are 0, +-1/2, +-1 or
// +-sqrt(1/2), and each coefficient shows on its own: 0.35875 - 0.14128 at a
// quarter, the four added at the centre.
struct WindowCase {
    int m, n;
    double expected;
};

// GoogleTest prints a parameter through this operator when a case fails.
std::ostream& operator<<(std::ostream& out, const WindowCase& c) { return out << c.m << " of " << c.n; }

class WindowValues : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowValues, AreTheFourTermsByHand)
{
    const WindowCase& c = GetParam();
    EXPECT_NEAR(BlackmanHarrisWindow(c.m, c.n), c.expected, 1e-12) << c.m << " of " << c.n;
}

// The points are 1/2, 1/4, 1/4, 1/6, 1/8 and 255.5/512, the last just short of the centre at the
// real block size.
INSTANTIATE_TEST_SUITE_P(Points, WindowValues,
                         testing::Values(WindowCase{0, 1, 0.35875 + 0.48829 + 0.14128 + 0.01168},
                                         WindowCase{1, 6, 0.35875 - 0.14128}, WindowCase{0, 2, 0.35875 - 0.14128},
                                         WindowCase{0, 3, 0.35875 - 0.48829 / 2 - 0.14128 / 2 + 0.01168},
                                         WindowCase{1, 12, 0.35875 - (0.48829 - 0.01168) * 0.70710678118654752},
                                         WindowCase{255, 512,
                                                    0.35875 + 0.48829 * 0.99998117528260111 +
                                                        0.14128 * 0.99992470183914450 +
                                                        0.01168 * 0.99983058179582340}));

} // namespace
