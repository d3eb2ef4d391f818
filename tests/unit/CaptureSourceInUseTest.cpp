// The source being recorded, as the program says it: one message per change,
// none while nothing is recorded, and the capture source menu opening on it.
#include "menus/MenuSystem.h"
#include "support/AppFixture.h"
#include "support/WavCapture.h"

namespace {

// Stands in a fake capture device with three named sources, so that a test decides what is being
// recorded and when that changes.
class CaptureSourceInUseTest : public AppFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to be set up before audio is used below.
        AppFixture::SetUp();
        device = new WavCapture();
        device->sources = {u"Microphone", u"Monitor of Speakers", u"Monitor of Headphones"};
        ASSERT_TRUE(audio->Init(device));
    }

    // Changes only the fake device. The program learns of it at the next Tick, so each report
    // needs a Tick before its effect is checked.
    void Report(const char16_t* name)
    {
        device->sourceInUse = name;
        device->sourceChanged = true;
    }

    WavCapture* device = nullptr;
};

TEST_F(CaptureSourceInUseTest, EachChangeIsAnnouncedOnce)
{
    std::size_t before = Messages().size();
    Report(u"Monitor of Speakers");
    app->Tick();
    // No report came in between, so this second tick must add no message.
    app->Tick();
    EXPECT_TRUE(audio->captureSourceInUse.Equals(u"Monitor of Speakers"));
    Report(u"Monitor of Headphones");
    app->Tick();
    EXPECT_EQ(MessagesSince(before), (std::vector<std::u16string>{u"capture source: \x02Monitor of Speakers\x01",
                                                                  u"capture source: \x02Monitor of Headphones\x01"}));
}

TEST_F(CaptureSourceInUseTest, LosingTheSourceSaysNothingAndForgetsIt)
{
    Report(u"Monitor of Speakers");
    app->Tick();
    // Counted after the first announcement, so only what follows the loss is compared.
    std::size_t before = Messages().size();
    // An empty name is how the device says that nothing is recorded any more.
    Report(u"");
    app->Tick();
    EXPECT_TRUE(audio->captureSourceInUse.Empty());
    EXPECT_TRUE(MessagesSince(before).empty());
    // Back after the loss: said again.
    Report(u"Monitor of Speakers");
    app->Tick();
    EXPECT_EQ(MessagesSince(before), std::vector<std::u16string>{u"capture source: \x02Monitor of Speakers\x01"});
}

struct OpenCase {
    const char16_t* inUse;
    const char16_t* selected;
};

class CaptureMenuOpensOnTheSourceInUse : public CaptureSourceInUseTest,
                                         public ::testing::WithParamInterface<OpenCase> {};

// Runs the main menu's own command instead of showing the source menu directly, since opening it
// that way is what places the selection. The report is ticked in first, so the name is known by
// then.
TEST_P(CaptureMenuOpensOnTheSourceInUse, FromTheMainMenu)
{
    app->menus = new MenuSystem();
    ASSERT_TRUE(app->InitializeMenus());
    Report(GetParam().inUse);
    app->Tick();
    Menu* main = app->menus->At(MenuSystem::MainMenu);
    main->Show(true);
    ASSERT_TRUE(main->SelectItemByText(u"capture source"));
    ASSERT_TRUE(main->RunCommand());
    Menu* sources = app->menus->At(MenuSystem::CaptureSourceMenu);
    EXPECT_EQ(app->menus->current, MenuSystem::CaptureSourceMenu);
    EXPECT_TRUE(sources->shown);
    // Compares the text of the selected entry, not its index, so the case table does not depend on
    // positions in the menu.
    EXPECT_EQ(std::u16string(sources->Item(int(sources->selected))->GetText()), GetParam().selected);
    delete app->menus;
    // Cleared so that the application keeps no pointer to the deleted menus.
    app->menus = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Table, CaptureMenuOpensOnTheSourceInUse,
                         ::testing::Values(OpenCase{u"Monitor of Headphones", u"Monitor of Headphones"},
                                           OpenCase{u"Microphone", u"Microphone"},
                                           // Nothing recorded, or a name the list lacks: the first entry.
                                           OpenCase{u"", u"Microphone"}, OpenCase{u"Monitor of HDMI", u"Microphone"}));

// The title takes index 0 and the disabled "Line In" index 1, so the search has to pass over a
// matching text and stop at index 3. An empty text finds nothing, although an enabled entry has
// one, and case matters. A search that fails leaves the selection where it was.
TEST(MenuSelectItemByText, SkipsDisabledEntriesAndEmptyText)
{
    Menu menu;
    menu.AddItem(new TextMenuItem(TextMenuItem::Title, u"list", 0, true, nullptr));
    menu.AddItem(new TextMenuItem(TextMenuItem::Entry, u"Line In", 1, true, nullptr));
    menu.AddItem(new TextMenuItem(TextMenuItem::Entry, u"", 2, false, nullptr));
    menu.AddItem(new TextMenuItem(TextMenuItem::Entry, u"Line In", 3, false, nullptr));
    EXPECT_TRUE(menu.SelectItemByText(u"Line In"));
    EXPECT_EQ(menu.selected, 3u);
    EXPECT_FALSE(menu.SelectItemByText(u""));
    EXPECT_FALSE(menu.SelectItemByText(u"line in"));
    EXPECT_EQ(menu.selected, 3u);
}

} // namespace
