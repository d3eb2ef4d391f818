// The three analysis levels announce each change and nothing else.
#include "support/AppFixture.h"

namespace {

// One analysis level under test: the setter to call and the exact message expected for each of its
// three settings.
struct LevelSetter {
    const char* name;
    void (*set)(AudioSystem*, int);
    std::u16string low, normal, high;
};

std::ostream& operator<<(std::ostream& out, const LevelSetter& s) { return out << s.name; }

// AppFixture already brings the GoogleTest base class, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class AudioLevelMessagesTest : public AppFixture, public testing::WithParamInterface<LevelSetter> {};

TEST_P(AudioLevelMessagesTest, AnnouncesOnlyChanges)
{
    const LevelSetter& s = GetParam();
    // Messages from the setup are left out by counting from here.
    std::size_t before = Messages().size();
    s.set(audio, 0); // already normal
    s.set(audio, -1);
    s.set(audio, -3); // still the low column
    // A value beyond the range lands in the high setting, so the 1 that follows is no change and
    // stays silent.
    s.set(audio, 9);
    s.set(audio, 1);
    s.set(audio, 0);
    // Six calls give three messages; the order is compared as well, so a repeated or late message
    // fails.
    EXPECT_EQ(MessagesSince(before), (std::vector<std::u16string>{s.low, s.high, s.normal}));
}

// The literals are split after \x02 because a hex escape takes in all hex digits that follow: the
// f and a of "fast" would become part of it. The lambdas capture nothing, so they convert to plain
// function pointers. The last argument names each test after its setter, which must therefore be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Levels, AudioLevelMessagesTest,
                         testing::Values(LevelSetter{"EqFalloff", [](AudioSystem* a, int v) { a->SetEqFalloff(v); },
                                                     u"eq falloff: \x02"
                                                     u"slow\x01",
                                                     u"eq falloff: \x02"
                                                     u"normal\x01",
                                                     u"eq falloff: \x02"
                                                     u"fast\x01"},
                                         LevelSetter{"PeakFalloff", [](AudioSystem* a, int v) { a->SetPeakFalloff(v); },
                                                     u"peak falloff: \x02"
                                                     u"slow\x01",
                                                     u"peak falloff: \x02"
                                                     u"normal\x01",
                                                     u"peak falloff: \x02"
                                                     u"fast\x01"},
                                         LevelSetter{"PeakDelay", [](AudioSystem* a, int v) { a->SetPeakDelay(v); },
                                                     u"peak delay: \x02"
                                                     u"low\x01",
                                                     u"peak delay: \x02"
                                                     u"normal\x01",
                                                     u"peak delay: \x02"
                                                     u"high\x01"}),
                         [](const testing::TestParamInfo<LevelSetter>& info) { return std::string(info.param.name); });

} // namespace
