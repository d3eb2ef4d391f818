/*
 * Drives buttons, combo boxes and sliders with simulated mouse and key events and checks their
 * state and what they report. A shared fixture puts a focused window under the root; each test
 * adds its controls to that window, sends events through the toolkit, and reads the notification
 * codes the window's listener has collected. Tables of cases cover key steps and thumb positions,
 * where the limits matter most. Coordinates are absolute, and because the window sits at the
 * origin they equal positions inside it.
 */
#include "platform/linux/KeyModifiers.h"
#include "support/ToolkitFixture.h"
#include "ui/ComboBox.h"
#include "ui/Slider.h"

#include <gtest/gtest.h>

#include <SDL.h>

namespace {

namespace vk = platform::vk;

// Collects the notifications of the controls in one window.
struct Notifications : WidgetListener {
    // Answers true to everything, so a control sees each notification as handled. The codes pile
    // up over a whole test, which lets a test check order and count as well as kind.
    bool OnWidgetEvent(Widget** sender, uint32_t code, intptr_t) override
    {
        codes.push_back(code);
        last = *sender;
        return true;
    }
    std::vector<uint32_t> codes;
    Widget* last = nullptr;
};

// A focused window at (0, 0) sized 400 x 300 whose controls report to `heard`.
class WidgetControls : public ToolkitFixture {
protected:
    // The base set-up has to run first because root is used right after it. The window takes the
    // focus so that keys sent to the toolkit can reach its controls.
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        window = root->CreateWindow(Point(0, 0), Point(400, 300), Point(), Point(), u"Controls");
        window->SetListener(&heard);
        window->SetFocus();
    }
    // Hands the control back with its own type, so creating, adding and keeping it fit in one
    // statement.
    template <class T> T* Add(T* control)
    {
        window->AddChild(control);
        return control;
    }
    Window* window = nullptr;
    Notifications heard;
};

TEST_F(WidgetControls, AButtonNotifiesOnlyWhenReleasedOverIt)
{
    Button* button = Add(root->CreateButton(10, Point(20, 40), Point(75, 23), u"Copy"));
    EXPECT_TRUE(Send(ev::LeftDown, Point(30, 50)));
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(button->HasFocus());
    // A release away from the button still ends the press, but cancels the click: nothing is
    // reported.
    EXPECT_TRUE(Send(ev::LeftUp, Point(200, 200)));
    EXPECT_FALSE(button->IsPressed());
    EXPECT_TRUE(heard.codes.empty());

    EXPECT_TRUE(Click(Point(95, 63))); // far corner, edges included
    EXPECT_EQ(heard.codes, std::vector<uint32_t>{note::Click});
    EXPECT_EQ(heard.last, button);
}

TEST_F(WidgetControls, TheSpaceBarPressesAndReleasesAFocusedButton)
{
    Button* button = Add(root->CreateButton(10, Point(20, 40), Point(75, 23), u"Copy"));
    button->SetFocus();
    EXPECT_TRUE(Key(ev::KeyUp, vk::Space)); // consumed although not pressed
    EXPECT_TRUE(heard.codes.empty());
    EXPECT_TRUE(Key(ev::KeyDown, vk::Space));
    EXPECT_TRUE(button->IsPressed());
    EXPECT_TRUE(Key(ev::KeyUp, vk::Space));
    EXPECT_EQ(heard.codes, std::vector<uint32_t>{note::Click});
    // The key goes straight to the button here, past the dispatch, so the refusal is the button's
    // own.
    button->SetEnabled(false);
    EXPECT_FALSE(button->HandleKey(ev::KeyDown, vk::Space, 0));
}

struct ComboKeyCase {
    int items;
    uint32_t start;
    uint32_t key;
    uint32_t selected;
    // Kept apart from the selection because the two do not go together: a key may notify without
    // changing anything.
    bool notifies;
};

// gtest finds this by the argument's type and uses it to name a failing case instead of dumping
// its bytes.
void PrintTo(const ComboKeyCase& c, std::ostream* os)
{
    *os << c.items << " items, selected " << c.start << ", key " << c.key;
}

