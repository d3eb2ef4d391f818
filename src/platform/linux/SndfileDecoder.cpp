// Sound files through libsndfile, resampled with libsamplerate.
#include "audio/WavFile.h"
#include "platform/AudioCapture.h"
#include "platform/SoundFile.h"
#include "platform/capture/StereoMix.h"
#include "platform/linux/PipeInput.h"
#include "platform/linux/Utf.h"

#include <samplerate.h>
#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr int BlockFrames = 4096;
constexpr size_t HeadBytes = 65536;

// The gains of each channel into stereo: by the file's own channel map where
// it has one, else by the order its format stores that many channels in.
std::vector<ChannelGain> Gains(SNDFILE* file, const SF_INFO& info)
{
    using namespace speaker;
    const uint32_t channels = uint32_t(info.channels);
    std::vector<uint32_t> speakers(channels, 0);
    std::vector<int> map(channels);
    if (sf_command(file, SFC_GET_CHANNEL_MAP_INFO, map.data(), int(sizeof(int) * channels)) == SF_TRUE) {
        // By SF_CHANNEL_MAP_*: mono, left, right, centre, front left, front
        // right, front centre, rear centre, rear left, rear right, LFE, left
        // and right of centre, sides, then the top positions.
        static const uint32_t bits[] = {0,          FrontCenter, FrontLeft, FrontRight, FrontCenter, FrontLeft,
                                        FrontRight, FrontCenter, 0x100,     BackLeft,   BackRight,   LowFrequency,
                                        0x40,       0x80,        SideLeft,  SideRight,  0x800,       0x1000,
                                        0x4000,     0x2000,      0x8000,    0x20000,    0x10000};
        for (uint32_t c = 0; c < channels; ++c)
            speakers[c] = map[c] >= 0 && size_t(map[c]) < sizeof bits / sizeof bits[0] ? bits[map[c]] : 0;
        return StereoGainsInOrder(speakers.data(), channels);
    }
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    if ((subtype == SF_FORMAT_VORBIS || subtype == SF_FORMAT_OPUS) && channels >= 3 && channels <= 8) {
        // Front left, centre, front right, the surrounds, the LFE last.
        static const uint32_t orders[6][8] = {
            {FrontLeft, FrontCenter, FrontRight},
            {FrontLeft, FrontRight, BackLeft, BackRight},
            {FrontLeft, FrontCenter, FrontRight, BackLeft, BackRight},
            {FrontLeft, FrontCenter, FrontRight, BackLeft, BackRight, LowFrequency},
            {FrontLeft, FrontCenter, FrontRight, SideLeft, SideRight, 0x100, LowFrequency},
            {FrontLeft, FrontCenter, FrontRight, SideLeft, SideRight, BackLeft, BackRight, LowFrequency},
        };
        return StereoGainsInOrder(orders[channels - 3], channels);
    }
    return StereoGains(channels, 0);
}

class SndfileDecoder : public SoundDecoder {
public:
    // Owns fd, or pipe (which owns fd) when the input is a stream.
    SndfileDecoder(SNDFILE* file, const SF_INFO& info, int fd, PipeInput* pipe)
        : file(file), fd(fd), pipe(pipe), gains(Gains(file, info)), channels(info.channels), rate(info.samplerate)
    {
        // A pipe's header may promise a length; it still cannot be read twice.
        if (!pipe && info.frames > 0 && info.frames < (int64_t(1) << 48))
            frameCount = info.frames * int64_t(CaptureFramesPerSecond) / rate;
        input.resize(size_t(BlockFrames) * size_t(channels));
        stereo.resize(size_t(BlockFrames) * 2);
        if (rate != int(CaptureFramesPerSecond)) {
            int error = 0;
            resampler = src_new(SRC_SINC_MEDIUM_QUALITY, 2, &error);
            resampled.resize(size_t(BlockFrames) * 2);
        }
    }
    ~SndfileDecoder() override
    {
        if (resampler)
            src_delete(resampler);
        sf_close(file);
        if (pipe)
            delete pipe;
        else
            close(fd);
    }
    SndfileDecoder(const SndfileDecoder&) = delete;
    SndfileDecoder& operator=(const SndfileDecoder&) = delete;

