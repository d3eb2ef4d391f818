/*
 * Drives Menu and MenuSystem with keys, mouse codes and direct calls, then checks the selection,
 * the shown flags and the time stamps. The menus come from MakeMenu and read one shared clock,
 * which the fixture sets back to 5000 before each test, so a stamp tells exactly when a change was
 * made. Many tests write the selected, current or shown fields directly to reach a starting state
 * without going through the code that stamps changes. Tests delete the menus they keep, but not
 * those they add to a MenuSystem.
 */
#include "common/Geometry.h"
#include "menus/MenuSystem.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::vk::Back;
using platform::vk::Down;
using platform::vk::Return;
using platform::vk::Up;

// One line of a test menu: 'T' title, 'g' gap, 's' separator, 'e' entry,
// 'd' disabled entry.
// The clock the test menus stamp their changes with.
AppClock& TestClock()
{
    // One clock for the whole program run: a time set by one test would carry over to the next if
    // SetUp did not reset it.
    static AppClock clock;
    return clock;
}

// Returns a new menu that the caller must delete or hand to a MenuSystem. A letter other than T, g
// or s makes an entry, and only 'e' makes an item that can be selected.
Menu* MakeMenu(const std::string& layout)
{
    // Static because the menus are given its address and go on using it after this function
    // returns.
    static MenuHost host;
    host.time = &TestClock();
    Menu* menu = new Menu();
    menu->SetHost(&host);
    for (char c : layout) {
        int32_t kind = c == 'T'   ? TextMenuItem::Title
                       : c == 'g' ? TextMenuItem::Gap
                       : c == 's' ? TextMenuItem::Separator
                                  : TextMenuItem::Entry;
        // The count is read before the item is added, so an item's id equals its index. The tests
        // on commands rely on this.
        menu->AddItem(new TextMenuItem(kind, u"x", int32_t(menu->ItemCount()), c != 'e', nullptr));
    }
    return menu;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override { TestClock().clock = 5000.0; }
};

// The field result is what OnKey returns; in the table it is true exactly where the selection
// moves.
struct StepCase {
    const char* layout;
    uint32_t start;
    uint32_t key;
    bool result;
    uint32_t selected;
};

class MenuKeyStep : public MenuTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(MenuKeyStep, MovesToTheNearestSelectableEntryWithoutWrapping)
{
    const StepCase& c = GetParam();
    Menu* menu = MakeMenu(c.layout);
    menu->selected = c.start;
    EXPECT_EQ(menu->OnKey(c.key), c.result);
    EXPECT_EQ(menu->selected, c.selected);
    delete menu;
}

// Indices count the letters from 0. In "Tgeddge", Down from 2 passes the disabled entries 3 and 4
// and the gap 5, and stops at 6.
INSTANTIATE_TEST_SUITE_P(Table, MenuKeyStep,
                         ::testing::Values(
                             // Up on the first selectable entry below a gap stays.
                             StepCase{"Tgeese", 2, Up, false, 2},
                             // Down skips a separator.
                             StepCase{"Tgeese", 3, Down, true, 5},
                             // Down on the last selectable entry stays.
                             StepCase{"Tgeese", 5, Down, false, 5},
                             // Up skips a separator and a disabled entry.
                             StepCase{"Tgedse", 5, Up, true, 2},
                             // Down skips gaps and disabled information lines.
                             StepCase{"Tgeddge", 2, Down, true, 6},
                             // Index 0 is never reached by Up, even when it could be selected.
                             StepCase{"eee", 1, Up, false, 1}, StepCase{"eee", 2, Up, true, 1},
                             // Nothing selectable below the last entry.
                             StepCase{"Tgesg", 2, Down, false, 2},
                             // Up from index 0 finds nothing.
                             StepCase{"eee", 0, Up, false, 0}));

TEST_F(MenuTest, SelectItemTakesTheIndexModuloTheEntryCount)
{
    struct Case {
        uint32_t index, selected;
    };
    // The index is unsigned, so 0xFFFFFFFF is 4294967295, not -1; modulo 5 it gives 0 and not the
    // last entry.
    for (Case c : {Case{7, 2}, Case{5, 0}, Case{4, 4}, Case{0xFFFFFFFFu, 0}}) {
        Menu* menu = MakeMenu("eeeee");
        // None of the cases ends at 1, so each call is a real change that sets previous and the
        // stamp.
        menu->selected = 1;
        menu->SelectItem(c.index);
        EXPECT_EQ(menu->selected, c.selected) << c.index;
        EXPECT_EQ(menu->previous, 1u) << c.index;
        EXPECT_EQ(menu->selectTime, 5000.0) << c.index;
        delete menu;
    }
}