// The fixture is not itself parameterized, so the parameter interface is mixed in beside it.
class WidgetComboKeys : public WidgetControls, public ::testing::WithParamInterface<ComboKeyCase> {};

TEST_P(WidgetComboKeys, StepTheSelectionOfAClosedList)
{
    ComboBox* combo = Add(root->CreateComboBox(20, Point(10, 30), Point(280, 19)));
    for (int i = 0; i < GetParam().items; ++i)
        combo->AddItem(u"item");
    combo->SetSelected(GetParam().start);
    combo->SetFocus();
    // The key counts as consumed in every row, also where the selection stays put.
    EXPECT_TRUE(Key(ev::KeyDown, GetParam().key));
    EXPECT_EQ(combo->GetSelected(), GetParam().selected);
    EXPECT_EQ(heard.codes.size(), GetParam().notifies ? 1u : 0u);
    EXPECT_FALSE(combo->IsOpen());
}

// Down at the last of three entries stays there silently, whereas Home notifies even when entry 0
// is already selected.
INSTANTIATE_TEST_SUITE_P(Keys, WidgetComboKeys,
                         ::testing::Values(
                             // An empty list: the steps are taken (and notify) but nothing can be selected.
                             ComboKeyCase{0, 0, vk::Down, 0, true}, ComboKeyCase{0, 0, vk::Home, 0, true},
                             ComboKeyCase{0, 0, vk::End, 0, true}, ComboKeyCase{0, 0, vk::Up, 0, false},
                             ComboKeyCase{3, 1, vk::Up, 0, true}, ComboKeyCase{3, 1, vk::Down, 2, true},
                             ComboKeyCase{3, 2, vk::Down, 2, false}, ComboKeyCase{3, 0, vk::End, 2, true},
                             ComboKeyCase{3, 2, vk::Home, 0, true}, ComboKeyCase{3, 0, vk::Home, 0, true}));

TEST_F(WidgetControls, AnOpenListMovesTheHighlightAndEnterSelectsIt)
{
    ComboBox* combo = Add(root->CreateComboBox(20, Point(10, 30), Point(280, 19)));
    for (const char16_t* item : {u"a", u"b", u"c"})
        combo->AddItem(item);
    combo->SetFocus();
    EXPECT_TRUE(Key(ev::KeyDown, vk::Space)); // pressing opens the list
    EXPECT_TRUE(combo->IsOpen());
    EXPECT_TRUE(Key(ev::KeyUp, vk::Space));
    EXPECT_EQ(heard.codes, std::vector<uint32_t>{note::Click});
    // The highlight stops at both ends instead of wrapping: Up leaves it at 0 here, and Down after
    // End leaves it at 2.
    EXPECT_TRUE(Key(ev::KeyDown, vk::Up));
    EXPECT_EQ(combo->GetHighlight(), 0u);
    EXPECT_TRUE(Key(ev::KeyDown, vk::End));
    EXPECT_TRUE(Key(ev::KeyDown, vk::Down));
    EXPECT_EQ(combo->GetHighlight(), 2u);
    EXPECT_TRUE(Key(ev::KeyDown, vk::Return));
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(combo->GetSelected(), 2u);
    // Moving the highlight added nothing; the one selection notice comes from Return.
    EXPECT_EQ(heard.codes, (std::vector<uint32_t>{note::Click, note::SelectionChanged}));
}

