#include "platform/capture/SincResampler.h"

#include <cmath>

namespace platform {

namespace {

constexpr int Phases = 256;
constexpr double ZeroCrossings = 16; // of the sinc, each side
constexpr double Pi = 3.14159265358979323846;

double Sinc(double x) { return x == 0 ? 1.0 : std::sin(Pi * x) / (Pi * x); }

// Blackman window over -1..1.
double Window(double x)
{
    if (x <= -1 || x >= 1)
        return 0;
    return 0.42 + 0.5 * std::cos(Pi * x) + 0.08 * std::cos(2 * Pi * x);
}

} // namespace

void SincResampler::Reset(uint32_t from, uint32_t to)
{
    inputRate = from;
    outputRate = to;
    fraction = 0;
    history.clear();
    table.clear();
    halfTaps = 0;
    next = 0;
    if (inputRate == outputRate)
        return;
    BuildTable();
    // Zeros before the first frame, so the first output lines up with it.
    history.assign(std::size_t(halfTaps - 1) * 2, 0.0f);
    next = std::size_t(halfTaps - 1);
}

void SincResampler::BuildTable()
{
    // Cut-off as a fraction of the input's Nyquist frequency, with room for
    // the filter's transition band.
    double ratio = double(outputRate) / inputRate;
    double cutoff = (ratio < 1 ? ratio : 1.0) * 0.92;
    double reach = ZeroCrossings / cutoff; // input frames each side
    halfTaps = int(std::ceil(reach));
    int taps = 2 * halfTaps;
    table.assign(std::size_t(Phases + 1) * taps, 0.0f);
    for (int phase = 0; phase <= Phases; ++phase) {
        double offset = double(phase) / Phases;
        float* row = &table[std::size_t(phase) * taps];
        double sum = 0;
        for (int j = 0; j < taps; ++j) {
            double t = offset + halfTaps - 1 - j; // distance from the output's position
            double weight = cutoff * Sinc(cutoff * t) * Window(t / reach);
            row[j] = float(weight);
            sum += weight;
        }
        // Every phase passes a constant at exactly its level.
        for (int j = 0; j < taps; ++j)
            row[j] = float(row[j] / sum);
    }
}

void SincResampler::Process(const float* input, std::size_t frames, std::vector<float>* output)
{
    if (inputRate == outputRate) {
        output->insert(output->end(), input, input + frames * 2);
        return;
    }
    history.insert(history.end(), input, input + frames * 2);
    std::size_t available = history.size() / 2;
    int taps = 2 * halfTaps;
    while (next + halfTaps < available) {
        double position = double(fraction) / outputRate * Phases;
        int phase = int(position);
        float blend = float(position - phase);
        const float* low = &table[std::size_t(phase) * taps];
        const float* high = low + taps;
        const float* frame = &history[(next + 1 - halfTaps) * 2];
        float left = 0, right = 0;
        for (int j = 0; j < taps; ++j) {
            float weight = low[j] + blend * (high[j] - low[j]);
            left += weight * frame[2 * j];
            right += weight * frame[2 * j + 1];
        }
        output->push_back(left);
        output->push_back(right);
        fraction += inputRate;
        next += std::size_t(fraction / outputRate);
        fraction %= outputRate;
    }
    // Frames no later output reaches back to.
    std::size_t done = next + 1 - halfTaps;
    if (done > available)
        done = available;
    history.erase(history.begin(), history.begin() + std::ptrdiff_t(done * 2));
    next -= done;
}

} // namespace platform
