#include "ui/ColorEditor.h"

#include "common/Format.h"
#include "graphics/Graphics.h"
#include "platform/System.h"
#include "presets/PresetList.h"
#include "ui/ComboBox.h"
#include "ui/Label.h"
#include "ui/Slider.h"
#include "ui/UserInterface.h"

namespace {

// Control ids; the sliders are numbered by channel.
enum : int32_t { copyId = 10, syncId = 11, comboId = 20, redId = 30, greenId = 31, blueId = 32, alphaId = 33 };
// Places of the controls in the window's children.
enum : int { comboChild = 1, firstSliderChild = 3, controlCount = 11 };

// Shared by all editors; SetColorEditorClipboard never leaves it null, so the copy branch calls it
// untested.
ClipboardSink clipboard = platform::SetClipboardText;

// The preset field each combo box entry edits.
Color* PresetField(ColorPreset* preset, uint32_t item)
{
    // The cases follow the order in which BuildColorEditor adds the combo box items; both must
    // change together.
    switch (item) {
    case 0: return &preset->foreground;
    case 1: return &preset->background;
    case 2: return &preset->peak;
    case 3: return &preset->text1;
    case 4: return &preset->text2;
    case 5: return &preset->text3;
    default: return nullptr;
    }
}

// Any id other than the first three gives alpha, so callers pass slider ids only.
float* Channel(Color* color, int32_t sliderId)
{
    switch (sliderId) {
    case redId: return &color->red;
    case greenId: return &color->green;
    case blueId: return &color->blue;
    default: return &color->alpha;
    }
}

// A channel as a slider position, truncated. Values from Presets.ini may lie
// outside 0..1: negative ones stop at 0 and huge ones below the unsigned limit
// instead of going through an undefined conversion.
uint32_t SliderPosition(float channel)
{
    // Truncation makes 0.5 into 127, from 127.5.
    float scaled = channel * 255;
    // Written as a negation so that NaN also ends at 0.
    if (!(scaled > 0))
        return 0;
    // The limit is the largest float below 2 to the power of 32; anything above it would not fit
    // the result.
    return scaled < 4294967040.0f ? uint32_t(scaled) : 4294967040u;
}

} // namespace

void SetColorEditorClipboard(ClipboardSink sink) { clipboard = sink ? sink : platform::SetClipboardText; }

void BuildColorEditor(UserInterface* root, WidgetListener* listener)
{
    if (!root)
        return;
    Window* window = root->CreateWindow(Point(40, 80), Point(300, 280), Point(300, 280), Point(500, 280),
                                        u"Color Editor");
    window->SetMinimizeShown(false);
    window->SetMinimizeEnabled(false);
    window->SetListener(listener);

    window->AddChild(root->CreateButton(copyId, Point(216, 248), Point(75, 23), u"Copy"));
    ComboBox* combo = root->CreateComboBox(comboId, Point(10, 30), Point(280, 19));
    window->AddChild(combo);
    static const char16_t* const channelLabels[] = {u"Red: 0", u"Green: 0", u"Blue: 0", u"Alpha: 0"};
    for (int i = 0; i < 4; ++i) {
        window->AddChild(root->CreateLabel(Point(10, 60 + 45 * i), Point(150, 20), channelLabels[i]));
        window->AddChild(root->CreateSlider(redId + i, Point(10, 75 + 45 * i), Point(280, 18), 255, 0));
    }
    window->AddChild(root->CreateButton(syncId, Point(10, 248), Point(75, 23), u"Sync Controls"));

    window->GetChild(0)->SetAnchors(anchor::Right | anchor::Bottom);
    for (int i = 1; i <= 9; ++i)
        window->GetChild(i)->SetAnchors(anchor::Left | anchor::Top | anchor::Right);

    static const char16_t* const items[] = {u"Foreground", u"Background", u"Peaks", u"Text1", u"Text2", u"Text3"};
    for (const char16_t* item : items)
        combo->AddItem(item);
}

bool HandleColorEditorEvent(UserInterface* userInterface, Graphics* graphics, PresetList* presets,
                            MessageSink* messages, Widget** sender)
{
    Widget* window = userInterface ? userInterface->GetChild(0) : nullptr;
    if (!sender || !*sender || !window || window->GetChildCount() < controlCount || !graphics)
        return false;
    ComboBox* combo = static_cast<ComboBox*>(window->GetChild(comboChild));
    ColorPreset* preset = presets ? presets->GetColorPreset(presets->currentPreset) : nullptr;
    int32_t id = (*sender)->GetId();

    switch (id) {
    case copyId: {
        if (!preset)
            return true;
        char16_t text[1024];
        const Color* c[] = {&preset->foreground, &preset->background, &preset->peak,
                            &preset->text1,      &preset->text2,      &preset->text3};
        FormatTo(text, 1024,
                 u"[Untitled]\r\nForeground=%g %g %g %g\r\nBackground=%g %g %g %g\r\nPeak=%g %g %g %g\r\n"
                 u"Text1=%g %g %g %g\r\nText2=%g %g %g %g\r\nText3=%g %g %g %g\r\n",
                 double(c[0]->alpha), double(c[0]->red), double(c[0]->green), double(c[0]->blue), double(c[1]->alpha),
                 double(c[1]->red), double(c[1]->green), double(c[1]->blue), double(c[2]->alpha), double(c[2]->red),
                 double(c[2]->green), double(c[2]->blue), double(c[3]->alpha), double(c[3]->red), double(c[3]->green),
                 double(c[3]->blue), double(c[4]->alpha), double(c[4]->red), double(c[4]->green), double(c[4]->blue),
                 double(c[5]->alpha), double(c[5]->red), double(c[5]->green), double(c[5]->blue));
        if (!clipboard(text) && messages)
            messages->AddMessage(u"copy: the clipboard is not available");
        return true;
    }
    case syncId: {
        Widget* comboWidget = combo;
        return HandleColorEditorEvent(userInterface, graphics, presets, messages, &comboWidget);
    }
    case comboId: {
        Color* shown = PresetField(&graphics->activeColors, combo->GetSelected());
        if (!shown)
            return true;
        const float channels[] = {shown->red, shown->green, shown->blue, shown->alpha};
        for (int i = 0; i < 4; ++i)
            static_cast<Slider*>(window->GetChild(firstSliderChild + 2 * i))->SetValue(SliderPosition(channels[i]));
        // Relabel every slider and store the shown colour into the preset.
        for (int i = 0; i < 4; ++i) {
            Widget* slider = window->GetChild(firstSliderChild + 2 * i);
            HandleColorEditorEvent(userInterface, graphics, presets, messages, &slider);
        }
        return true;
    }
    case redId:
    case greenId:
    case blueId:
    case alphaId: {
        static const char16_t* const formats[] = {u"Red: %g", u"Green: %g", u"Blue: %g", u"Alpha: %g"};
        int channel = id - redId;
        double v = static_cast<Slider*>(*sender)->GetValue() / 255.0;
        char16_t text[1024];
        FormatTo(text, 1024, formats[channel], v);
        static_cast<Label*>(window->GetChild(firstSliderChild - 1 + 2 * channel))->SetText(text);
        Color* field = preset ? PresetField(preset, combo->GetSelected()) : nullptr;
        if (field)
            *Channel(field, id) = float(v);
        return true;
    }
    default: return false;
    }
}
