// Sound files through libsndfile, resampled with libsamplerate.
#include "audio/WavFile.h"
#include "platform/AudioCapture.h"
#include "platform/SoundFile.h"
#include "platform/linux/Utf.h"

#include <samplerate.h>
#include <sndfile.h>

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform {

namespace {

// The most frames handled in one step; the decoder's buffers are all sized from it.
constexpr int BlockFrames = 4096;

// libsndfile reads past a WAV file's end as if the missing samples were never
// promised; a file shorter than its header says is damaged, not short.
const char16_t* CheckWavLength(const std::string& path)
{
    struct stat info;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return u"cannot be read";
    // The layout is read from the first 64 KiB at most, while the file's true size goes in
    // separately, so a long file need not be read whole.
    std::vector<uint8_t> head(65536);
    const size_t got = std::fread(head.data(), 1, head.size(), file);
    const bool sized = fstat(fileno(file), &info) == 0;
    std::fclose(file);
    if (!sized)
        return u"cannot be read";
    WavLayout layout;
    const char16_t* reason = ReadWavLayout(head.data(), got, uint64_t(info.st_size), &layout);
    // Only a length fault is ours to report; libsndfile knows more encodings.
    return reason && StrCmp16(reason, u"WAV file is truncated") == 0 ? reason : nullptr;
}

// Decodes to 16-bit stereo at the capture rate. ReadStereo brings any channel count to two floats
// per frame; Read then converts these directly, or passes them through the resampler when the
// rates differ. The object owns the sound file and the resampler and releases both, so it can't be
// copied.
class SndfileDecoder : public SoundDecoder {
public:
    SndfileDecoder(SNDFILE* file, const SF_INFO& info) : file(file), channels(info.channels), rate(info.samplerate)
    {
        input.resize(size_t(BlockFrames) * size_t(channels));
        stereo.resize(size_t(BlockFrames) * 2);
        if (rate != int(CaptureFramesPerSecond)) {
            int error = 0;
            // src_new returns null on failure, which leaves the resampler unset; Ready reports
            // that, since a constructor has no result. Read must not be used then, as it would
            // take the missing resampler to mean that the rates match.
            resampler = src_new(SRC_SINC_MEDIUM_QUALITY, 2, &error);
            resampled.resize(size_t(BlockFrames) * 2);
        }
    }
    ~SndfileDecoder() override
    {
        if (resampler)
            src_delete(resampler);
        sf_close(file);
    }
    SndfileDecoder(const SndfileDecoder&) = delete;
    SndfileDecoder& operator=(const SndfileDecoder&) = delete;

    bool Ready() const { return rate == int(CaptureFramesPerSecond) || resampler; }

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
        // Counts are in frames, not samples, so input needs count times channels floats.
        const sf_count_t n = sf_readf_float(file, input.data(), count);
        // Zero frames can be the end of the file or a failure; the file's error state tells them
        // apart.
        if (n < 0 || (n == 0 && sf_error(file) != SF_ERR_NO_ERROR))
            return -1;
        for (sf_count_t i = 0; i < n; ++i) {
            const float* frame = input.data() + i * channels;
            stereo[size_t(2 * i)] = frame[0];
            // Mono goes to both sides; of more than two channels only the first two are kept.
            stereo[size_t(2 * i + 1)] = channels > 1 ? frame[1] : frame[0];
        }
        return int(n);
    }

    SNDFILE* file;
    int channels;
    int rate;
    SRC_STATE* resampler = nullptr;
    std::vector<float> input, stereo, resampled;
    // The part of stereo that the resampler has not taken yet, in frames: where it starts and how
    // long it is.
    int pendingFrames = 0, pendingOffset = 0;
    bool endOfInput = false;
};

} // namespace

SoundDecoder* OpenSoundFile(const char16_t* path, WString* reason)
{
    const std::string name = ToUtf8(path);
    struct stat info;
    if (stat(name.c_str(), &info) != 0) {
        *reason = u"file not found";
        return nullptr;
    }
    if (S_ISDIR(info.st_mode)) {
        *reason = u"is a folder, not a sound file";
        return nullptr;
    }
    // libsndfile wants the format field zero when it opens a file for reading.
    SF_INFO format = {};
    SNDFILE* file = sf_open(name.c_str(), SFM_READ, &format);
    if (!file) {
        // No handle exists after a failed open, so the error is asked for with a null one.
        const int error = sf_error(nullptr);
        *reason = error == SF_ERR_UNRECOGNISED_FORMAT ? u"not a sound file in a known format"
                                                      : FromUtf8(sf_strerror(nullptr)).c_str();
        return nullptr;
    }
    // The length check reads a WAV header, so other containers skip it.
    const char16_t* fault = (format.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_WAV ? CheckWavLength(name) : nullptr;
    if (!fault && (format.channels < 1 || format.samplerate < 1000 || format.frames == 0))
        fault = u"holds no sound";
    if (fault) {
        sf_close(file);
        *reason = fault;
        return nullptr;
    }
    // The decoder owns the file from here: deleting it closes the file, which is why the failure
    // path below has no sf_close.
    SndfileDecoder* decoder = new SndfileDecoder(file, format);
    if (!decoder->Ready()) {
        delete decoder;
        *reason = u"cannot be resampled";
        return nullptr;
    }
    return decoder;
}

} // namespace platform
