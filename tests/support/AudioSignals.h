/*
 * Builds 16-bit sample buffers for tests: a sine, a constant level or a square wave. Frame m has
 * its left sample at 2m and its right at 2m + 1, so a buffer holds twice as many values as frames.
 */
#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

// Interleaved stereo test signals at 44100 frames per second.
namespace signals {

inline std::vector<int16_t> Sine(double hertz, double amplitude, int frames, double rightHertz = 0)
{
    const double pi = 3.14159265358979323846;
    std::vector<int16_t> out(std::size_t(frames) * 2);
    for (int m = 0; m < frames; ++m) {
        // The cast does not clamp, so amplitude must stay within 32767.
        out[2 * m] = int16_t(std::lround(amplitude * std::sin(2 * pi * hertz * m / 44100.0)));
        double r = rightHertz > 0 ? rightHertz : hertz;
        out[2 * m + 1] = int16_t(std::lround(amplitude * std::sin(2 * pi * r * m / 44100.0)));
    }
    return out;
}

inline std::vector<int16_t> Constant(int16_t left, int16_t right, int frames)
{
    std::vector<int16_t> out(std::size_t(frames) * 2);
    for (int m = 0; m < frames; ++m) {
        out[2 * m] = left;
        out[2 * m + 1] = right;
    }
    return out;
}

// Full scale, flipping sign every half period.
inline std::vector<int16_t> Square(int period, int frames)
{
    std::vector<int16_t> out(std::size_t(frames) * 2);
    // An odd period gets the longer low half: 5 gives two high frames, then three low.
    for (int m = 0; m < frames; ++m)
        out[2 * m] = out[2 * m + 1] = (m % period) < period / 2 ? int16_t(32767) : int16_t(-32768);
    return out;
}

} // namespace signals