    bool Ready() const { return rate == int(CaptureFramesPerSecond) || resampler; }

    int64_t FrameCount() const override { return frameCount; }

    // Returns the number of frames written, 0 at the end of the sound and -1 on an error. The
    // count may be below maxFrames before the end, so only 0 means that the sound is over. The
    // caller's array needs room for two samples per frame.
    int Read(int16_t* frames, int maxFrames) override
    {
        // Neither stereo nor resampled holds more than BlockFrames frames.
        if (maxFrames > BlockFrames)
            maxFrames = BlockFrames;
        if (!resampler) {
            const int n = ReadStereo(maxFrames);
            if (n > 0)
                src_float_to_short_array(stereo.data(), frames, n * 2);
            return n;
        }
        // Feeds the resampler until it gives something or has drained.
        while (true) {
            // New input is read only when the last block is used up, because ReadStereo overwrites
            // the stereo buffer from its start.
            if (pendingFrames == 0 && !endOfInput) {
                const int n = ReadStereo(BlockFrames);
                if (n < 0)
                    return -1;
                pendingFrames = n;
                pendingOffset = 0;
                // From here on the resampler is called with no input and end_of_input set, which
                // makes it give out the frames its filter still holds.
                endOfInput = n == 0;
            }
            SRC_DATA data = {};
            data.data_in = stereo.data() + pendingOffset * 2;
            data.input_frames = pendingFrames;
            data.data_out = resampled.data();
            data.output_frames = maxFrames;
            data.end_of_input = endOfInput ? 1 : 0;
            // Output rate over input rate: a file at half the capture rate gives 2.
            data.src_ratio = double(CaptureFramesPerSecond) / double(rate);
            if (src_process(resampler, &data) != 0)
                return -1;
            // The resampler may take only part of the input. If it uses 1000 of 4096 frames, the
            // next pass starts at frame 1000 with 3096 left.
            pendingOffset += int(data.input_frames_used);
            pendingFrames -= int(data.input_frames_used);
            if (data.output_frames_gen > 0) {
                src_float_to_short_array(resampled.data(), frames, int(data.output_frames_gen) * 2);
                return int(data.output_frames_gen);
            }
            // No output after the end of input means that the resampler is drained. Before the end
            // it only means that the filter wants more input, so the loop goes on.
            if (endOfInput)
                return 0;
        }
    }

private:
    // Up to count frames as float stereo into stereo; -1 on a read error.
    int ReadStereo(int count)
    {
        const sf_count_t n = sf_readf_float(file, input.data(), count);
        if (n < 0 || (n == 0 && sf_error(file) != SF_ERR_NO_ERROR))
            return -1;
        if (channels == 2)
            std::copy(input.begin(), input.begin() + 2 * n, stereo.begin());
        else
            MixToStereo(gains, input.data(), size_t(n), stereo.data());
        return int(n);
    }

    SNDFILE* file;
    int fd;
    PipeInput* pipe;
    std::vector<ChannelGain> gains;
    int channels;
    int rate;
    int64_t frameCount = -1;
    SRC_STATE* resampler = nullptr;
    std::vector<float> input, stereo, resampled;
    // The part of stereo that the resampler has not taken yet, in frames: where it starts and how
    // long it is.
    int pendingFrames = 0, pendingOffset = 0;
    bool endOfInput = false;
};

bool EndsWith(const std::string& name, const char* tail)
{
    const size_t n = std::char_traits<char>::length(tail);
    if (name.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - n + i])) != tail[i])
            return false;
    return true;
}

