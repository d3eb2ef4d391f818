// Sound files decoded block by block into the stream's ring (libsndfile and
// libsamplerate on Linux), mixed down to stereo, and served as the capture
// ring at a playback position.
#include "audio/FileCapture.h"
#include "audio/SoundStream.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// A sine written by sox; true when sox made the file.
bool MakeSine(const std::string& path, int rate, int channels, double seconds, int frequency)
{
    const std::string command = "sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " '" + path +
                                "' synth " + std::to_string(seconds) + " sine " + std::to_string(frequency) +
                                " vol 0.5 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// frames 16-bit frames of channels samples, each from sample(frame, channel),
// written raw and turned by sox into path (its extension picks the format).
template <class Sample>
bool MakeFile(const TempFolder& folder, const std::string& name, int channels, int frames, Sample sample)
{
    std::string raw;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            const int16_t v = int16_t(sample(f, c));
            raw.push_back(char(v & 0xFF));
            raw.push_back(char((v >> 8) & 0xFF));
        }
    folder.Write("raw.raw", raw);
    const std::string command = "sox -t raw -r 44100 -e signed -b 16 -c " + std::to_string(channels) + " '" +
                                folder.File("raw.raw") + "' '" + folder.File(name) + "' 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// Every frame of the stream, read through its ring a block at a time.
std::vector<int16_t> ReadAll(SoundStream& stream)
{
    std::vector<int16_t> all;
    while (true) {
        const int64_t done = int64_t(all.size() / 2);
        stream.DecodeUntil(done + SoundStream::BlockFrames);
        const int n = int(stream.Decoded() - done);
        if (n <= 0)
            return all;
        all.resize(all.size() + size_t(n) * 2);
        stream.Copy(done, n, all.data() + 2 * done);
    }
}

// Upward zero crossings of the left channel per second.
double Frequency(const std::vector<int16_t>& frames)
{
    int crossings = 0;
    for (size_t i = 1; i < frames.size() / 2; ++i)
        crossings += frames[2 * (i - 1)] < 0 && frames[2 * i] >= 0;
    return crossings / (double(frames.size() / 2) / 44100);
}

double Rms(const std::vector<int16_t>& frames, int channel)
{
    double sum = 0;
    for (size_t i = size_t(channel); i < frames.size(); i += 2)
        sum += double(frames[i]) * frames[i];
    return std::sqrt(sum / double(frames.size() / 2));
}

struct FileCase {
    const char* name;
    int rate, channels;
};

class SoundFileDecode : public testing::TestWithParam<FileCase> {};

TEST_P(SoundFileDecode, GivesStereoAtTheAnalysisRateWithTheToneKept)
{
    TempFolder folder;
    const FileCase& c = GetParam();
    ASSERT_TRUE(MakeSine(folder.File(c.name), c.rate, c.channels, 1.0, 1000));
    SoundStream stream;
    WString reason;
    ASSERT_TRUE(stream.Open(folder.File16(c.name).c_str(), false, &reason)) << c.name;
    const std::vector<int16_t> frames = ReadAll(stream);
    // Lossy formats pad a little at the ends.
    EXPECT_NEAR(double(frames.size() / 2), 44100, 1500) << c.name;
    EXPECT_NEAR(double(stream.FrameCount()), 44100, 1500) << c.name;
    EXPECT_TRUE(stream.Ended());
    EXPECT_NEAR(Frequency(frames), 1000, 5) << c.name;
    if (c.channels == 1) {
        for (size_t i = 0; i < frames.size() / 2; ++i)
            ASSERT_EQ(frames[2 * i], frames[2 * i + 1]) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundFileDecode,
                         testing::Values(FileCase{"plain.wav", 44100, 2}, FileCase{"mono48k.wav", 48000, 1},
                                         FileCase{"low.flac", 22050, 2}, FileCase{"tone.ogg", 32000, 1}));

// 5.1 in the WAV and FLAC order (left, right, centre, LFE, back left, back
// right), each channel a constant: fronts at full level, centre and backs at
// -3 dB (0.70710678), the LFE left out.
//   left  = 1000 + 0.7071 * 4000 + 0.7071 * -3000 = 1707.1
//   right = 2000 + 0.7071 * 4000 + 0.7071 * 16000 = 16142.1
TEST(SoundFileMix, FiveOneGoesToStereoWithTheUsualGains)
{
    TempFolder folder;
    const int levels[6] = {1000, 2000, 4000, 8000, -3000, 16000};
    for (const char* name : {"six.wav", "six.flac"}) {
        ASSERT_TRUE(MakeFile(folder, name, 6, 8000, [&](int, int c) { return levels[c]; })) << name;
        SoundStream stream;
        WString reason;
        ASSERT_TRUE(stream.Open(folder.File16(name).c_str(), false, &reason)) << name;
        const std::vector<int16_t> frames = ReadAll(stream);
        ASSERT_EQ(frames.size(), size_t(16000)) << name;
        EXPECT_NEAR(frames[2 * 4000], 1707, 1) << name;
        EXPECT_NEAR(frames[2 * 4000 + 1], 16142, 1) << name;
    }
}

// A tone only in the centre: both sides carry it at -3 dB. Vorbis keeps its
// own order (left, centre, right, back left, back right, LFE), so there the
// centre is the second channel.
TEST(SoundFileMix, ATonedCentreIsHeardOnBothSides)
{
    TempFolder folder;
    struct Case {
        const char* name;
        int centre;
    };
    for (const Case& c : {Case{"centre.wav", 2}, Case{"centre.ogg", 1}}) {
        const double amplitude = 10000;
        ASSERT_TRUE(MakeFile(folder, c.name, 6, 44100, [&](int f, int ch) {
            return ch == c.centre ? std::lround(amplitude * std::sin(2 * M_PI * 1000 * f / 44100.0)) : 0;
        })) << c.name;
        SoundStream stream;
        WString reason;
        ASSERT_TRUE(stream.Open(folder.File16(c.name).c_str(), false, &reason)) << c.name;
        const std::vector<int16_t> frames = ReadAll(stream);
        // A sine of amplitude 10000 has an RMS of 7071; at -3 dB, 5000.
        EXPECT_NEAR(Rms(frames, 0), 5000, 150) << c.name;
        EXPECT_NEAR(Rms(frames, 1), 5000, 150) << c.name;
    }
}

TEST(SoundFile, RefusesMissingTextAndEmptyFilesInItsOwnWords)
{
    TempFolder folder;
    folder.Write("text.wav", "not a sound\n");
    folder.Write("text.mp3", "hello, not a sound at all\n");
    std::string zeroRate = "RIFF____WAVEfmt ";
    const char fmt[] = {16, 0, 0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 16, 0};
    zeroRate.append(fmt, sizeof fmt);
    zeroRate += "data";
    zeroRate.append("\x10\0\0\0", 4);
    zeroRate.append(16, '\0');
    folder.Write("rate0.wav", zeroRate);
    struct Case {
        std::string name;
        const char16_t* reason;
    };
    for (const Case& c : {Case{"missing.wav", u"file not found"}, Case{"no/such/folder.wav", u"file not found"},
                          Case{"text.wav", u"not a sound file in a known format"},
                          Case{"text.mp3", u"not a sound file in a known format"},
                          Case{"rate0.wav", u"damaged WAV header"}, Case{"", u"is a folder, not a sound file"}}) {
        SoundStream stream;
        WString reason;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(stream.Open(folder.File16(c.name).c_str(), false, &reason)) << c.name;
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::u16string(reason.Text()), c.reason) << c.name;
        EXPECT_EQ(printed, "") << c.name << ": nothing of the libraries' own on stderr";
    }
}

// A FIFO is read as it comes, once: no frame of it is lost to a look at its
// start or to the header (FLAC's reader goes back to the start of the
// stream), and it cannot be looped.
TEST(SoundFile, ReadsAPipeOnceAndRefusesToLoopIt)
{
    TempFolder folder;
    ASSERT_EQ(mkfifo(folder.File("pipe").c_str(), 0600), 0);
    // The writer of the refused pipe finds its reader gone.
    const sighandler_t previous = signal(SIGPIPE, SIG_IGN);
    for (const char* name : {"ramp.wav", "ramp.flac"}) {
        ASSERT_TRUE(MakeFile(folder, name, 2, 30000, [](int f, int c) { return c ? -f : f; }));
        const std::string bytes = folder.Read(name);
        for (bool loop : {false, true}) {
            std::thread writer([&] {
                const int fd = open(folder.File("pipe").c_str(), O_WRONLY);
                size_t done = 0;
                while (fd >= 0 && done < bytes.size()) {
                    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
                    if (n <= 0)
                        break;
                    done += size_t(n);
                }
                close(fd);
            });
            auto stream = std::make_unique<SoundStream>();
            WString reason;
            const bool opened = stream->Open(folder.File16("pipe").c_str(), loop, &reason);
            const std::vector<int16_t> frames = opened ? ReadAll(*stream) : std::vector<int16_t>();
            const int64_t length = stream->FrameCount();
            stream.reset(); // closes the pipe: the writer of a refused one stops
            writer.join();
            if (loop) {
                EXPECT_FALSE(opened) << name;
                EXPECT_EQ(std::u16string(reason.Text()), u"is a pipe, which cannot be read again for /loop=1");
                continue;
            }
            ASSERT_TRUE(opened) << name << ": " << std::string(reason.Text(), reason.Text() + reason.Length());
            EXPECT_EQ(length, -1) << name;
            ASSERT_EQ(frames.size(), size_t(60000)) << name;
            for (int f : {0, 1, 4095, 4096, 29999})
                EXPECT_EQ(frames[size_t(2 * f)], f) << name << ", frame " << f;
            EXPECT_EQ(frames[2 * 29999 + 1], -29999) << name;
        }
    }
    signal(SIGPIPE, previous);
}

// The ring keeps the newest RingFrames frames: a frame that old or older, and
// one not decoded yet, comes out as silence, whatever the file's length.
TEST(SoundStreamRing, KeepsTheNewestFramesOnly)
{
    TempFolder folder;
    const int total = SoundStream::RingFrames + 50000;
    ASSERT_TRUE(MakeFile(folder, "long.wav", 2, total, [](int f, int c) { return c ? f % 1000 : f % 30000; }));
    SoundStream stream;
    WString reason;
    ASSERT_TRUE(stream.Open(folder.File16("long.wav").c_str(), false, &reason));
    EXPECT_EQ(stream.Decoded(), SoundStream::BlockFrames) << "only the first block at the start";
    stream.DecodeUntil(140000);
    // Whole blocks: 35 of 4096 frames reach past 140000.
    ASSERT_EQ(stream.Decoded(), 35 * 4096);
    const int64_t oldest = 35 * 4096 - SoundStream::RingFrames; // 12288
    int16_t frames[4 * 2];
    stream.Copy(oldest - 2, 4, frames);
    const int16_t kept[8] = {0, 0, 0, 0, 12288, 288, 12289, 289};
    EXPECT_EQ(std::vector<int16_t>(frames, frames + 8), std::vector<int16_t>(kept, kept + 8));
    stream.Copy(35 * 4096 - 2, 4, frames);
    const int16_t newest[8] = {23358, 358, 23359, 359, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<int16_t>(frames, frames + 8), std::vector<int16_t>(newest, newest + 8));
    stream.DecodeUntil(int64_t(total) + 1000);
    EXPECT_TRUE(stream.Ended());
    EXPECT_EQ(stream.Decoded(), total);
}

// A position the test moves by hand.
struct HandPosition : PlaybackPosition {
    int64_t FramesHeard() override { return frames; }
    int64_t frames = 0;
};

class FileCaptureTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeSine(folder.File("clip.wav"), 44100, 2, 0.5, 440));
        SoundStream whole;
        WString reason;
        ASSERT_TRUE(whole.Open(folder.File16("clip.wav").c_str(), false, &reason));
        clip = ReadAll(whole);
        ASSERT_EQ(clip.size(), size_t(2 * 22050));
    }

    // The newest frames before the read position, oldest first.
    std::vector<int16_t> Latest(FileCaptureBuffer& buffer, uint32_t frames)
    {
        uint32_t end = 0;
        EXPECT_TRUE(buffer.GetReadPosition(&end));
        const uint32_t bytes = frames * 4;
        const uint32_t start = (end + platform::CaptureRingBytes - bytes) % platform::CaptureRingBytes;
        const void *p1, *p2;
        uint32_t s1, s2;
        EXPECT_TRUE(buffer.Lock(start, bytes, &p1, &s1, &p2, &s2));
        std::vector<int16_t> out(frames * 2);
        std::memcpy(out.data(), p1, s1);
        if (p2)
            std::memcpy(reinterpret_cast<uint8_t*>(out.data()) + s1, p2, s2);
        return out;
    }
    std::vector<int16_t> ClipFrames(int64_t first, int64_t count)
    {
        const int64_t n = int64_t(clip.size() / 2);
        std::vector<int16_t> out(size_t(count) * 2, 0);
        for (int64_t i = 0; i < count; ++i)
            for (int c = 0; c < 2; ++c) {
                const int64_t f = first + i;
                out[size_t(2 * i + c)] = f >= 0 && f < n ? clip[size_t(2 * f + c)] : 0;
            }
        return out;
    }

    TempFolder folder;
    std::vector<int16_t> clip;
    // Moved after the buffers are built, so they must look at this object and not at a copy of it.
    HandPosition position;
};

