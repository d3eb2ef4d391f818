/*
 * Checks how a sound level is turned into the three keyboard lock lamps. A fake lamp set stands in
 * for the system: UpdateLockLamps reads its states, then toggles those that differ from what the
 * level asks for, and the fake logs each toggle. The tests compare both the final states and the
 * log, so a needless key press fails even when the lamps end up right.
 */
#include "app/KeyboardLeds.h"
#include "platform/LockLamps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Lock states that change only through toggles, and a log of them.
class FakeLockLamps : public platform::LockLamps {
public:
    bool states[3] = {false, false, false};
    int reads = 0;
    std::vector<int> toggles;

    void Read(bool out[3]) override
    {
        ++reads;
        for (int k = 0; k < 3; ++k)
            out[k] = states[k];
    }
    void Toggle(platform::LockKey key) override
    {
        // The key's enum value serves as the index, so the log and the states share the lamp order
        // 0, 1, 2.
        int k = int(key);
        toggles.push_back(k);
        states[k] = !states[k];
    }
};

struct LampCase {
    float level;
    bool before[3];
    bool after[3];
    std::vector<int> toggles; // 0 Num Lock, 1 Caps Lock, 2 Scroll Lock
};

class KeyboardLedLevel : public ::testing::TestWithParam<LampCase> {};

TEST_P(KeyboardLedLevel, LightsEachLampStrictlyAboveItsThreshold)
{
    const LampCase& c = GetParam();
    FakeLockLamps lamps;
    for (int k = 0; k < 3; ++k)
        lamps.states[k] = c.before[k];
    UpdateLockLamps(lamps, c.level);
    // One read per update is enough, since the toggles are worked out from that single snapshot.
    EXPECT_EQ(lamps.reads, 1);
    EXPECT_EQ(lamps.toggles, c.toggles);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(lamps.states[k], c.after[k]) << "lamp " << k;
}

INSTANTIATE_TEST_SUITE_P(Table, KeyboardLedLevel,
                         ::testing::Values(LampCase{0.0f, {false, false, false}, {false, false, false}, {}},
                                           LampCase{0.2f, {false, false, false}, {false, false, false}, {}},
                                           LampCase{0.21f, {false, false, false}, {true, false, false}, {0}},
                                           LampCase{0.5f, {false, false, false}, {true, false, false}, {0}},
                                           LampCase{0.5001f, {false, false, false}, {true, true, false}, {0, 1}},
                                           LampCase{0.9f, {false, false, false}, {true, true, false}, {0, 1}},
                                           LampCase{1.0f, {false, false, false}, {true, true, true}, {0, 1, 2}},
                                           // Silence turns every lit lock off, in lamp order.
                                           LampCase{0.1f, {true, true, true}, {false, false, false}, {0, 1, 2}},
                                           // Only the lamps that differ are toggled.
                                           LampCase{0.6f, {false, true, true}, {true, true, false}, {0, 2}},
                                           // A lamp already right gets no key press.
                                           LampCase{0.95f, {true, true, true}, {true, true, true}, {}}));

TEST(KeyboardLed, ASteadyLevelSendsNoMoreKeyPresses)
{
    FakeLockLamps lamps;
    UpdateLockLamps(lamps, 0.7f);
    // The first update had to light lamps 0 and 1, so its toggles are dropped; only the five
    // repeats count.
    lamps.toggles.clear();
    for (int frame = 0; frame < 5; ++frame)
        UpdateLockLamps(lamps, 0.7f);
    EXPECT_TRUE(lamps.toggles.empty());
}

} // namespace
