/*
 * Drives the colour editor window with synthetic keys and mouse events and compares three places
 * that hold one colour: the sliders (0 to 255), their labels (the value divided by 255) and the
 * current preset. The fixture builds the window with its listener, and helpers then reach the
 * controls by child index, so the tests rest on the order that the layout table checks. A
 * clipboard hook records into two globals that SetUp clears. Loading an entry takes the shown
 * colour, cuts it to whole steps and stores the cut value back, which explains many of the
 * expected numbers.
 */
#include "support/EditorListener.h"
#include "support/ToolkitFixture.h"
#include "ui/ColorEditor.h"
#include "ui/ComboBox.h"
#include "ui/Label.h"
#include "ui/Slider.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace vk = platform::vk;

// Globals, because RecordClipboard is a free function and has no fixture to store into.
std::u16string clipboardText;
int clipboardCalls = 0;
// Copies the text, so a test can compare it whatever becomes of the caller's buffer. Returning
// true tells the editor that the copy worked.
bool RecordClipboard(const char16_t* text)
{
    clipboardText = text;
    ++clipboardCalls;
    return true;
}

// Right for ASCII texts: a unit is simply cut to one char. The text must be terminated and not
// null.
std::string Narrow(const char16_t* text)
{
    std::string out;
    for (; *text; ++text)
        out += char(*text);
    return out;
}

// The editor with the program's listener, as start-up builds it with "/ui", showing
// the "Default" preset with its fade ended.
class ColorEditor : public ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        // The base SetUp has to run before this, as the listener is made from what the base
        // fixture provides. The member gets its final value before its address goes to
        // BuildColorEditor.
        listener = EditorListener(root, graphics, presets, overlay);
        BuildColorEditor(root, &listener);
        window = static_cast<Window*>(root->GetChild(0));
        clipboardText.clear();
        clipboardCalls = 0;
        SetColorEditorClipboard(RecordClipboard);
    }
    void TearDown() override
    {
        // The hook is set through a free function and not through the window, so the recorder is
        // taken out here to keep it from reaching into later tests.
        SetColorEditorClipboard(nullptr);
        ToolkitFixture::TearDown();
    }

    ComboBox* Combo() const { return static_cast<ComboBox*>(window->GetChild(1)); }
    // Labels and sliders alternate from child 2 on: channel 2 (blue) has its label at 2 + 4 = 6
    // and its slider at 3 + 4 = 7. The casts are unchecked, so a change in child order breaks
    // these helpers.
    Slider* SliderOf(int channel) const { return static_cast<Slider*>(window->GetChild(3 + 2 * channel)); }
    std::string LabelOf(int channel) const
    {
        return Narrow(static_cast<Label*>(window->GetChild(2 + 2 * channel))->GetText());
    }
    ColorPreset* Preset() const { return presets->GetColorPreset(presets->currentPreset); }
    // Chooses a combo box entry with the keyboard, as a user could.
    void Choose(uint32_t item)
    {
        // Keys go to the focused widget, hence the focus first. Home makes the result independent
        // of the earlier selection: Choose(2) sends Home, Down, Down and ends on entry 2.
        Combo()->SetFocus();
        Key(ev::KeyDown, vk::Home);
        for (uint32_t i = 0; i < item; ++i)
            Key(ev::KeyDown, vk::Down);
    }
    // Mouse events take screen positions, so the offset inside the child is added to where that
    // child stands on the screen.
    Point OnScreen(int child, Point offset) const
    {
        Point p = window->GetChild(child)->GetScreenPosition();
        return Point(p.x + offset.x, p.y + offset.y);
    }

    // BuildColorEditor is given the address of this member, so it has to stay in place while the
    // window can still send events.
    EditorListener listener;
    Window* window = nullptr;
};

struct ControlCase {
    int child;
    int32_t id;
    Point position, size;
    // In the resize test the children with 7 grow wider, the one with 12 moves with the right edge
    // and the one with 0 stays where it is.
    int32_t anchors;
    const char* text; // button or label text; null for the others
};

// GoogleTest finds this by the argument's namespace and uses it to name a failing row; without it
// the struct is printed as raw bytes.
void PrintTo(const ControlCase& c, std::ostream* os) { *os << "child " << c.child; }

