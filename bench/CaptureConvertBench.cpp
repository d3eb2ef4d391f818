// What the Windows capture path costs to turn an endpoint's mix format into
// the ring's 44.1 kHz 16-bit stereo, beside libsamplerate doing the rate
// change alone (libsamplerate is used here only, never by the program).
// Each iteration converts one second of audio in 10 ms packets.
#include "platform/capture/FrameConverter.h"
#include "platform/capture/SincResampler.h"

#include <benchmark/benchmark.h>
#include <samplerate.h>

#include <cmath>
#include <vector>

namespace {

constexpr int Rate = 48000;
// Rate has to stay a multiple of this. The loops step by whole packets, and 48000 / 480 gives
// exactly 100; with a remainder the last packet would read past the end of the input.
constexpr int Packet = 480;

// One second of a 1 kHz tone at half of full scale, interleaved, with the same value in each
// channel. A cycle takes 48 frames, so frame 12 holds 0.5. Exactly 1000 cycles fit, so a converter
// that keeps its state between iterations sees no jump where the input starts over.
std::vector<float> Sine(int channels)
{
    std::vector<float> out(std::size_t(Rate) * channels);
    for (int m = 0; m < Rate; ++m)
        for (int c = 0; c < channels; ++c)
            out[std::size_t(m) * channels + c] = float(0.5 * std::sin(2 * 3.14159265358979 * 1000 * m / Rate));
    return out;
}

void BM_Convert48kFloat51_Own(benchmark::State& state)
{
    std::vector<float> input = Sine(6);
    platform::FrameConverter converter;
    converter.Reset({Rate, 6, 0x3F, platform::SampleType::Float32});
    std::vector<int16_t> out;
    for (auto _ : state) {
        // Clearing keeps the vector's capacity, so once it has grown, later iterations reuse its
        // memory instead of timing allocations.
        out.clear();
        for (int done = 0; done < Rate; done += Packet)
            converter.Convert(&input[std::size_t(done) * 6], Packet, &out);
        benchmark::DoNotOptimize(out.data());
    }
    // Counts input frames, not converted ones, so the rates of the three benchmarks are
    // comparable.
    state.SetItemsProcessed(state.iterations() * Rate);
}
BENCHMARK(BM_Convert48kFloat51_Own)->Unit(benchmark::kMicrosecond);

void BM_Resample48kStereo_Own(benchmark::State& state)
{
    std::vector<float> input = Sine(2);
    platform::SincResampler resampler;
    resampler.Reset(Rate, 44100);
    std::vector<float> out;
    for (auto _ : state) {
        out.clear();
        for (int done = 0; done < Rate; done += Packet)
            resampler.Process(&input[std::size_t(done) * 2], Packet, &out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * Rate);
}
BENCHMARK(BM_Resample48kStereo_Own)->Unit(benchmark::kMicrosecond);

void BM_Resample48kStereo_Libsamplerate(benchmark::State& state)
{
    std::vector<float> input = Sine(2);
    int error = 0;
    SRC_STATE* converter = src_new(int(state.range(0)), 2, &error);
    // A packet of 480 frames becomes about 441 at the lower rate; the 1024 floats here hold 512
    // stereo frames, which leaves some slack.
    std::vector<float> out(std::size_t(Packet) * 2 + 64);
    for (auto _ : state) {
        for (int done = 0; done < Rate; done += Packet) {
            // Zeroing leaves end_of_input at 0, so libsamplerate treats the packets as one
            // continuing stream.
            SRC_DATA data = {};
            data.data_in = &input[std::size_t(done) * 2];
            data.input_frames = Packet;
            data.data_out = out.data();
            data.output_frames = long(out.size() / 2);
            // libsamplerate wants output rate over input rate, here 0.91875.
            data.src_ratio = 44100.0 / Rate;
            src_process(converter, &data);
        }
        benchmark::DoNotOptimize(out.data());
    }
    src_delete(converter);
    state.SetItemsProcessed(state.iterations() * Rate);
}
BENCHMARK(BM_Resample48kStereo_Libsamplerate)
    ->Arg(SRC_SINC_FASTEST)
    ->Arg(SRC_SINC_MEDIUM_QUALITY)
    ->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
