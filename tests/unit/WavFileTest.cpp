// The WAV parser of the Windows decoder (and the length check on Linux):
// layouts, sample conversion, and damaged headers refused with a reason.
#include "audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Bytes go out lowest first, whatever the byte order of the host: 0x12345678 becomes 78 56 34 12.
void Put32(std::vector<uint8_t>* b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b->push_back(uint8_t(v >> (8 * i)));
}
// Takes 32 bits so that callers can pass promoted expressions, and drops whatever lies above bit
// 15.
void Put16(std::vector<uint8_t>* b, uint32_t v)
{
    b->push_back(uint8_t(v));
    b->push_back(uint8_t(v >> 8));
}
// Copies exactly four characters and no terminator, so a shorter tag needs padding, as in "fmt "
// with its trailing space.
void PutText(std::vector<uint8_t>* b, const char* t) { b->insert(b->end(), t, t + 4); }

// Describes one file for MakeWav. Left alone it gives a valid one: 16 bytes of silence at 4 bytes
// per frame, which is 4 frames. Tests change only the fields they are about.
struct WavSpec {
    uint16_t tag = 1;
    uint16_t channels = 2;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    // Added to the computed frame size, so any value but 0 makes the header contradict its own
    // channels and bits.
    int blockAlignDelta = 0;
    bool extensible = false;
    bool dataFirst = false;
    bool oddChunk = false; // a 3-byte chunk (padded to 4) before the data
    std::vector<uint8_t> data = std::vector<uint8_t>(16, 0);
    int64_t declaredExtra = 0; // added to the data chunk's size
};

std::vector<uint8_t> MakeWav(const WavSpec& s)
{
    std::vector<uint8_t> fmt;
    // Multiplies before dividing, so two 12-bit channels give 3 bytes and two 4-bit ones give 1.
    const uint16_t align = uint16_t(s.channels * s.bits / 8 + s.blockAlignDelta);
    Put16(&fmt, s.extensible ? 0xFFFE : s.tag);
    Put16(&fmt, s.channels);
    Put32(&fmt, s.rate);
    // Built from the altered frame size, so a blockAlignDelta shows up here too: 44100 * 4 =
    // 176400 normally, 44100 * 6 = 264600 with a delta of 2.
    Put32(&fmt, s.rate * align);
    Put16(&fmt, align);
    Put16(&fmt, s.bits);
    if (s.extensible) {
        // Counts the bytes that follow it: 2 for the valid bits, 4 for the speaker mask and 16 for
        // the identifier, whose first two bytes are the real format tag.
        Put16(&fmt, 22);
        Put16(&fmt, s.bits);
        Put32(&fmt, 3);
        Put16(&fmt, s.tag);
        const uint8_t guidTail[14] = {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), guidTail, guidTail + 14);
    }
    std::vector<uint8_t> body;
    PutText(&body, "WAVE");
    // Appends at the current end of the body, so the place of the call alone decides whether the
    // data comes before or after the format.
    auto addData = [&] {
        PutText(&body, "data");
        // Only the declared size changes; the bytes written stay the same. An extra of 4000 on 16
        // bytes declares 4016.
        Put32(&body, uint32_t(int64_t(s.data.size()) + s.declaredExtra));
        body.insert(body.end(), s.data.begin(), s.data.end());
    };
    if (s.dataFirst)
        addData();
    PutText(&body, "fmt ");
    Put32(&body, uint32_t(fmt.size()));
    body.insert(body.end(), fmt.begin(), fmt.end());
    if (s.oddChunk) {
        PutText(&body, "LIST");
        // The size leaves out the padding byte, so a reader has to round 3 up to 4 to land on the
        // next chunk.
        Put32(&body, 3);
        body.insert(body.end(), {1, 2, 3, 0});
    }
    if (!s.dataFirst)
        addData();
    std::vector<uint8_t> file;
    PutText(&file, "RIFF");
    // Counts from "WAVE" on, without the 8 bytes before it: 52 for the default file of 60 bytes.
    Put32(&file, uint32_t(body.size()));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// The buffer holds the entire file, so both sizes are the same. Null means accepted; anything else