// Adds just the parameter interface, because the fixture already derives from the GoogleTest base
// class and TestWithParam would bring in a second one.
class ColorEditorLayout : public ColorEditor, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(ColorEditorLayout, PlacesEachControl)
{
    const ControlCase& c = GetParam();
    // Stops here on a wrong count, before a child is fetched by index.
    ASSERT_EQ(window->GetChildCount(), 11);
    Widget* control = window->GetChild(c.child);
    EXPECT_EQ(control->GetId(), c.id);
    EXPECT_EQ(control->GetPosition(), c.position);
    EXPECT_EQ(control->GetSize(), c.size);
    EXPECT_EQ(control->GetAnchors(), c.anchors);
    if (c.text) {
        // Id 0 marks a label, and other rows with a text are cast to Button. A slider or combo box
        // row must therefore keep its text null.
        const char16_t* text = c.id == 0 ? static_cast<Label*>(control)->GetText()
                                         : static_cast<Button*>(control)->GetText();
        EXPECT_EQ(Narrow(text), c.text);
    }
}

// The four channel blocks are 45 pixels apart: labels at 60 + 45 * channel, sliders at 75 + 45 *
// channel with id 30 + channel. The labels read 0 because nothing has loaded a colour into the
// sliders yet.
INSTANTIATE_TEST_SUITE_P(Controls, ColorEditorLayout,
                         ::testing::Values(ControlCase{0, 10, {216, 248}, {75, 23}, 12, "Copy"},
                                           ControlCase{1, 20, {10, 30}, {280, 19}, 7, nullptr},
                                           ControlCase{2, 0, {10, 60}, {150, 20}, 7, "Red: 0"},
                                           ControlCase{3, 30, {10, 75}, {280, 18}, 7, nullptr},
                                           ControlCase{4, 0, {10, 105}, {150, 20}, 7, "Green: 0"},
                                           ControlCase{5, 31, {10, 120}, {280, 18}, 7, nullptr},
                                           ControlCase{6, 0, {10, 150}, {150, 20}, 7, "Blue: 0"},
                                           ControlCase{7, 32, {10, 165}, {280, 18}, 7, nullptr},
                                           ControlCase{8, 0, {10, 195}, {150, 20}, 7, "Alpha: 0"},
                                           ControlCase{9, 33, {10, 210}, {280, 18}, 7, nullptr},
                                           ControlCase{10, 11, {10, 248}, {75, 23}, 0, "Sync Controls"}));

TEST_F(ColorEditor, TheWindowIsResizableInWidthOnlyWithoutAMinimizeButton)
{
    EXPECT_EQ(Narrow(window->GetText()), "Color Editor");
    EXPECT_EQ(window->GetPosition(), Point(40, 80));
    EXPECT_EQ(window->GetSize(), Point(300, 280));
    EXPECT_FALSE(window->IsMinimizeShown());
    EXPECT_TRUE(window->IsCloseShown());
    ASSERT_EQ(Combo()->GetItemCount(), 6u);
    EXPECT_EQ(Narrow(Combo()->GetItem(2)), "Peaks");
    EXPECT_EQ(Combo()->GetSelected(), 0u);

    // The width stops at 500 and the height stays 280. The window gains 200 pixels, so the combo
    // box goes from 280 to 480 and the Copy button moves from 216 to 416.
    window->SetSize(Point(600, 400));
    EXPECT_EQ(window->GetSize(), Point(500, 280));
    EXPECT_EQ(Combo()->GetSize(), Point(480, 19));
    EXPECT_EQ(window->GetChild(8)->GetSize(), Point(350, 20));
    EXPECT_EQ(SliderOf(3)->GetSize(), Point(480, 18));
    EXPECT_EQ(window->GetChild(0)->GetPosition(), Point(416, 248));
    EXPECT_EQ(window->GetChild(10)->GetPosition(), Point(10, 248));
}

