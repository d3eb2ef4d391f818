#include "audio/AudioSystem.h"
#include "common/LastError.h"
#include "common/WString.h"
#include "platform/capture/EndpointCapture.h"
#include "platform/capture/EndpointRing.h"
#include "support/AudioSignals.h"
#include "support/FakeEndpoints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::CaptureRingBytes;
using platform::EndpointCapture;
using platform::EndpointRing;

// A machine with a mixer, two outputs of which one gives loopback, and three
// capture devices of which the mixer lists one.
class CaptureEndpoint : public testing::Test {
protected:
    void SetUp() override
    {
        fake->mixer = {u"Line In", u"Stereo Mix"};
        fake->renders = {{u"{spk}", u"Speakers (Fake Audio)"}, {u"{hdmi}", u"HDMI (Fake Audio)"}};
        fake->defaultRender = fake->renders[0];
        fake->captures = {
            {u"{pa}", u"PulseAudio"}, {u"{mix}", u"Stereo Mix (Fake Audio)"}, {u"{mona}", u"Monitor of Sink_A"}};
        fake->openable = {u"loopback {spk}", u"capture ", u"capture {mona}", u"capture {pa}"};
    }

    std::vector<std::u16string> List(uint32_t index = uint32_t(-1))
    {
        OwningArray<WString> names;
        device.SelectSource(index, names);
        std::vector<std::u16string> out;
        for (int k = 0; k < names.Count(); ++k)
            out.push_back(names.At<WString>(k)->Text());
        return out;
    }

    // Opens, lists and starts as the program does.
    EndpointRing* Begin()
    {
        EXPECT_TRUE(device.Open());
        ring = static_cast<EndpointRing*>(device.CreateBuffer());
        EXPECT_NE(ring, nullptr);
        List();
        EXPECT_TRUE(ring->Start());
        return ring;
    }

    // The newest count bytes of the ring, oldest first.
    std::vector<int16_t> Newest(uint32_t frames)
    {
        uint32_t bytes = frames * 4, position = 0;
        EXPECT_TRUE(ring->GetReadPosition(&position));
        const void *p1, *p2;
        uint32_t s1, s2;
        EXPECT_TRUE(ring->Lock((position + CaptureRingBytes - bytes) % CaptureRingBytes, bytes, &p1, &s1, &p2, &s2));
        std::vector<int16_t> out(bytes / 2);
        std::memcpy(out.data(), p1, s1);
        if (p2)
            std::memcpy(reinterpret_cast<char*>(out.data()) + s1, p2, s2);
        EXPECT_TRUE(ring->Unlock(p1, s1, p2, s2));
        return out;
    }

    std::u16string InUse()
    {
        WString name;
        device.PollSourceInUse(&name);
        return name.Text();
    }

    // Frame ticks of 16 ms for the given time, each reading the position.
    void Run(uint32_t milliseconds)
    {
        for (uint32_t t = 0; t < milliseconds; t += 16) {
            fake->clock += 16;
            uint32_t position;
            ring->GetReadPosition(&position);
        }
    }

    void TearDown() override { delete ring; }

    FakeEndpoints* fake = new FakeEndpoints();
    EndpointCapture device{fake};
    EndpointRing* ring = nullptr;
};

// Capture devices come in the system's order and are listed by name.
TEST_F(CaptureEndpoint, PlaybackAndUnlistedCaptureDevicesFollowTheMixerEntries)
{
    std::vector<std::u16string> expected = {u"Line In", u"Stereo Mix", u"playback: Speakers (Fake Audio)",
                                            u"Monitor of Sink_A", u"PulseAudio"};
    EXPECT_EQ(List(), expected);
    EXPECT_EQ(fake->mixerSelections, std::vector<uint32_t>{uint32_t(-1)}); // listing selects nothing
    // Each output is tried for loopback once; later lists only ask again.
    std::size_t opens = fake->opens.size();
    EXPECT_EQ(List(), expected);
    EXPECT_EQ(fake->opens.size(), opens);
}

TEST_F(CaptureEndpoint, WithoutAMixerTheListStartsWithPlayback)
{
    fake->hasMixer = false;
    fake->mixer.clear();
    fake->openable.insert(u"loopback {hdmi}");
    std::vector<std::u16string> expected = {u"playback: HDMI (Fake Audio)", u"playback: Speakers (Fake Audio)",
                                            u"Monitor of Sink_A", u"PulseAudio", u"Stereo Mix (Fake Audio)"};
    EXPECT_EQ(List(), expected);
}