TEST_F(FileCaptureTest, ShowsTheFramesJustBeforeWhatIsHeard)
{
    SoundStream stream;
    WString reason;
    ASSERT_TRUE(stream.Open(folder.File16("clip.wav").c_str(), false, &reason));
    FileCaptureBuffer buffer(stream, position);
    for (int64_t heard : {int64_t(0), int64_t(300), int64_t(4096), int64_t(10000), int64_t(22050)}) {
        position.frames = heard;
        stream.DecodeUntil(heard);
        EXPECT_EQ(Latest(buffer, 2048), ClipFrames(heard - 2048, 2048)) << "heard " << heard;
    }
}

TEST_F(FileCaptureTest, IsSilentPastTheEndUnlessLooping)
{
    SoundStream once, looping;
    WString reason;
    ASSERT_TRUE(once.Open(folder.File16("clip.wav").c_str(), false, &reason));
    ASSERT_TRUE(looping.Open(folder.File16("clip.wav").c_str(), true, &reason));
    FileCaptureBuffer onceBuffer(once, position);
    FileCaptureBuffer loopingBuffer(looping, position);
    const int64_t n = int64_t(clip.size() / 2);
    position.frames = n + 3000;
    once.DecodeUntil(position.frames);
    looping.DecodeUntil(position.frames);
    EXPECT_EQ(Latest(onceBuffer, 2048), std::vector<int16_t>(4096, 0));
    // Looping: the file again from its start, and across the seam the end of
    // one pass followed by the start of the next.
    EXPECT_EQ(Latest(loopingBuffer, 2048), ClipFrames(3000 - 2048, 2048));
    position.frames = n + 1000;
    std::vector<int16_t> seam = ClipFrames(n - 1048, 1048);
    const std::vector<int16_t> start = ClipFrames(0, 1000);
    seam.insert(seam.end(), start.begin(), start.end());
    EXPECT_EQ(Latest(loopingBuffer, 2048), seam);
}

} // namespace
