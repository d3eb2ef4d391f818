// Sound files told apart by their first bytes: files made by sox and ffmpeg,
// and hand-made heads for the tags and headers in front of the sound.
#include "audio/SoundFormat.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Passes the length along with the bytes, since the heads contain zero bytes and may be cut off
// anywhere.
SoundFormat Sniff(const std::string& bytes)
{
    return SniffSoundFormat(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

struct MadeFile {
    const char* name;
    const char* command; // %s is the file
    SoundFormat format;
};

// The tools must be installed: a command that fails stops the test through the ASSERT below and
// does not skip the format.
TEST(SoundFormat, TellsFilesMadeByTheToolsApart)
{
    const MadeFile files[] = {
        {"a.wav", "sox -n -r 44100 -c 2 %s synth 0.2 sine 440", SoundFormat::Wav},
        {"a.flac", "sox -n -r 48000 -c 1 %s synth 0.2 sine 440", SoundFormat::Flac},
        {"a.ogg", "sox -n -r 44100 -c 2 %s synth 0.2 sine 440", SoundFormat::OggVorbis},
        {"a.mp3", "ffmpeg -loglevel error -f lavfi -i sine=duration=0.2 -c:a libmp3lame %s", SoundFormat::Mp3},
        {"untagged.mp3",
         "ffmpeg -loglevel error -f lavfi -i sine=duration=0.2 -c:a libmp3lame -write_xing 0 "
         "-id3v2_version 0 %s",
         SoundFormat::Mp3},
        {"tagged.flac", "ffmpeg -loglevel error -f lavfi -i sine=duration=0.2 -metadata title=T %s", SoundFormat::Flac},
        {"opus.ogg", "ffmpeg -loglevel error -f lavfi -i sine=duration=0.2 -c:a libopus %s", SoundFormat::OggOther},
        {"a.aiff", "sox -n -r 44100 -c 2 %s synth 0.2 sine 440", SoundFormat::Unknown},
    };
    TempFolder folder;
    for (const MadeFile& f : files) {
        std::string command = f.command;
        // Each command has exactly one %s; without it find would give npos and replace would
        // throw. The single quotes keep the shell from splitting a path with spaces.
        command.replace(command.find("%s"), 2, "'" + folder.File(f.name) + "'");
        ASSERT_EQ(std::system((command + " 2>/dev/null").c_str()), 0) << command;
        // Only the first 4096 bytes are handed over, so the format has to be recognised from the
        // head of the file. A well-formed AIFF still counts as Unknown.
        EXPECT_EQ(Sniff(folder.Read(f.name).substr(0, 4096)), f.format) << f.name;
    }
}

TEST(SoundFormat, LooksPastAnId3TagAndRefusesLookalikes)
{
    // An ID3v2 tag of 0x81 bytes (two seven-bit digits: 1, 1) in front of the sound.
    const std::string tag = std::string("ID3\x04\x00\x00\x00\x00\x01\x01", 10) + std::string(0x81, '\0');
    const std::string mp3Frame("\xFF\xFB\x90\x64", 4); // MPEG-1 layer III, 128 kbit/s, 44.1 kHz
    // The tag takes 10 + 129 = 139 bytes, so in the first two heads the sound starts at offset
    // 139. The head cut to 60 bytes ends inside the tag, and the expected answer is then Mp3
    // although no frame has been seen.
    const struct {
        std::string head;
        SoundFormat format;
    } cases[] = {
        {tag + "fLaC" + std::string(40, '\0'), SoundFormat::Flac},
        {tag + mp3Frame, SoundFormat::Mp3},
        {tag.substr(0, 60), SoundFormat::Mp3}, // the tag runs past what was read
        {mp3Frame, SoundFormat::Mp3},
        {std::string("\xFF\xFD\x90\x64", 4), SoundFormat::Unknown}, // layer II
        {std::string("\xFF\xFB\xF0\x64", 4), SoundFormat::Unknown}, // bit rate index 15
        {std::string("\xFF\xFB\x9C\x64", 4), SoundFormat::Unknown}, // sample rate index 3
        {std::string("\xFF\xEB\x90\x64", 4), SoundFormat::Unknown}, // reserved version
        {"RIFF\x24\0\0\0AVI LIST", SoundFormat::Unknown},
        {"RIFF", SoundFormat::Unknown},
        {"OggS", SoundFormat::OggOther},
        {"not a sound file at all", SoundFormat::Unknown},
        {"", SoundFormat::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Sniff(c.head), c.format) << testing::PrintToString(c.head);
}

TEST(SoundFormat, ReadsTheGapAnEncoderLeftInAnMp3File)
{
    // The frame counts are 0.2 seconds at each rate: 44100 * 0.2 = 8820 and 22050 * 0.2 = 4410. A
    // layer III frame holds 1152 samples per channel in MPEG-1 and 576 in MPEG-2.
    const struct {
        const char* name;
        const char* switches;
        int rate;
        int64_t frames, samplesPerFrame;
    } cases[] = {
        {"stereo.mp3", "-ac 2", 44100, 8820, 1152},     // MPEG-1
        {"mono22k.mp3", "-ar 22050", 22050, 4410, 576}, // MPEG-2
    };
    TempFolder folder;
    for (const auto& c : cases) {
        const std::string command = std::string("ffmpeg -loglevel error -f lavfi -i sine=duration=0.2 ") + c.switches +
                                    " -c:a libmp3lame '" + folder.File(c.name) + "' 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const std::string head = folder.Read(c.name).substr(0, 4096);
        Mp3Gap gap;
        // An ASSERT, because the fields compared below mean nothing when the call has failed.
        ASSERT_TRUE(ReadMp3Gap(reinterpret_cast<const uint8_t*>(head.data()), head.size(), &gap)) << c.name;
        EXPECT_EQ(gap.rate, c.rate) << c.name;
        EXPECT_EQ(gap.frames, c.frames) << c.name;
        EXPECT_EQ(gap.skip, 576 + 529) << c.name; // the encoder's delay and the decoder's
        // A decoder puts out whole MP3 frames, so its total is a multiple of the frame size.
        EXPECT_EQ(gap.decodedFrames % c.samplesPerFrame, 0) << c.name;
        // What is skipped and what is kept must both fit in the decoded sound. For the stereo file
        // that is 1105 + 8820 = 9925 samples, so at least 9 frames of 1152, or 10368.
        EXPECT_GE(gap.decodedFrames, gap.skip + gap.frames) << c.name;
    }
    // Without the encoder's tag there is nothing to cut.
    ASSERT_EQ(std::system(("ffmpeg -loglevel error -f lavfi -i sine=duration=0.2 -c:a libmp3lame -write_xing 0 '" +
                           folder.File("untagged.mp3") + "' 2>/dev/null")
                              .c_str()),
              0);
    // The whole file this time, so the refusal cannot come from a head that was cut too short.
    const std::string untagged = folder.Read("untagged.mp3");
    Mp3Gap gap;
    EXPECT_FALSE(ReadMp3Gap(reinterpret_cast<const uint8_t*>(untagged.data()), untagged.size(), &gap));
    // A valid frame header with nothing after it: the length of 4 must stop the reader from
    // looking further for the tag.
    EXPECT_FALSE(ReadMp3Gap(reinterpret_cast<const uint8_t*>("\xFF\xFB\x90\x64"), 4, &gap));
}

} // namespace