// is the text of the refusal.
const char16_t* Parse(const std::vector<uint8_t>& file, WavLayout* layout)
{
    return ReadWavLayout(file.data(), file.size(), file.size(), layout);
}

// Narrows the text so that gtest can compare and print it, which works for plain ASCII only. Null
// becomes an empty string, so a file accepted by mistake fails the comparison instead of crashing
// it.
std::string Reason(const char16_t* r)
{
    std::string s;
    for (; r && *r; ++r)
        s += char(*r);
    return r ? s : "";
}

TEST(WavFile, ReadsTheLayoutOfPlainAndExtensibleHeaders)
{
    for (bool extensible : {false, true}) {
        WavSpec spec;
        spec.extensible = extensible;
        spec.oddChunk = true;
        spec.rate = 48000;
        const std::vector<uint8_t> file = MakeWav(spec);
        WavLayout layout;
        ASSERT_EQ(Parse(file, &layout), nullptr) << extensible;
        EXPECT_EQ(layout.encoding, WavLayout::Integer);
        EXPECT_EQ(layout.channels, 2);
        EXPECT_EQ(layout.sampleRate, 48000);
        EXPECT_EQ(layout.bitsPerSample, 16);
        EXPECT_EQ(layout.blockAlign, 4);
        EXPECT_EQ(layout.FrameCount(), 4u);
        // The data chunk is written last, so it must end with the file. A parser that missed the
        // padding of the odd chunk would not get here.
        EXPECT_EQ(layout.dataOffset + layout.dataBytes, file.size());
        // The extensible header's speakers (front left and right); 0, the usual ones, otherwise.
        EXPECT_EQ(layout.channelMask, extensible ? 3u : 0u);
    }
}

struct Damage {
    const char* what;
    WavSpec spec;
    int cut; // bytes taken off the end of the file
    const char* reason;
};

// Builds a changed spec inside an expression, as the table needs. The parameter is a plain
// function pointer, so the lambdas cannot capture.
WavSpec With(void (*change)(WavSpec*))
{
    WavSpec s;
    change(&s);
    return s;
}

class WavFileDamage : public testing::TestWithParam<Damage> {};

TEST_P(WavFileDamage, IsRefusedWithTheReason)
{
    std::vector<uint8_t> file = MakeWav(GetParam().spec);
    // The sizes in the headers keep their old values. Of the default 60 bytes, a cut of 6 leaves
    // 10 of the 16 data bytes, and a cut of 30 ends 10 bytes into the format fields. The cut must
    // not exceed the file size, or the subtraction wraps.
    file.resize(file.size() - size_t(GetParam().cut));
    WavLayout layout;
    EXPECT_EQ(Reason(Parse(file, &layout)), GetParam().reason) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WavFileDamage,
    testing::Values(Damage{"sound data cut short", WavSpec(), 6, "WAV file is truncated"},
                    Damage{"data chunk longer than the file", With([](WavSpec* s) { s->declaredExtra = 4000; }), 0,
                           "WAV file is truncated"},
                    Damage{"cut inside the header", WavSpec(), 30, "WAV file is truncated"},
                    Damage{"data before the format", With([](WavSpec* s) { s->dataFirst = true; }), 0,
                           "damaged WAV header"},
                    Damage{"ADPCM", With([](WavSpec* s) {
                               s->tag = 2;
                               s->bits = 4;
                           }),
                           0, "unsupported WAV encoding"},
                    Damage{"12-bit PCM", With([](WavSpec* s) { s->bits = 12; }), 0, "unsupported WAV encoding"},
                    Damage{"block size that does not fit", With([](WavSpec* s) { s->blockAlignDelta = 2; }), 0,
                           "damaged WAV header"},
                    Damage{"no channels", With([](WavSpec* s) { s->channels = 0; }), 0, "damaged WAV header"},
                    Damage{"no samples", With([](WavSpec* s) { s->data.clear(); }), 0, "WAV file holds no sound"}));