TEST_F(WidgetControls, TheListIsChosenFromWithTheMouse)
{
    // Each list row is one text line high, so this fixes the rows at 13 pixels for the sums below.
    graphics->uiFont.header.lineHeight = 13;
    ComboBox* combo = Add(root->CreateComboBox(20, Point(10, 30), Point(280, 19)));
    for (const char16_t* item : {u"a", u"b", u"c"})
        combo->AddItem(item);
    // The control spans x 10 to 290 and y 30 to 49. The arrow starts at 274, exactly where the
    // text area ends, and both sit 2 pixels inside the edge. The list hangs from the bottom at 49
    // and is three rows plus a 1-pixel border above and below: 49 + 39 + 2 = 90.
    EXPECT_EQ(combo->GetArrowRect(), Rect(10 + 280 - 19 + 3, 32, 288, 47));
    EXPECT_EQ(combo->GetTextRect(), Rect(12, 32, 274, 47));
    EXPECT_EQ(combo->GetListRect(), Rect(10, 49, 290, 49 + 3 * 13 + 2));

    EXPECT_TRUE(Click(Point(280, 40)));
    ASSERT_TRUE(combo->IsOpen());
    // y is 68: the border takes 49, entry 0 takes 50 to 62, and entry 1 takes 63 to 75.
    EXPECT_TRUE(Send(ev::MouseMove, Point(100, 49 + 1 + 13 + 5))); // row of entry 1
    EXPECT_EQ(combo->GetHighlight(), 1u);
    EXPECT_TRUE(Send(ev::MouseMove, Point(100, 49 + 3 * 13 + 2))); // the bottom border: no entry
    EXPECT_EQ(combo->GetHighlight(), 1u);
    // The press alone selects and closes; the list does not wait for the release.
    EXPECT_TRUE(Send(ev::LeftDown, Point(100, 49 + 1 + 13 + 5)));
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(combo->GetSelected(), 1u);
    EXPECT_EQ(heard.codes, (std::vector<uint32_t>{note::Click, note::SelectionChanged}));
    // Ends the press so that the next click starts from a released button.
    Send(ev::LeftUp, Point(100, 49 + 1 + 13 + 5));

    // A click outside the control and its list closes it without a change.
    EXPECT_TRUE(Click(Point(280, 40)));
    ASSERT_TRUE(combo->IsOpen());
    // Puts the highlight on entry 0 first, so that taking it over by mistake would show as a
    // selection of 0 instead of 1.
    Send(ev::MouseMove, Point(100, 49 + 1 + 5));
    Send(ev::LeftDown, Point(350, 250));
    EXPECT_FALSE(combo->IsOpen());
    EXPECT_EQ(combo->GetSelected(), 1u);
    Send(ev::LeftUp, Point(350, 250));

    // The arrow of an open list closes it and at once opens it again.
    EXPECT_TRUE(Click(Point(280, 40)));
    ASSERT_TRUE(combo->IsOpen());
    EXPECT_TRUE(Send(ev::LeftDown, Point(280, 40)));
    EXPECT_TRUE(combo->IsOpen());
}

TEST_F(WidgetControls, RemovingTheSelectedItemLeavesNothingToRead)
{
    ComboBox* combo = Add(root->CreateComboBox(20, Point(10, 30), Point(280, 19)));
    combo->AddItem(u"a");
    combo->AddItem(u"b");
    combo->SetSelected(1);
    combo->RemoveItem(1);
    // An index past the end is ignored: the count stays at 1.
    combo->RemoveItem(7);
    EXPECT_EQ(combo->GetItemCount(), 1u);
    // The selection is not moved along with the removal, so index 1 now equals the item count and
    // points past the last entry. Code reading the selected text relies on GetItem coping with
    // that.
    EXPECT_EQ(combo->GetSelected(), 1u);
    // Comparing as bytes is enough for an empty text, whose first byte is already zero. The result
    // must also not be null, since gtest treats null and "" as different.
    EXPECT_STREQ(reinterpret_cast<const char*>(combo->GetItem(1)), "");
}

struct ThumbCase {
    uint32_t value;
    Rect thumb;
};

void PrintTo(const ThumbCase& c, std::ostream* os) { *os << "value " << c.value; }

class WidgetSliderThumb : public WidgetControls, public ::testing::WithParamInterface<ThumbCase> {};

// The colour editor's slider: 280 x 18 at (10, 75) of a window at (0, 0).
TEST_P(WidgetSliderThumb, SitsAtTheValueAlongTheTrack)
{
    Slider* slider = Add(root->CreateSlider(30, Point(10, 75), Point(280, 18), 255, GetParam().value));
    EXPECT_EQ(slider->GetThumbRect(), GetParam().thumb);
}

