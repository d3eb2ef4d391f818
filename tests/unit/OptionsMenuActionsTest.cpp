// What the application does for the options menu's entries that reach it: the
// keyboard lamps, and writing and reading "Config.ini".
#include "app/KeyboardLeds.h"
#include "audio/AudioSystem.h"
#include "menus/MenuCommands.h"
#include "menus/MenuSystem.h"
#include "support/AppFixture.h"
#include "support/MenuEntries.h"

namespace {

using namespace menu_commands;

// Runs the entries against the application's own actions, with menus made by InitializeMenus
// instead of a hand-filled host.
class OptionsMenuActions : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        app->menus = new MenuSystem();
        ASSERT_TRUE(app->InitializeMenus());
    }
    void TearDown() override
    {
        // The menus go before the base fixture is torn down, and the pointer is cleared so that
        // nothing later reaches the deleted object.
        delete app->menus;
        app->menus = nullptr;
        AppFixture::TearDown();
    }

    bool Activate(int32_t id) { return ActivateEntry(app->menus->At(MenuSystem::OptionsMenu), id); }
    std::u16string LastMessage() const
    {
        const std::vector<std::u16string> texts = Messages();
        return texts.empty() ? u"" : texts.back();
    }
};

TEST_F(OptionsMenuActions, KeyboardLedWithoutLampsSaysSoAndStaysOff)
{
    // Availability depends on the machine, and activating the entry where lamps exist would switch
    // real ones.
    if (KeyboardLedsAvailable())
        GTEST_SKIP() << "this system has lock lamps; the test leaves them alone";
    EXPECT_TRUE(Activate(KeyboardLed));
    EXPECT_FALSE(app->keyboardLedEnabled);
    EXPECT_EQ(LastMessage(), u"keyboard LED: \x02unavailable\x01");
}

TEST_F(OptionsMenuActions, WriteThenReadConfigRestoresTheSettings)
{
    Activate(EqFalloff); // fast
    Activate(DrawTimer); // off
    EXPECT_TRUE(Activate(WriteConfig));
    EXPECT_EQ(LastMessage(), u"configuration saved: \x02"
                             u"Config.ini\x01");

    // Moves both settings away from the saved values; otherwise a read that did nothing would pass
    // too.
    Activate(EqFalloff); // slow
    Activate(DrawTimer); // on
    EXPECT_TRUE(Activate(ReadConfig));
    EXPECT_EQ(LastMessage(), u"configuration loaded: \x02"
                             u"Config.ini\x01");
    // The level went from 0 to 1, was saved, then went to -1, so 1 can only come from the file.
    EXPECT_EQ(app->audio->GetEqFalloffLevel(), 1);
    EXPECT_FALSE(app->overlay->showTimer.on);
}

} // namespace
