// SDL keys as the Windows virtual keys the input tables read. With Num Lock
// off the keypad gives the navigation keys, as on Windows.
#include "platform/Window.h"
#include "platform/linux/KeyMapping.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

namespace vk = platform::vk;

// Runs a table of SDL key codes and modifier bits through VirtualKey and compares each result with
// the expected Windows virtual key, where 0 means that the key gives nothing. Each row is a test
// of its own, named after the row's first field.
struct KeyCase {
    const char* name;
    SDL_Keycode key;
    uint16_t modifiers;
    uint32_t expected;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the message
// would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& out, const KeyCase& c) { return out << c.name; }

class KeyMapping : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, GivesTheVirtualKey)
{
    EXPECT_EQ(platform::VirtualKey(GetParam().key, GetParam().modifiers), GetParam().expected);
}

// The same key appears with different modifiers to show which ones count: SDLK_KP_3 gives Next
// alone or with Shift, but 0 with KMOD_NUM. SDLK_PAGEDOWN and the keypad's Enter keep their
// meaning under Num Lock. SDL codes a letter as lower case, while the virtual key is the capital:
// 'q' becomes 'Q'.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyMapping,
    testing::Values(
        KeyCase{"KpPageDown", SDLK_KP_3, KMOD_NONE, vk::Next}, KeyCase{"KpPageUp", SDLK_KP_9, KMOD_NONE, vk::Prior},
        KeyCase{"KpHome", SDLK_KP_7, KMOD_NONE, vk::Home}, KeyCase{"KpEnd", SDLK_KP_1, KMOD_NONE, vk::End},
        KeyCase{"KpInsert", SDLK_KP_0, KMOD_NONE, vk::Insert},
        KeyCase{"KpDelete", SDLK_KP_PERIOD, KMOD_NONE, vk::Delete}, KeyCase{"KpUp", SDLK_KP_8, KMOD_NONE, vk::Up},
        KeyCase{"KpDown", SDLK_KP_2, KMOD_NONE, vk::Down}, KeyCase{"KpLeft", SDLK_KP_4, KMOD_NONE, vk::Left},
        KeyCase{"KpRight", SDLK_KP_6, KMOD_NONE, vk::Right}, KeyCase{"KpFiveIsNothing", SDLK_KP_5, KMOD_NONE, 0},
        KeyCase{"ShiftKeepsTheKeypadKey", SDLK_KP_3, KMOD_LSHIFT, vk::Next},
        // Num Lock on: digits, which the program has no use for.
        KeyCase{"NumLockKpThree", SDLK_KP_3, KMOD_NUM, 0}, KeyCase{"NumLockKpPeriod", SDLK_KP_PERIOD, KMOD_NUM, 0},
        KeyCase{"KpEnterEitherWay", SDLK_KP_ENTER, KMOD_NUM, vk::Return},
        KeyCase{"PageDown", SDLK_PAGEDOWN, KMOD_NUM, vk::Next}, KeyCase{"Delete", SDLK_DELETE, KMOD_NONE, vk::Delete},
        KeyCase{"Letter", SDLK_q, KMOD_NONE, uint32_t('Q')}, KeyCase{"FunctionKey", SDLK_F8, KMOD_NONE, vk::F8}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

} // namespace