struct DefaultCase {
    const char* what;
    bool loopbackOpens;
    bool hasDefaultOutput;
    bool captureOpens;
    const char16_t* opened; // the stream recorded, null for none
    const char16_t* inUse;
};

const DefaultCase DefaultCases[] = {
    {"loopback of the default output", true, true, true, u"loopback {spk}", u"playback: Speakers (Fake Audio)"},
    {"loopback refused: default capture device", false, true, true, u"capture ", u"Microphone"},
    {"no output: default capture device", true, false, true, u"capture ", u"Microphone"},
    {"nothing opens", false, true, false, nullptr, u""},
};

class CaptureEndpointDefault : public CaptureEndpoint, public testing::WithParamInterface<DefaultCase> {};

TEST_P(CaptureEndpointDefault, FollowsTheDefaultRule)
{
    const DefaultCase& c = GetParam();
    if (!c.loopbackOpens)
        fake->openable.erase(u"loopback {spk}");
    if (!c.hasDefaultOutput)
        fake->defaultRender = {};
    if (!c.captureOpens)
        fake->openable.erase(u"capture ");
    EXPECT_EQ(device.Open(), c.opened != nullptr);
    if (c.opened) {
        ASSERT_NE(fake->Live(), nullptr);
        EXPECT_EQ(fake->Live()->key, c.opened);
    }
    EXPECT_EQ(InUse(), c.inUse);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureEndpointDefault, testing::ValuesIn(DefaultCases),
                         [](const testing::TestParamInfo<DefaultCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// Without loopback (as under Wine) what plays is still recorded where a
// capture device records it. Loopback of the speakers is refused in each case;
// the fixture's "Stereo Mix (Fake Audio)" is listed but opens only when named.
struct WhatPlaysCase {
    const char* what;
    std::vector<platform::EndpointInfo> devices; // added to the fixture's
    std::set<std::u16string> openable;           // added to the fixture's
    bool hasDefaultOutput;
    const char16_t* opened;
    const char16_t* inUse;
};

const platform::EndpointInfo MonitorOfSpeakers = {u"{monspk}", u"Monitor of Speakers (Fake Audio)"};
const platform::EndpointInfo MonitorOfHdmi = {u"{monhdmi}", u"Monitor of HDMI (Fake Audio)"};

const WhatPlaysCase WhatPlaysCases[] = {
    {"the default output's monitor",
     {MonitorOfSpeakers, MonitorOfHdmi},
     {u"capture {monspk}", u"capture {monhdmi}"},
     true,
     u"capture {monspk}",
     u"Monitor of Speakers (Fake Audio)"},
    {"another output's monitor is not what plays",
     {MonitorOfHdmi},
     {u"capture {monhdmi}"},
     true,
     u"capture ",
     u"Microphone"},
    {"the card's mix", {}, {u"capture {mix}"}, true, u"capture {mix}", u"Stereo Mix (Fake Audio)"},
    {"the monitor before the mix",
     {MonitorOfSpeakers},
     {u"capture {mix}", u"capture {monspk}"},
     true,
     u"capture {monspk}",
     u"Monitor of Speakers (Fake Audio)"},
    {"a monitor that does not open: the mix",
     {MonitorOfSpeakers},
     {u"capture {mix}"},
     true,
     u"capture {mix}",
     u"Stereo Mix (Fake Audio)"},
    {"a mix under its French name",
     {{u"{fr}", u"Mixage stéréo (Fake Audio)"}},
     {u"capture {fr}"},
     true,
     u"capture {fr}",
     u"Mixage stéréo (Fake Audio)"},
    {"a mix under another maker's name",
     {{u"{uhear}", u"What U Hear (Fake Audio)"}},
     {u"capture {uhear}"},
     true,
     u"capture {uhear}",
     u"What U Hear (Fake Audio)"},
    {"a mix without a default output", {}, {u"capture {mix}"}, false, u"capture {mix}", u"Stereo Mix (Fake Audio)"},
    {"a line input is not a mix",
     {{u"{line}", u"Line In (Fake Audio)"}},
     {u"capture {line}"},
     true,
     u"capture ",
     u"Microphone"},
};

void PrintTo(const WhatPlaysCase& c, std::ostream* out) { *out << c.what; }

class CaptureEndpointWhatPlays : public CaptureEndpoint, public testing::WithParamInterface<WhatPlaysCase> {};

TEST_P(CaptureEndpointWhatPlays, RecordsWhatPlaysBeforeTheDefaultDevice)
{
    const WhatPlaysCase& c = GetParam();
    fake->openable.erase(u"loopback {spk}");
    fake->captures.insert(fake->captures.end(), c.devices.begin(), c.devices.end());
    fake->openable.insert(c.openable.begin(), c.openable.end());
    if (!c.hasDefaultOutput)
        fake->defaultRender = {};
    ASSERT_TRUE(device.Open());
    ASSERT_NE(fake->Live(), nullptr);
    EXPECT_EQ(fake->Live()->key, c.opened);
    EXPECT_EQ(InUse(), c.inUse);
}

INSTANTIATE_TEST_SUITE_P(Cases, CaptureEndpointWhatPlays, testing::ValuesIn(WhatPlaysCases),
                         [](const testing::TestParamInfo<WhatPlaysCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// Under Wine the default output moves and its monitor follows it: loopback is
// refused everywhere, each output has a monitor.
TEST_F(CaptureEndpoint, MonitorFollowsTheDefaultOutputUntilASourceIsChosen)
{
    fake->openable = {u"capture ", u"capture {monspk}", u"capture {monhdmi}", u"capture {mona}"};
    fake->captures.push_back(MonitorOfSpeakers);
    fake->captures.push_back(MonitorOfHdmi);
    Begin();
    EXPECT_EQ(InUse(), u"Monitor of Speakers (Fake Audio)");
    fake->defaultRender = fake->renders[1];
    Run(EndpointRing::RetryMs + 16);
    EXPECT_EQ(fake->Live()->key, u"capture {monhdmi}");
    EXPECT_EQ(InUse(), u"Monitor of HDMI (Fake Audio)");
    // A new output no device records: the HDMI monitor stays.
    fake->defaultRender = {u"{usb}", u"USB Headset"};
    Run(EndpointRing::RetryMs + 16);
    EXPECT_EQ(fake->Live()->key, u"capture {monhdmi}");
    // Lost, it comes back by the same rule, on the default output's monitor.
    fake->defaultRender = fake->renders[0];
    fake->lost.insert(u"capture {monhdmi}");
    Run(EndpointRing::RetryMs + 16);
    EXPECT_EQ(fake->Live()->key, u"capture {monspk}");
    EXPECT_EQ(InUse(), u"Monitor of Speakers (Fake Audio)");
    // Chosen, a source stays whatever the default output does.
    std::vector<std::u16string> list = List();
    auto sinkA = std::find(list.begin(), list.end(), u"Monitor of Sink_A");
    ASSERT_NE(sinkA, list.end());
    List(uint32_t(sinkA - list.begin()));
    EXPECT_EQ(fake->Live()->key, u"capture {mona}");
    fake->lost.clear();
    fake->defaultRender = fake->renders[1];
    Run(2 * EndpointRing::RetryMs);
    EXPECT_EQ(fake->Live()->key, u"capture {mona}");
    EXPECT_EQ(InUse(), u"Monitor of Sink_A");
}

// A card's mix records whatever the card plays: a new default output on the
// same card keeps the stream that is open.
TEST_F(CaptureEndpoint, CardsMixStaysOpenWhenTheDefaultOutputMoves)
{
    fake->openable = {u"capture ", u"capture {mix}"};
    Begin();
    FakeEndpoints::Stream* mix = fake->Live();
    ASSERT_NE(mix, nullptr);
    EXPECT_EQ(mix->key, u"capture {mix}");
    fake->defaultRender = fake->renders[1];
    Run(2 * EndpointRing::RetryMs);
    EXPECT_EQ(fake->Live(), mix);
    EXPECT_EQ(fake->streams.size(), 1u);
    EXPECT_EQ(InUse(), u"Stereo Mix (Fake Audio)");
}

TEST_F(CaptureEndpoint, ChosenCaptureDeviceIsRecordedAndReported)
{
    Begin();
    WString name;
    EXPECT_TRUE(device.PollSourceInUse(&name));
    EXPECT_TRUE(name.Equals(u"playback: Speakers (Fake Audio)"));
    EXPECT_FALSE(device.PollSourceInUse(&name)); // no change

    OwningArray<WString> names;
    EXPECT_TRUE(device.SelectSource(3, names)); // "Monitor of Sink_A"
    ASSERT_NE(fake->Live(), nullptr);
    EXPECT_EQ(fake->Live()->key, u"capture {mona}");
    EXPECT_TRUE(fake->Live()->started);
    EXPECT_TRUE(device.PollSourceInUse(&name));
    EXPECT_TRUE(name.Equals(u"Monitor of Sink_A"));

    std::vector<int16_t> tone = signals::Sine(1000, 16000, 2048);
    fake->Live()->Push(tone);
    EXPECT_EQ(Newest(2048), tone);
}

TEST_F(CaptureEndpoint, MixerEntrySetsTheMixerAndRecordsTheDefaultDevice)
{
    Begin();
    List(1); // "Stereo Mix"
    EXPECT_EQ(fake->mixerSelections.back(), 1u);
    ASSERT_NE(fake->Live(), nullptr);
    EXPECT_EQ(fake->Live()->key, u"capture ");
    EXPECT_EQ(InUse(), u"Stereo Mix");
    List(2); // "playback: ..." leaves the mixer as it is
    EXPECT_EQ(fake->mixerSelections.back(), uint32_t(-1));
    EXPECT_EQ(fake->Live()->key, u"loopback {spk}");
}

TEST_F(CaptureEndpoint, StreamFormatIsConvertedIntoTheRing)
{
    fake->formats[u"loopback {spk}"] = {48000, 6, 0x3F, platform::SampleType::Float32};
    Begin();
    uint32_t before = 0;
    ring->GetReadPosition(&before);
    std::vector<float> frames(4800 * 6, 0.25f);
    fake->Live()->Push(frames.data(), 4800);
    uint32_t after = 0;
    ring->GetReadPosition(&after);
    // 100 ms at 48 kHz is 4410 frames at 44.1 kHz, less the filter's reach.
    uint32_t written = (after + CaptureRingBytes - before) % CaptureRingBytes / 4;
    EXPECT_NEAR(double(written), double(4410 % (CaptureRingBytes / 4)), 24);
    std::vector<int16_t> newest = Newest(2);
    // Front 0.25, centre and back at -3 dB: 0.25 * (1 + 2 * 0.7071) on each side.
    EXPECT_NEAR(newest[0], 0.25 * (1 + 2 * 0.70710678) * 32768, 2);
    EXPECT_EQ(newest[0], newest[1]);
}

TEST_F(CaptureEndpoint, NoPacketsReadAsSilenceNotAsTheLastSound)
{
    Begin();
    fake->Live()->Push(signals::Sine(1000, 16000, 4096));
    Run(EndpointRing::SilenceAfterMs - 20);
    EXPECT_NE(Newest(2048), std::vector<int16_t>(4096, 0)); // a short gap keeps what came last
    Run(100);
    EXPECT_EQ(Newest(2048), std::vector<int16_t>(4096, 0));
    EXPECT_EQ(InUse(), u"playback: Speakers (Fake Audio)"); // still recording: nothing plays
    // Packets the system marks as silent count as frames too.
    uint32_t before = 0, after = 0;
    ring->GetReadPosition(&before);
    fake->Live()->PushSilence(441);
    ring->GetReadPosition(&after);
    EXPECT_EQ((after + CaptureRingBytes - before) % CaptureRingBytes, 441u * 4);
}

TEST_F(CaptureEndpoint, LostDeviceIsReopenedByTheSameRule)
{
    Begin();
    Run(1000);
    InUse();
    // The output goes away; the system makes the HDMI output the default.
    fake->lost.insert(u"loopback {spk}");
    fake->openable.insert(u"loopback {hdmi}");
    fake->defaultRender = fake->renders[1];
    uint32_t position;
    EXPECT_TRUE(ring->GetReadPosition(&position)); // the first read after the loss reopens
    ASSERT_TRUE(ring->Recording());
    EXPECT_EQ(fake->Live()->key, u"loopback {hdmi}");
    EXPECT_TRUE(fake->Live()->started);
    EXPECT_EQ(InUse(), u"playback: HDMI (Fake Audio)");
    std::vector<int16_t> tone = signals::Sine(440, 12000, 2048);
    fake->Live()->Push(tone);
    EXPECT_EQ(Newest(2048), tone);
}

TEST_F(CaptureEndpoint, WhileNothingOpensRetriesAreSpacedOut)
{
    Begin();
    Run(1000);
    fake->lost = {u"loopback {spk}", u"capture "};
    InUse();
    std::size_t opens = fake->opens.size();
    Run(1100); // a try at once, then one each RetryMs
    // Each try asks for loopback, the card's mix, then the capture device.
    EXPECT_EQ(fake->opens.size() - opens, 3u * 3);
    EXPECT_FALSE(ring->Recording());
    EXPECT_EQ(Newest(2048), std::vector<int16_t>(4096, 0));
    WString name;
    EXPECT_TRUE(device.PollSourceInUse(&name));
    EXPECT_TRUE(name.Equals(u""));
    fake->lost.clear();
    Run(EndpointRing::RetryMs);
    EXPECT_TRUE(ring->Recording());
    EXPECT_EQ(fake->Live()->key, u"loopback {spk}");
    EXPECT_TRUE(device.PollSourceInUse(&name));
    EXPECT_TRUE(name.Equals(u"playback: Speakers (Fake Audio)"));
}

TEST_F(CaptureEndpoint, ChosenDeviceLostFallsBackAndReturnsWhenBack)
{
    Begin();
    List(3); // "Monitor of Sink_A"
    Run(1000);
    fake->lost.insert(u"capture {mona}");
    Run(16);
    ASSERT_NE(fake->Live(), nullptr);
    EXPECT_EQ(fake->Live()->key, u"loopback {spk}");
    EXPECT_EQ(InUse(), u"playback: Speakers (Fake Audio)");
    fake->lost.clear();
    Run(EndpointRing::RetryMs + 16);
    EXPECT_EQ(fake->Live()->key, u"capture {mona}");
    EXPECT_EQ(InUse(), u"Monitor of Sink_A");
    // Back on the choice, a new default output no longer matters.
    fake->openable.insert(u"loopback {hdmi}");
    fake->defaultRender = fake->renders[1];
    Run(2 * EndpointRing::RetryMs);
    EXPECT_EQ(fake->Live()->key, u"capture {mona}");
}

TEST_F(CaptureEndpoint, DefaultOutputChangeIsFollowedWhileNothingIsChosen)
{
    Begin();
    fake->openable.insert(u"loopback {hdmi}");
    fake->defaultRender = fake->renders[1];
    Run(EndpointRing::RetryMs + 16);
    EXPECT_EQ(fake->Live()->key, u"loopback {hdmi}");
    List(2); // chosen: the speakers stay, though the default is the HDMI output
    Run(2 * EndpointRing::RetryMs);
    EXPECT_EQ(fake->Live()->key, u"loopback {spk}");
}

// What the analysis sees of a loopback stream that goes quiet: silence, and no error.
TEST(CaptureEndpointAnalysis, LoopbackWithoutPacketsReadsAsSilence)
{
    FakeEndpoints* fake = new FakeEndpoints();
    fake->renders = {{u"{spk}", u"Speakers"}};
    fake->defaultRender = fake->renders[0];
    fake->openable = {u"loopback {spk}"};
    EndpointCapture* device = new EndpointCapture(fake);
    ASSERT_TRUE(device->Open());
    AudioSystem audio;
    ASSERT_TRUE(audio.Init(device));
    ASSERT_TRUE(audio.Start());
    SetLastError(u"none");
    fake->Live()->Push(signals::Sine(1000, 16000, 4096));
    std::vector<int16_t> block(4096);
    ASSERT_TRUE(audio.ReadLatestBlock(block.data(), 8192));
    EXPECT_NE(block, std::vector<int16_t>(4096, 0));
    fake->clock += EndpointRing::SilenceAfterMs;
    ASSERT_TRUE(audio.ReadLatestBlock(block.data(), 8192));
    EXPECT_EQ(block, std::vector<int16_t>(4096, 0));
    EXPECT_TRUE(LastError().Equals(u"none"));
}

// The "Mixer" key names an entry as the menu shows it, playback entries included.
TEST(CaptureEndpointAnalysis, PlaybackEntryIsChosenByName)
{
    FakeEndpoints* fake = new FakeEndpoints();
    fake->renders = {{u"{spk}", u"Speakers"}, {u"{hdmi}", u"HDMI"}};
    fake->defaultRender = fake->renders[0];
    fake->openable = {u"loopback {spk}", u"loopback {hdmi}"};
    EndpointCapture* device = new EndpointCapture(fake);
    ASSERT_TRUE(device->Open());
    AudioSystem audio;
    ASSERT_TRUE(audio.Init(device));
    ASSERT_TRUE(audio.Start());
    EXPECT_TRUE(audio.SelectCaptureSourceByName(u"playback: HDMI"));
    ASSERT_NE(fake->Live(), nullptr);
    EXPECT_EQ(fake->Live()->key, u"loopback {hdmi}");
    EXPECT_TRUE(audio.PollCaptureSource());
    EXPECT_TRUE(audio.captureSourceInUse.Equals(u"playback: HDMI"));
    EXPECT_FALSE(audio.SelectCaptureSourceByName(u"HDMI")); // the name without its mark is no entry
}

} // namespace