TEST_F(MenuTest, SelectingTheSelectedEntryKeepsTheAnimationState)
{
    Menu* menu = MakeMenu("eeee");
    menu->SelectItem(2);
    TestClock().clock = 5001.0;
    // If this counted as a change, previous would become 2 and the stamp 5001, and the selection
    // animation would start again.
    menu->SelectItem(6); // 6 mod 4 is the same entry
    EXPECT_EQ(menu->selected, 2u);
    EXPECT_EQ(menu->previous, 0u);
    EXPECT_EQ(menu->selectTime, 5000.0);
    delete menu;
}

TEST_F(MenuTest, ShowStampsOnlyRealChanges)
{
    Menu* menu = MakeMenu("e");
    menu->Show(true);
    EXPECT_TRUE(menu->shown);
    EXPECT_EQ(menu->showTime, 5000.0);
    TestClock().clock = 5002.0;
    // The menu is already shown, so the stamp stays at 5000. The Show(false) below is a change and
    // stamps 5002.
    menu->Show(true);
    EXPECT_EQ(menu->showTime, 5000.0);
    menu->Show(false);
    EXPECT_FALSE(menu->shown);
    EXPECT_EQ(menu->showTime, 5002.0);
    delete menu;
}

// Kept outside the tests because the handler is a free function with no other place to record its
// calls. Tests that use it clear it first.
std::vector<int32_t> activated;

// Records -1 when it is given no entry, and returns true for id 3 alone, so a test can tell
// whether the handler's result is passed on.
bool RecordCommand(TextMenuItem* item)
{
    activated.push_back(item ? item->id : -1);
    return item && item->id == 3;
}

// Item 3 makes the handler return true, which OnKey passes on; the click runs the same handler yet
// returns false. The recorded list shows that all four calls reached it.
TEST_F(MenuTest, EnterAndTheLeftButtonRunTheSelectedEntry)
{
    activated.clear();
    Menu* menu = MakeMenu("Tgeeee");
    menu->handler = RecordCommand;
    menu->selected = 3;
    EXPECT_TRUE(menu->OnKey(Return));
    menu->selected = 4;
    EXPECT_FALSE(menu->OnKey(Return));
    menu->selected = 3;
    EXPECT_FALSE(menu->OnMouse(menu_mouse::LeftUp, PointF())); // the mouse never reports a result
    // Written directly because SelectItem would take 9 modulo 6 and land on the real entry 3.
    menu->selected = 9;                                        // past the end: the handler gets no entry
    EXPECT_FALSE(menu->OnKey(Return));
    EXPECT_EQ(activated, (std::vector<int32_t>{3, 4, 3, -1}));
    delete menu;
}

TEST_F(MenuTest, EnterWithoutHandlerDoesNothing)
{
    Menu* menu = MakeMenu("Tge");
    menu->selected = 2;
    EXPECT_FALSE(menu->OnKey(Return));
    delete menu;
}

// The wheel steps as the arrow keys do: from 2 down over the separator to 4, then back to 2.
// Unlike OnKey, OnMouse returns false even though the selection moved.
TEST_F(MenuTest, WheelMovesTheSelectionAndOtherMouseCodesDoNothing)
{
    activated.clear();
    Menu* menu = MakeMenu("Tgesee");
    menu->handler = RecordCommand;
    menu->selected = 2;
    EXPECT_FALSE(menu->OnMouse(menu_mouse::WheelTowardsUser, PointF())); // towards the user: down
    EXPECT_EQ(menu->selected, 4u);
    EXPECT_FALSE(menu->OnMouse(menu_mouse::WheelAway, PointF())); // away: up
    EXPECT_EQ(menu->selected, 2u);
    for (int code : {0, 1, 3, 4})
        EXPECT_FALSE(menu->OnMouse(code, PointF(30, -12)));
    EXPECT_EQ(menu->selected, 2u);
    EXPECT_TRUE(activated.empty());
    delete menu;
}

TEST_F(MenuTest, BackspaceInsideTheMenuHidesIt)
{
    Menu* menu = MakeMenu("Tge");
    menu->Show(true);
    // Hiding the menu is not reported as a result: the key returns false although it took effect.
    EXPECT_FALSE(menu->OnKey(Back));
    EXPECT_FALSE(menu->shown);
    delete menu;
}