TEST(WavFile, RefusesWhatIsNoRiffWave)
{
    const std::string texts[] = {"", "RIFF", "hello, not a sound at all", "RIFF\x10\0\0\0AVI LIST"};
    for (const std::string& t : texts) {
        WavLayout layout;
        EXPECT_EQ(Reason(ReadWavLayout(reinterpret_cast<const uint8_t*>(t.data()), t.size(), t.size(), &layout)),
                  "not a WAV file")
            << t;
    }
}

struct Conversion {
    const char* what;
    uint16_t tag, bits, channels;
    // The bytes of exactly one frame in file order; their number has to be channels * bits / 8, or
    // the frame count check fails.
    std::vector<uint8_t> frame;
    int16_t left, right;
};

class WavFileConversion : public testing::TestWithParam<Conversion> {};

TEST_P(WavFileConversion, GivesSixteenBitStereo)
{
    const Conversion& c = GetParam();
    WavSpec spec;
    spec.tag = c.tag;
    spec.bits = c.bits;
    spec.channels = c.channels;
    spec.data = c.frame;
    const std::vector<uint8_t> file = MakeWav(spec);
    WavLayout layout;
    ASSERT_EQ(Parse(file, &layout), nullptr) << c.what;
    ASSERT_EQ(layout.FrameCount(), 1u);
    // Starts at a non-zero value so that the rows expecting 0 notice a sample that was never
    // written.
    int16_t out[2] = {1, 1};
    WavFramesToStereo16(layout, file.data() + layout.dataOffset, 1, out);
    EXPECT_EQ(out[0], c.left) << c.what;
    EXPECT_EQ(out[1], c.right) << c.what;
}

std::vector<uint8_t> Floats(float a, float b)
{
    std::vector<uint8_t> bytes(8);
    std::memcpy(bytes.data(), &a, 4);
    std::memcpy(bytes.data() + 4, &b, 4);
    return bytes;
}

// Expected values follow from scaling to 16 bits: 8-bit (255 - 128) * 256 = 32512, 32-bit
// 0x40000000 / 65536 = 16384, float 0.5 * 32768 = 16384. The 24-bit maximum 0x7FFFFF would round
// up to 32768 and is held at 32767.
INSTANTIATE_TEST_SUITE_P(
    Table, WavFileConversion,
    testing::Values(Conversion{"8-bit: 128 is zero, 255 just below full", 1, 8, 2, {128, 255}, 0, 32512},
                    Conversion{"8-bit mono on both channels", 1, 8, 1, {0}, -32768, -32768},
                    Conversion{"16-bit as stored", 1, 16, 2, {0x34, 0x12, 0x00, 0x80}, 0x1234, -32768},
                    // Half-way between two 16-bit values goes to the even one, as on Linux.
                    Conversion{
                        "24-bit half-way, down to even", 1, 24, 2, {0x80, 0x34, 0x12, 0, 0, 0x80}, 0x1234, -32768},
                    Conversion{"24-bit half-way, up to even", 1, 24, 1, {0x80, 0x35, 0x12}, 0x1236, 0x1236},
                    Conversion{"24-bit above half-way", 1, 24, 1, {0x81, 0x34, 0x12}, 0x1235, 0x1235},
                    Conversion{"24-bit full scale stays in range", 1, 24, 1, {0xFF, 0xFF, 0x7F}, 32767, 32767},
                    Conversion{"32-bit", 1, 32, 1, {0, 0, 0, 0x40}, 16384, 16384},
                    Conversion{"float half scale and clipping", 3, 32, 2, Floats(0.5f, -2.0f), 16384, -32768},
                    Conversion{"float not-a-number is silence", 3, 32, 2, Floats(std::nanf(""), 1.0f), 0, 32767},
                    Conversion{"third channel dropped", 1, 16, 3, {1, 0, 2, 0, 3, 0}, 1, 2}));

} // namespace
