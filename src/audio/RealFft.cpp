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
    BitReversedIndices(tables.bitReversed, ComplexSize);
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
    // The remaining six radix-2 stages, two at a time: stage h with twiddle
    // w1 = W(2h)^j, then stage 2h with w2 = W(4h)^j and -i w2.
    const double* twiddle = tables.twiddle;
    for (int half = 4; half < ComplexSize; half *= 4) {
        int stride1 = ComplexSize / (2 * half);
        int stride2 = stride1 / 2;
        for (int j = 0; j < half; ++j) {
            const double w1r = twiddle[2 * j * stride1], w1i = twiddle[2 * j * stride1 + 1];
            const double w2r = twiddle[2 * j * stride2], w2i = twiddle[2 * j * stride2 + 1];
            for (int start = 0; start < ComplexSize; start += 4 * half) {
                double* a0 = z + 2 * (start + j);
                double* a1 = a0 + 2 * half;
                double* a2 = a1 + 2 * half;
                double* a3 = a2 + 2 * half;
                double t1r = a1[0] * w1r - a1[1] * w1i, t1i = a1[0] * w1i + a1[1] * w1r;
                double t3r = a3[0] * w1r - a3[1] * w1i, t3i = a3[0] * w1i + a3[1] * w1r;
                double b0r = a0[0] + t1r, b0i = a0[1] + t1i;
                double b1r = a0[0] - t1r, b1i = a0[1] - t1i;
                double b2r = a2[0] + t3r, b2i = a2[1] + t3i;
                double b3r = a2[0] - t3r, b3i = a2[1] - t3i;
                double u2r = b2r * w2r - b2i * w2i, u2i = b2r * w2i + b2i * w2r;
                // -i w2 b3
                double u3r = b3r * w2i + b3i * w2r, u3i = -(b3r * w2r - b3i * w2i);
                a0[0] = b0r + u2r;
                a0[1] = b0i + u2i;
                a2[0] = b0r - u2r;
                a2[1] = b0i - u2i;
                a1[0] = b1r + u3r;
                a1[1] = b1i + u3i;
                a3[0] = b1r - u3r;
                a3[1] = b1i - u3i;
            }
        }
    }
}

} // namespace

void BitReversedIndices(int* table, int size)
{
    int bits = 0;
    while ((1 << bits) < size)
        ++bits;
    for (int i = 0; i < size; ++i) {
        int r = 0;
        for (int b = 0; b < bits; ++b)
            r |= ((i >> b) & 1) << (bits - 1 - b);
        table[i] = r;
    }
}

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