// --- MenuSystem ---------------------------------------------------------------

struct SelectCase {
    const char* name;
    uint32_t current;
    std::vector<bool> shownBefore;
    uint32_t index;
    uint32_t currentAfter;
    std::vector<bool> shownAfter;
};

class MenuSystemSelect : public MenuTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(MenuSystemSelect, HandsTheOpenStateOverOrTogglesTheCurrentMenu)
{
    const SelectCase& c = GetParam();
    MenuSystem system;
    for (size_t i = 0; i < c.shownBefore.size(); ++i) {
        system.AddMenu(MakeMenu("Tge"));
        // Sets the flag without Show, so any mix of open and closed menus can be built.
        system.At(uint32_t(i))->shown = c.shownBefore[i];
    }
    system.current = c.current;
    system.Select(c.index);
    EXPECT_EQ(system.current, c.currentAfter);
    for (size_t i = 0; i < c.shownAfter.size(); ++i)
        EXPECT_EQ(system.At(uint32_t(i))->shown, c.shownAfter[i]) << "menu " << i;
}

// Choosing another menu closes the open one and opens the new one; choosing the current menu flips
// its own flag. With three menus, index 4 means 4 modulo 3, menu 1.
INSTANTIATE_TEST_SUITE_P(
    Table, MenuSystemSelect,
    ::testing::Values(SelectCase{"OpenMainToSubmenu", 0, {true, false, false}, 2, 2, {false, false, true}},
                      SelectCase{"OpenSubmenuBackToMain", 2, {false, false, true}, 0, 0, {true, false, false}},
                      SelectCase{"CurrentOpenCloses", 1, {false, true, false}, 1, 1, {false, false, false}},
                      SelectCase{"CurrentClosedOpens", 0, {false, false, false}, 0, 0, {true, false, false}},
                      SelectCase{"IndexTakenModuloCount", 0, {true, false, false}, 4, 1, {false, true, false}}),
    [](const ::testing::TestParamInfo<SelectCase>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, BothMenusAnimateFromTheSameMoment)
{
    MenuSystem system;
    // The system's own host and the one from MakeMenu now share a clock, so the stamps agree
    // whichever host a menu reads.
    system.host.time = &TestClock();
    system.AddMenu(MakeMenu("Tge"));
    system.AddMenu(MakeMenu("Tge"));
    system.Select(0); // opens the main menu
    TestClock().clock = 5003.0;
    system.Select(1);
    // The closing and the opening menu must carry the same stamp, or one animation would run ahead
    // of the other.
    EXPECT_EQ(system.At(0)->showTime, 5003.0);
    EXPECT_EQ(system.At(1)->showTime, 5003.0);
}

TEST_F(MenuTest, CurrentIsNullForAnEmptyOrOutOfRangeList)
{
    MenuSystem system;
    EXPECT_EQ(system.Current(), nullptr);
    // With no menus the count is zero, so the modulo cannot be taken and current has to stay 0.
    system.Select(3); // no menus: nothing to select
    EXPECT_EQ(system.current, 0u);
    system.AddMenu(MakeMenu("e"));
    EXPECT_EQ(system.Current(), system.At(0));
    // Select(1) would wrap to 0 with a single menu, so the field is set directly to get past the
    // end. OnKey must then cope with having no current menu.
    system.current = 1;
    EXPECT_EQ(system.Current(), nullptr);
    EXPECT_FALSE(system.OnKey(Down));
}

TEST_F(MenuTest, KeysAndMouseReachOnlyAShownMenu)
{
    MenuSystem system;
    system.AddMenu(MakeMenu("Tgee"));
    Menu* menu = system.At(0);
    menu->selected = 2;
    // A new menu starts hidden, so neither the key nor the wheel may move its selection from 2.
    EXPECT_FALSE(system.OnKey(Down));
    EXPECT_FALSE(system.OnMouse(menu_mouse::WheelTowardsUser, PointF()));
    EXPECT_EQ(menu->selected, 2u);
    menu->Show(true);
    // Once shown, the same key moves the selection to 3 and reports it; the wheel then moves it
    // back to 2 but still returns false.
    EXPECT_TRUE(system.OnKey(Down));
    EXPECT_EQ(menu->selected, 3u);
    EXPECT_FALSE(system.OnMouse(menu_mouse::WheelAway, PointF()));
    EXPECT_EQ(menu->selected, 2u);
}

} // namespace