// What the first bytes of a file say about it before libsndfile reads it:
// a WAV file's own fault (libsndfile reads past a short file's end as if the
// missing samples were never promised), or a file named .mp3 that holds no
// MPEG sound (the MPEG decoder would print its own notes about it). Null when
// libsndfile may go on.
const char16_t* FaultBefore(const std::string& name, const uint8_t* head, size_t got, uint64_t size)
{
    WavLayout layout;
    const char16_t* wav = ReadWavLayout(head, got, size, &layout);
    if (wav && StrCmp16(wav, u"WAV file is truncated") == 0)
        return wav;
    const bool mpeg = (got >= 3 && head[0] == 'I' && head[1] == 'D' && head[2] == '3') ||
                      (got >= 2 && head[0] == 0xFF && (head[1] & 0xE0) == 0xE0);
    if (EndsWith(name, ".mp3") && !mpeg)
        return u"not a sound file in a known format";
    return nullptr;
}

// Why a file that opened is no sound file libsndfile reads, in our words.
const char16_t* RefusalReason(int error, const uint8_t* head, size_t got, uint64_t size)
{
    WavLayout layout;
    const char16_t* wav = ReadWavLayout(head, got, size, &layout);
    if (wav && StrCmp16(wav, u"not a WAV file") != 0)
        return wav;
    if (error == SF_ERR_UNRECOGNISED_FORMAT || error == SF_ERR_UNSUPPORTED_ENCODING)
        return u"not a sound file in a known format";
    return u"damaged sound data";
}

} // namespace

SoundDecoder* OpenSoundFile(const char16_t* path, WString* reason)
{
    const std::string name = ToUtf8(path);
    // Opened once: a pipe gives its bytes to one reader only.
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    if (fd < 0 || fstat(fd, &info) != 0) {
        const int error = errno;
        if (fd >= 0)
            close(fd);
        *reason = error == ENOENT || error == ENOTDIR ? u"file not found"
                  : error == EACCES                   ? u"cannot be read (no permission)"
                                                      : u"cannot be read";
        return nullptr;
    }
    if (S_ISDIR(info.st_mode)) {
        close(fd);
        *reason = u"is a folder, not a sound file";
        return nullptr;
    }
    // A pipe is read through a PipeInput, which keeps what the first look
    // and the header took; a file on disk is looked at without reading it.
    PipeInput* pipe = S_ISREG(info.st_mode) ? nullptr : new PipeInput(fd);
    std::vector<uint8_t> head(HeadBytes);
    uint64_t size = uint64_t(info.st_size);
    if (pipe) {
        head = pipe->Peek(HeadBytes);
        size = UINT64_MAX;
    } else {
        const ssize_t got = pread(fd, head.data(), head.size(), 0);
        head.resize(got > 0 ? size_t(got) : 0);
    }
    const char16_t* fault = FaultBefore(name, head.data(), head.size(), size);
    SF_INFO format = {};
    SNDFILE* file = nullptr;
    if (!fault) {
        SF_VIRTUAL_IO calls = PipeInput::Calls();
        file = pipe ? sf_open_virtual(&calls, SFM_READ, &format, pipe) : sf_open_fd(fd, SFM_READ, &format, SF_FALSE);
        if (pipe)
            pipe->Opened();
        if (!file)
            fault = RefusalReason(sf_error(nullptr), head.data(), head.size(), size);
        else if (format.channels < 1 || format.samplerate < 1000 || format.frames == 0)
            fault = u"holds no sound";
    }
    SndfileDecoder* decoder = file ? new SndfileDecoder(file, format, fd, pipe) : nullptr;
    if (!fault && !decoder->Ready())
        fault = u"cannot be resampled";
    if (fault) {
        if (decoder)
            delete decoder;
        else if (pipe)
            delete pipe;
        else
            close(fd);
        *reason = fault;
        return nullptr;
    }
    return decoder;
}

} // namespace platform