// The thumb is 8 pixels wide around 10 + 280 * value / 255, with the fraction dropped: 128 gives
// 140.5, so the centre is 150 and the thumb runs from 146 to 154. Vertically it is the slider's
// own 75 to 93 moved down by 2. At both ends half of it sticks out of the track.
INSTANTIATE_TEST_SUITE_P(Values, WidgetSliderThumb,
                         ::testing::Values(ThumbCase{0, {6, 77, 14, 95}}, ThumbCase{255, {286, 77, 294, 95}},
                                           ThumbCase{128, {10 + 140 - 4, 77, 10 + 140 + 4, 95}},
                                           ThumbCase{1, {7, 77, 15, 95}}));

TEST_F(WidgetControls, DraggingTheThumbClampsAndNotifiesOnEveryMove)
{
    Slider* slider = Add(root->CreateSlider(30, Point(10, 75), Point(280, 18), 255, 0));
    EXPECT_TRUE(Send(ev::LeftDown, Point(12, 80))); // 2 right of the thumb centre
    EXPECT_TRUE(slider->HasFocus());
    // Grabbing the thumb captures the mouse, which keeps the drag going outside the control.
    EXPECT_EQ(mainWindow.captures, 1);
    // The 2 pixels between grab point and centre must be kept during the drag: measuring from the
    // centre would give 57 pixels and value 51. The y of 300 is far below the slider and has no
    // effect.
    Send(ev::MouseMove, Point(12 + 55, 300)); // 55 px are 50.08 steps of 280 / 255
    EXPECT_EQ(slider->GetValue(), 50u);
    size_t afterFirst = heard.codes.size();
    EXPECT_GE(afterFirst, 1u);
    Send(ev::MouseMove, Point(790, 80));
    EXPECT_EQ(slider->GetValue(), 255u);
    Send(ev::MouseMove, Point(-300, 80));
    EXPECT_EQ(slider->GetValue(), 0u);
    // Only a lower bound of one notice per move is checked, so a move may report more than once.
    EXPECT_GE(heard.codes.size(), afterFirst + 2);
    for (uint32_t code : heard.codes)
        EXPECT_EQ(code, note::ValueChanged);
    EXPECT_TRUE(Send(ev::LeftUp, Point(-300, 80)));
    EXPECT_EQ(mainWindow.releases, 1);
    size_t settled = heard.codes.size();
    // With the button up, a move over the track must change and report nothing.
    Send(ev::MouseMove, Point(200, 80));
    EXPECT_EQ(slider->GetValue(), 0u);
    EXPECT_EQ(heard.codes.size(), settled);
}

// At value 100 the thumb is centred on x = 10 + 109 = 119, so 250 lies to its right and 20 to its
// left. The distance does not matter: one click up gives 101, two down give 99. No drag starts,
// hence no capture.
TEST_F(WidgetControls, ClickingTheTrackStepsByOneWithoutANotification)
{
    Slider* slider = Add(root->CreateSlider(30, Point(10, 75), Point(280, 18), 255, 100));
    EXPECT_TRUE(Click(Point(250, 80)));
    EXPECT_EQ(slider->GetValue(), 101u);
    EXPECT_TRUE(Click(Point(20, 80)));
    EXPECT_TRUE(Click(Point(20, 80)));
    EXPECT_EQ(slider->GetValue(), 99u);
    EXPECT_TRUE(heard.codes.empty());
    EXPECT_EQ(mainWindow.captures, 0);
}

struct SliderKeyCase {
    uint32_t start, key, value;
};

void PrintTo(const SliderKeyCase& c, std::ostream* os) { *os << "value " << c.start << ", key " << c.key; }

class WidgetSliderKeys : public WidgetControls, public ::testing::WithParamInterface<SliderKeyCase> {};

TEST_P(WidgetSliderKeys, MoveTheValueAndAlwaysNotify)
{
    Slider* slider = Add(root->CreateSlider(30, Point(10, 75), Point(280, 18), 255, GetParam().start));
    slider->SetFocus();
    EXPECT_TRUE(Key(ev::KeyDown, GetParam().key));
    EXPECT_EQ(slider->GetValue(), GetParam().value);
    // Exactly one notice per key, also in the rows where the value is already at its limit.
    EXPECT_EQ(heard.codes, std::vector<uint32_t>{note::ValueChanged});
}

