#include "audio/RealFft.h"

#include <cmath>

// The 512 real samples are read as 256 complex ones (even samples real, odd
// imaginary), transformed with a radix-2 complex FFT and split into the
// spectrum of the real sequence afterwards.
namespace {

constexpr int ComplexSize = RealFftSize / 2;
constexpr double Pi = 3.14159265358979323846;

struct Tables {
    bool built = false;
    int bitReversed[ComplexSize];
    // exp(-2 pi i j / 256) for j < 128: cosines at even, sines at odd slots.
    double twiddle[ComplexSize];
    // exp(-2 pi i k / 512) for k < 128, the same layout, for the split.
    double split[ComplexSize];
};

Tables tables;

void BuildTables()
{
    int bits = 0;
    while ((1 << bits) < ComplexSize)
        ++bits;
    for (int i = 0; i < ComplexSize; ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            r |= ((i >> b) & 1) << (bits - 1 - b);
        tables.bitReversed[i] = r;
    }
    for (int j = 0; j < ComplexSize / 2; ++j) {
        tables.twiddle[2 * j] = std::cos(2 * Pi * j / ComplexSize);
        tables.twiddle[2 * j + 1] = -std::sin(2 * Pi * j / ComplexSize);
        tables.split[2 * j] = std::cos(2 * Pi * j / RealFftSize);
        tables.split[2 * j + 1] = -std::sin(2 * Pi * j / RealFftSize);
    }
    tables.built = true;
}

void ComplexFft256(double* z)
{
    for (int i = 0; i < ComplexSize; ++i) {
        int r = tables.bitReversed[i];
        if (r > i) {
            double re = z[2 * i], im = z[2 * i + 1];
            z[2 * i] = z[2 * r];
            z[2 * i + 1] = z[2 * r + 1];
            z[2 * r] = re;
            z[2 * r + 1] = im;
        }
    }
    // The first two stages need no multiplications: twiddles 1 and -i.
    for (int start = 0; start < 2 * ComplexSize; start += 8) {
        double* a = z + start;
        double r0 = a[0] + a[2], i0 = a[1] + a[3];
        double r1 = a[0] - a[2], i1 = a[1] - a[3];
        double r2 = a[4] + a[6], i2 = a[5] + a[7];
        double r3 = a[4] - a[6], i3 = a[5] - a[7];
        a[0] = r0 + r2;
        a[1] = i0 + i2;
        a[4] = r0 - r2;
        a[5] = i0 - i2;
        a[2] = r1 + i3;
        a[3] = i1 - r3;
        a[6] = r1 - i3;
        a[7] = i1 + r3;
    }
    const double* twiddle = tables.twiddle;
    for (int half = 4; half < ComplexSize; half *= 2) {
        int stride = ComplexSize / (2 * half);
        for (int j = 0; j < half; ++j) {
            const double wr = twiddle[2 * j * stride];
            const double wi = twiddle[2 * j * stride + 1];
            for (int start = 0; start < ComplexSize; start += 2 * half) {
                double* a = z + 2 * (start + j);
                double* b = a + 2 * half;
                double br = b[0] * wr - b[1] * wi;
                double bi = b[0] * wi + b[1] * wr;
                b[0] = a[0] - br;
                b[1] = a[1] - bi;
                a[0] += br;
                a[1] += bi;
            }
        }
    }
}

} // namespace

void RealFft512(double* data)
{
    if (!tables.built)
        BuildTables();
    ComplexFft256(data);

    // Z = E + iO with E, O the spectra of the even and odd samples; then
    // X[k] = E[k] + w^k O[k] and X[256 - k] = conj(E[k] - w^k O[k]).
    double z0r = data[0], z0i = data[1];
    data[0] = z0r + z0i;
    data[1] = z0r - z0i;
    for (int k = 1; k < ComplexSize / 2; ++k) {
        double* p = data + 2 * k;
        double* q = data + 2 * (ComplexSize - k);
        double er = 0.5 * (p[0] + q[0]);
        double ei = 0.5 * (p[1] - q[1]);
        double or_ = 0.5 * (p[1] + q[1]);
        double oi = -0.5 * (p[0] - q[0]);
        double wr = tables.split[2 * k], wi = tables.split[2 * k + 1];
        double tr = wr * or_ - wi * oi;
        double ti = wr * oi + wi * or_;
        p[0] = er + tr;
        p[1] = ei + ti;
        q[0] = er - tr;
        q[1] = -(ei - ti);
    }
    // The middle bin: X[128] = conj(Z[128]).
    data[ComplexSize + 1] = -data[ComplexSize + 1];
}
