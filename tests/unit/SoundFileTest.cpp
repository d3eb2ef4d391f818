// Sound files decoded into clips (libsndfile and libsamplerate on Linux), and
// the clip served as the capture ring at a playback position.
#include "audio/FileCapture.h"
#include "audio/SoundClip.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A sine written by sox; true when sox made the file.
bool MakeSine(const std::string& path, int rate, int channels, double seconds, int frequency)
{
    const std::string command = "sox -n -r " + std::to_string(rate) + " -c " + std::to_string(channels) + " '" + path +
                                "' synth " + std::to_string(seconds) + " sine " + std::to_string(frequency) +
                                " vol 0.5 2>/dev/null";
    return std::system(command.c_str()) == 0;
}

// Upward zero crossings of the left channel per second.
double Frequency(const SoundClip& clip)
{
    int crossings = 0;
    const int16_t* f = clip.Frames();
    for (int64_t i = 1; i < clip.FrameCount(); ++i)
        crossings += f[2 * (i - 1)] < 0 && f[2 * i] >= 0;
    return crossings / clip.Seconds();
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
    SoundClip clip;
    WString reason;
    ASSERT_TRUE(clip.Load(folder.File16(c.name).c_str(), &reason)) << c.name;
    // Lossy formats pad a little at the ends.
    EXPECT_NEAR(double(clip.FrameCount()), 44100, 1500) << c.name;
    EXPECT_NEAR(Frequency(clip), 1000, 5) << c.name;
    if (c.channels == 1) {
        for (int64_t i = 0; i < clip.FrameCount(); ++i)
            ASSERT_EQ(clip.Frames()[2 * i], clip.Frames()[2 * i + 1]) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, SoundFileDecode,
                         testing::Values(FileCase{"plain.wav", 44100, 2}, FileCase{"mono48k.wav", 48000, 1},
                                         FileCase{"low.flac", 22050, 2}, FileCase{"tone.ogg", 32000, 1}));

TEST(SoundFile, RefusesMissingTextAndEmptyFiles)
{
    TempFolder folder;
    std::system(("echo 'not a sound' > '" + folder.File("text.wav") + "'").c_str());
    SoundClip clip;
    WString reason;
    EXPECT_FALSE(clip.Load(folder.File16("missing.wav").c_str(), &reason));
    EXPECT_EQ(std::u16string(reason.Text()), u"file not found");
    EXPECT_FALSE(clip.Load(folder.File16("text.wav").c_str(), &reason));
    EXPECT_EQ(std::u16string(reason.Text()), u"not a sound file in a known format");
    EXPECT_FALSE(clip.Load(folder.File16("").c_str(), &reason)) << "the folder itself";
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
        WString reason;
        ASSERT_TRUE(clip.Load(folder.File16("clip.wav").c_str(), &reason));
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
        std::vector<int16_t> out(size_t(count) * 2, 0);
        for (int64_t i = 0; i < count; ++i)
            for (int c = 0; c < 2; ++c) {
                const int64_t f = first + i;
                out[size_t(2 * i + c)] = f >= 0 && f < clip.FrameCount() ? clip.Frames()[2 * f + c] : 0;
            }
        return out;
    }

    TempFolder folder;
    SoundClip clip;
    HandPosition position;
};

TEST_F(FileCaptureTest, ShowsTheFramesJustBeforeWhatIsHeard)
{
    FileCaptureBuffer buffer(clip, position, false);
    for (int64_t heard : {int64_t(0), int64_t(300), int64_t(4096), int64_t(10000), int64_t(22050)}) {
        position.frames = heard;
        EXPECT_EQ(Latest(buffer, 2048), ClipFrames(heard - 2048, 2048)) << "heard " << heard;
    }
}

TEST_F(FileCaptureTest, IsSilentPastTheEndUnlessLooping)
{
    FileCaptureBuffer once(clip, position, false);
    FileCaptureBuffer looping(clip, position, true);
    const int64_t n = clip.FrameCount();
    position.frames = n + 3000;
    EXPECT_EQ(Latest(once, 2048), std::vector<int16_t>(4096, 0));
    // Looping: the clip again from its start, and across the seam the end of
    // one pass followed by the start of the next.
    EXPECT_EQ(Latest(looping, 2048), ClipFrames(3000 - 2048, 2048));
    position.frames = n + 1000;
    std::vector<int16_t> seam = ClipFrames(n - 1048, 1048);
    const std::vector<int16_t> start = ClipFrames(0, 1000);
    seam.insert(seam.end(), start.begin(), start.end());
    EXPECT_EQ(Latest(looping, 2048), seam);
}

} // namespace