// Left at 0 must not wrap the unsigned value. The last row starts above the maximum of 255: the
// value is taken as given, and Up neither raises it nor pulls it back.
INSTANTIATE_TEST_SUITE_P(Keys, WidgetSliderKeys,
                         ::testing::Values(SliderKeyCase{0, vk::Home, 0}, SliderKeyCase{7, vk::End, 255},
                                           SliderKeyCase{0, vk::Left, 0}, SliderKeyCase{7, vk::Down, 6},
                                           SliderKeyCase{255, vk::Right, 255}, SliderKeyCase{7, vk::Up, 8},
                                           SliderKeyCase{300, vk::Up, 300}));

TEST_F(WidgetControls, KeysAFocusedControlLeavesMoveTheFocus)
{
    Slider* slider = Add(root->CreateSlider(30, Point(10, 75), Point(280, 18), 255, 0));
    Button* button = Add(root->CreateButton(10, Point(20, 140), Point(75, 23), u"Copy"));
    slider->SetFocus();
    EXPECT_TRUE(Key(ev::KeyDown, vk::Tab));
    EXPECT_TRUE(button->HasFocus());
    // The button is the last control, so the step forward goes round to the slider.
    EXPECT_TRUE(Key(ev::KeyDown, vk::Down)); // the button leaves arrows to the window
    EXPECT_TRUE(slider->HasFocus());
    EXPECT_TRUE(Key(ev::KeyDown, vk::Down)); // the slider uses them itself
    EXPECT_TRUE(slider->HasFocus());
}

// Shift as the key event carries it: Shift+Tab steps back through the window's
// controls, from none focused to the last and round from the first to the
// last; Tab without it steps forward again.
TEST_F(WidgetControls, ShiftTabMovesTheFocusBackward)
{
    // The order of adding is the order in which Tab visits the controls.
    Button* first = Add(root->CreateButton(10, Point(20, 40), Point(75, 23), u"A"));
    Button* second = Add(root->CreateButton(11, Point(20, 80), Point(75, 23), u"B"));
    Button* third = Add(root->CreateButton(12, Point(20, 120), Point(75, 23), u"C"));
    struct Step {
        uint16_t modifiers;
        Button* focused;
    };
    const Step steps[] = {{KMOD_LSHIFT, third}, {KMOD_LSHIFT, second}, {KMOD_RSHIFT, first},
                          {KMOD_LSHIFT, third}, {KMOD_NONE, first},    {KMOD_NONE, second}};
    for (const Step& step : steps) {
        // The key event sent here has no argument for modifiers, so they must be noted before each
        // Tab.
        platform::NoteKeyModifiers(step.modifiers);
        EXPECT_TRUE(Key(ev::KeyDown, vk::Tab));
        EXPECT_TRUE(step.focused->HasFocus()) << "after a Tab with modifiers " << step.modifiers << " "
                                              << (step.focused == first    ? "A"
                                                  : step.focused == second ? "B"
                                                                           : "C");
    }
    // The noted modifiers are not part of the fixture; left set, they could turn a Tab in a later
    // test around.
    platform::NoteKeyModifiers(KMOD_NONE);
}

TEST_F(WidgetControls, DisabledControlsIgnoreTheMouse)
{
    Slider* slider = Add(root->CreateSlider(30, Point(10, 75), Point(280, 18), 255, 0));
    root->SetEnabled(false);
    // The centre of the thumb at value 0, where an enabled slider would start a drag. Disabling
    // the root alone must be enough, both when the slider is asked directly and through the
    // dispatch.
    Point onThumb(10, 80);
    EXPECT_FALSE(slider->HandleMouse(ev::LeftDown, &onThumb, 0));
    EXPECT_FALSE(Send(ev::LeftDown, Point(10, 80)));
    EXPECT_FALSE(slider->HasFocus());
}

} // namespace