TEST_F(ColorEditor, ChoosingPeaksLoadsTheShownColourAndStoresItBack)
{
    Choose(2);
    EXPECT_EQ(Combo()->GetSelected(), 2u);
    // Steps are cut, not rounded: the peak's red prints as 0.262745, but times 255 it falls just
    // short of 67 and gives 66, which the label shows as 66 / 255 = 0.258824.
    EXPECT_EQ(SliderOf(0)->GetValue(), 66u);
    EXPECT_EQ(SliderOf(1)->GetValue(), 114u);
    EXPECT_EQ(SliderOf(2)->GetValue(), 163u);
    EXPECT_EQ(SliderOf(3)->GetValue(), 255u);
    EXPECT_EQ(LabelOf(0), "Red: 0.258824");
    EXPECT_EQ(LabelOf(1), "Green: 0.447059");
    EXPECT_EQ(LabelOf(2), "Blue: 0.639216");
    EXPECT_EQ(LabelOf(3), "Alpha: 1");
    // Color takes alpha first. The preset now holds the cut steps, so merely choosing an entry can
    // shift its colour slightly.
    EXPECT_EQ(Preset()->peak, Color(1.0f, float(66 / 255.0), float(114 / 255.0), float(163 / 255.0)));
}

TEST_F(ColorEditor, SyncControlsReloadsTheChosenEntry)
{
    Choose(1);
    // Set after Choose, so the sliders can get these values only through the button. Red 0.25 *
    // 255 = 63.75 gives 63, and alpha 0.5 * 255 = 127.5 gives 127.
    graphics->activeColors.background = Color(0.5f, 0.25f, 0.75f, 1.0f); // as if still fading
    Key(ev::KeyDown, vk::Tab);                                           // from the combo box to the first label
    window->SetFocusedChild(10);
    EXPECT_TRUE(Key(ev::KeyDown, vk::Space));
    EXPECT_TRUE(Key(ev::KeyUp, vk::Space));
    EXPECT_EQ(SliderOf(0)->GetValue(), 63u);
    EXPECT_EQ(SliderOf(3)->GetValue(), 127u);
    EXPECT_EQ(LabelOf(2), "Blue: 1");
    EXPECT_EQ(Preset()->background, Color(float(127 / 255.0), float(63 / 255.0), float(191 / 255.0), 1.0f));
}

TEST_F(ColorEditor, AClickThatOpensTheListAlreadyReloadsAndWritesBack)
{
    EXPECT_TRUE(Click(OnScreen(1, Point(100, 9))));
    EXPECT_TRUE(Combo()->IsOpen());
    EXPECT_EQ(SliderOf(0)->GetValue(), 255u);
    EXPECT_EQ(SliderOf(1)->GetValue(), 112u); // 0.443137 * 255 is just below 113
    // Blue loses a step like green: 0.12549 * 255 is just below 32.
    EXPECT_EQ(SliderOf(2)->GetValue(), 31u);
    EXPECT_EQ(SliderOf(3)->GetValue(), 186u);
    EXPECT_EQ(Preset()->foreground, Color(float(186 / 255.0), 1.0f, float(112 / 255.0), float(31 / 255.0)));
}

TEST_F(ColorEditor, ADragBeforeAnySyncStartsFromZero)
{
    Slider* green = SliderOf(1);
    Rect thumb = green->GetThumbRect();
    // The thumb's middle, a little below its top. The press has to hit the thumb, since a click on
    // the track behaves differently.
    Point grab((thumb.left + thumb.right) / 2, thumb.top + 4);
    EXPECT_TRUE(Send(ev::LeftDown, grab));
    Send(ev::MouseMove, Point(grab.x + 11, grab.y)); // 11 px are 10.02 steps
    Send(ev::LeftUp, Point(grab.x + 11, grab.y));
    EXPECT_EQ(green->GetValue(), 10u);
    EXPECT_EQ(LabelOf(1), "Green: 0.0392157");
    // The sliders of the other channels still stand at 0 here, so writing all four back would have
    // wiped red, blue and alpha. A drag stores just its own channel.
    EXPECT_EQ(Preset()->foreground.green, float(10 / 255.0));
    EXPECT_EQ(Preset()->foreground.red, 1.0f); // the other channels are untouched
}

TEST_F(ColorEditor, DraggingTheRedSliderWritesThePresetLive)
{
    Choose(1); // "Background"
    Slider* red = SliderOf(0);
    Rect thumb = red->GetThumbRect();
    Point grab((thumb.left + thumb.right) / 2, thumb.top + 4);
    EXPECT_TRUE(Send(ev::LeftDown, grab));
    // 400 pixels is more than the slider's width of 280, so the value stops at 255. The release
    // out there is still taken by the slider.
    Send(ev::MouseMove, Point(grab.x + 400, grab.y));
    EXPECT_TRUE(Send(ev::LeftUp, Point(grab.x + 400, grab.y)));
    EXPECT_EQ(red->GetValue(), 255u);
    EXPECT_EQ(Preset()->background.red, 1.0f);
    EXPECT_EQ(LabelOf(0), "Red: 1");
}

