// The program's WASAPI stream against Wine's real endpoints: a capture
// endpoint named on the command line is read packet by packet for a few
// seconds through the converter into the ring's format, and every render
// endpoint is tried for loopback. Prints
//   format RATE CHANNELS MASK TYPE      the endpoint's mix format
//   frames N                            converted 44.1 kHz frames
//   tone RMS HERTZ                      of the left channel, the first second left out
//   loopback 0|1 NAME                   per render endpoint
//   error TEXT
#include "platform/capture/FrameConverter.h"
#include "platform/win32/WasapiStream.h"

#include <initguid.h>
#include <functiondiscoverykeys_devpkey.h>

#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The result stays empty when the property store cannot be opened or holds no string under that
// key.
std::wstring FriendlyName(IMMDevice* device)
{
    std::wstring name;
    IPropertyStore* store = nullptr;
    if (SUCCEEDED(device->OpenPropertyStore(STGM_READ, &store))) {
        PROPVARIANT value;
        PropVariantInit(&value);
        // A property the store lacks can still come back as success with an empty variant, so the
        // type is checked before the string pointer is read.
        if (SUCCEEDED(store->GetValue(PKEY_Device_FriendlyName, &value)) && value.vt == VT_LPWSTR)
            name = value.pwszVal;
        // Frees the string inside the variant; name already holds its own copy.
        PropVariantClear(&value);
        store->Release();
    }
    return name;
}

// Replaces each code unit above 127 with a question mark, so the printed line stays plain ASCII
// whatever the endpoint is called.
std::string Ascii(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text)
        out += c < 128 ? char(c) : '?';
    return out;
}

// Polls the stream for the given time, then derives level and pitch from the collected samples. A
// failed start or a lost stream prints an error line and skips the frames and tone lines.
void Measure(platform::WasapiStream* stream, double seconds)
{
    platform::StreamFormat format = stream->Format();
    std::printf("format %u %u 0x%x %d\n", format.framesPerSecond, format.channels, format.channelMask,
                int(format.sampleType));
    platform::FrameConverter converter;
    converter.Reset(format);
    std::vector<int16_t> out;
    if (!stream->Start()) {
        std::printf("error start\n");
        return;
    }
    DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32.
    while (GetTickCount() - start < DWORD(seconds * 1000)) {
        Sleep(10);
        const void* data = nullptr;
        uint32_t frames = 0;
        platform::PacketStatus status;
        // Empties the queue on each wake-up, since several packets may have gathered during the
        // sleep.
        while ((status = stream->Next(&data, &frames)) == platform::PacketStatus::Packet)
            converter.Convert(data, frames, &out);
        if (status == platform::PacketStatus::Lost) {
            std::printf("error lost\n");
            return;
        }
    }
    // Samples are interleaved in pairs, left first, so a frame is two entries.
    std::size_t frames = out.size() / 2;
    std::printf("frames %u\n", unsigned(frames));
    // Wine's first packets come late: measure the last two seconds.
    std::size_t skip = frames > 88200 ? frames - 88200 : 0;
    double sum = 0, first = -1, last = -1;
    int crossings = 0;
    // Starts one past skip because each step also reads the frame before it; frames - skip - 1
    // values enter the sum.
    for (std::size_t m = skip + 1; m < frames; ++m) {
        double previous = out[2 * (m - 1)] / 32768.0, value = out[2 * m] / 32768.0;
        sum += value * value;
        if (previous < 0 && value >= 0) {
            // Places the upward crossing between two samples by linear interpolation: -0.25
            // followed by 0.75 crosses 0.25 of a frame after the earlier one.
            double at = double(m - 1) + previous / (previous - value);
            if (first < 0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    // The guard keeps the unsigned count from reaching zero or wrapping when hardly anything was
    // captured.
    double rms = frames > skip + 1 ? std::sqrt(sum / double(frames - skip - 1)) : 0;
    // N crossings enclose N - 1 periods: three at frames 100, 200 and 300 give 2 * 44100 / 200 =
    // 441 Hz.
    double hertz = crossings > 1 ? (crossings - 1) * 44100.0 / (last - first) : 0;
    std::printf("tone %.4f %.2f\n", rms, hertz);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) {
        std::printf("error usage: WasapiStreamProbe CAPTURE-ENDPOINT SECONDS\n");
        return 2;
    }
    CoInitialize(nullptr);
    IMMDeviceEnumerator* enumerator = nullptr;
    if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                                reinterpret_cast<void**>(&enumerator)))) {
        std::printf("error no device enumerator\n");
        return 1;
    }
    for (EDataFlow flow : {eCapture, eRender}) {
        IMMDeviceCollection* devices = nullptr;
        if (FAILED(enumerator->EnumAudioEndpoints(flow, DEVICE_STATE_ACTIVE, &devices)))
            continue;
        UINT count = 0;
        devices->GetCount(&count);
        for (UINT i = 0; i < count; ++i) {
            IMMDevice* device = nullptr;
            if (FAILED(devices->Item(i, &device)))
                continue;
            std::wstring name = FriendlyName(device);
            if (flow == eRender) {
                // Only the opening is tried here; the loopback stream is never started.
                platform::WasapiStream* loopback = platform::WasapiStream::Open(device, true);
                std::printf("loopback %d %s\n", loopback ? 1 : 0, Ascii(name).c_str());
                delete loopback;
            } else if (name == argv[1]) {
                platform::WasapiStream* stream = platform::WasapiStream::Open(device, false);
                if (stream)
                    Measure(stream, _wtof(argv[2]));
                else
                    std::printf("error open\n");
                delete stream;
            }
            device->Release();
        }
        devices->Release();
    }
    enumerator->Release();
    CoUninitialize();
    std::fflush(stdout);
    // Failures to open, start or keep a stream show only in the printed lines, not in the exit
    // status.
    return 0;
}
