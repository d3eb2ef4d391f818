// Ogg Vorbis files of one or two channels through the decoder compiled into
// the program; it decodes files of more channels wrongly (a 5.1 file's centre
// came out seven times too loud), so those are left to Media Foundation.
#include "platform/win32/PendingFrames.h"
#include "platform/win32/SoundDecoders.h"
#include "platform/win32/Wide.h"

#include <cstdio>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>

namespace platform {

namespace {

class VorbisDecoder : public SoundDecoder {
public:
    VorbisDecoder(stb_vorbis* vorbis, int channels)
        : vorbis(vorbis),
          channels(channels),
          gains(StereoGains(uint32_t(channels), 0)),
          frameCount(stb_vorbis_stream_length_in_samples(vorbis))
    {
        // A file cut short has no last page to read the length from; the
        // error that leaves behind is not one of the sound's.
        stb_vorbis_get_error(vorbis);
        if (frameCount == 0)
            frameCount = -1;
    }
    ~VorbisDecoder() override { stb_vorbis_close(vorbis); }
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    int64_t FrameCount() const override { return frameCount; }

    int Read(int16_t* frames, int maxFrames) override
    {
        // A packet at a time; a packet may decode to no samples.
        while (pending.frames == 0) {
            if (ended)
                return 0;
            float** planes = nullptr;
            int planeCount = 0;
            const int n = stb_vorbis_get_frame_float(vorbis, &planeCount, &planes);
            if (n == 0) {
                const int error = stb_vorbis_get_error(vorbis);
                ended = true;
                if (error != VORBIS__no_error && error != VORBIS_need_more_data)
                    return -1;
                continue;
            }
            if (planeCount != channels)
                return -1;
            pending.samples.resize(size_t(n) * size_t(channels));
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < channels; ++c)
                    pending.samples[size_t(i) * size_t(channels) + size_t(c)] = planes[c][i];
            pending.frames = n;
            pending.offset = 0;
        }
        return pending.Take(gains, channels, maxFrames, frames);
    }

private:
    stb_vorbis* vorbis;
    int channels;
    std::vector<ChannelGain> gains;
    int64_t frameCount;
    PendingFrames pending;
    bool ended = false;
};

} // namespace

SoundDecoder* OpenVorbisFile(const char16_t* path, int* rate, WString* reason)
{
    FILE* file = _wfopen(W(path), L"rb");
    if (!file) {
        *reason = u"cannot be read";
        return nullptr;
    }
    int error = 0;
    stb_vorbis* vorbis = stb_vorbis_open_file(file, 1, &error, nullptr);
    if (!vorbis) { // closes the file
        *reason = u"damaged Ogg Vorbis header";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    if (info.channels > 2) {
        stb_vorbis_close(vorbis);
        reason->Clear();
        return nullptr;
    }
    if (info.channels < 1 || info.sample_rate < 1000) {
        stb_vorbis_close(vorbis);
        *reason = u"holds no sound";
        return nullptr;
    }
    *rate = int(info.sample_rate);
    return new VorbisDecoder(vorbis, info.channels);
}

} // namespace platform