TEST_F(ColorEditor, AFocusedSliderTakesEndAndTheArrows)
{
    Choose(0);
    SliderOf(2)->SetFocus();
    // End goes to 255 and Left takes one step off, giving 254 / 255 = 0.996078. Unlike a track
    // click, these keys update label and preset.
    EXPECT_TRUE(Key(ev::KeyDown, vk::End));
    EXPECT_EQ(Preset()->foreground.blue, 1.0f);
    EXPECT_TRUE(Key(ev::KeyDown, vk::Left));
    EXPECT_EQ(LabelOf(2), "Blue: 0.996078");
    EXPECT_EQ(Preset()->foreground.blue, float(254 / 255.0));
}

TEST_F(ColorEditor, ATrackClickChangesNeitherLabelNorPreset)
{
    Choose(3);
    // Read after Choose, because choosing has already stored the cut value 137 / 255.
    float before = Preset()->text1.green;
    Point track = OnScreen(5, Point(270, 9));
    EXPECT_TRUE(Click(track));
    // 0.541176 * 255 truncates to 137; the click adds one but the label stays.
    EXPECT_EQ(SliderOf(1)->GetValue(), 138u);
    EXPECT_EQ(LabelOf(1), "Green: 0.537255");
    EXPECT_EQ(Preset()->text1.green, before);
}

TEST_F(ColorEditor, CopyPutsTheUntitledSectionOnTheClipboard)
{
    Point copy = OnScreen(0, Point(30, 10));
    // The button takes the click itself, focusing its window on the way.
    EXPECT_TRUE(Click(copy));
    ASSERT_EQ(clipboardCalls, 1);
    // Nothing was chosen or synced before this click, so the preset still has its uncut values,
    // such as 0.262745 for the peak's red. The numbers run alpha, red, green, blue.
    const char16_t* expected = u"[Untitled]\r\n"
                               u"Foreground=0.729412 1 0.443137 0.12549\r\n"
                               u"Background=1 0.0862745 0 0.0901961\r\n"
                               u"Peak=1 0.262745 0.45098 0.639216\r\n"
                               u"Text1=1 0.215686 0.541176 0.756863\r\n"
                               u"Text2=1 0.46442 0.735647 0.869979\r\n"
                               u"Text3=1 0.100169 0.398114 0.658455\r\n";
    EXPECT_EQ(Narrow(clipboardText.c_str()), Narrow(expected));
}

TEST_F(ColorEditor, ACopyTheClipboardRefusesIsReported)
{
    SetColorEditorClipboard([](const char16_t*) { return false; });
    // Messages may already be waiting, so the new one is found at index before, once the count
    // proves that it exists.
    const int before = overlay->messages.Count();
    EXPECT_TRUE(Click(OnScreen(0, Point(30, 10))));
    ASSERT_EQ(overlay->messages.Count(), before + 1);
    EXPECT_EQ(Narrow(overlay->messages.At<OutputMessage>(before)->text.Text()), "copy: the clipboard is not available");

    SetColorEditorClipboard(RecordClipboard);
    EXPECT_TRUE(Click(OnScreen(0, Point(30, 10))));
    // One call and not two, because the refusing hook does not count its own.
    EXPECT_EQ(clipboardCalls, 1);
    EXPECT_EQ(overlay->messages.Count(), before + 1) << "a copy that works says nothing";
}

TEST_F(ColorEditor, OtherIdsAreNotTheEditorsBusiness)
{
    Widget stranger;
    // None of the editor's controls has the id 99, so the listener must report the event as not
    // handled.
    stranger.SetId(99);
    Widget* sender = &stranger;
    EXPECT_FALSE(listener.OnWidgetEvent(&sender, note::Click, 0));
}

TEST_F(ColorEditor, AClosedEditorChangesNoColour)
{
    Rect close = window->GetCloseButtonRect();
    Point on(close.left + 2, close.top + 2);
    Click(on);
    Click(on);
    EXPECT_EQ(root->GetChildCount(), 0);
    // The fade has ended, so preset and shown colours start out equal. The check uses these and
    // not window, which has left the root.
    EXPECT_EQ(Preset()->peak, graphics->activeColors.peak);
}

} // namespace
