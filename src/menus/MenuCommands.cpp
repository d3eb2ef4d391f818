/*
 * Carries out what the menu entries stand for and supplies the texts that follow the program's
 * state. A handler reads the chosen item's id and reaches the subsystems through the item's host.
 * It returns false for an id it does not act on and true for one it takes, even if the subsystem
 * is missing; the list menus pass on the list's own answer instead. Moving between menus goes
 * through MenuSystem::Select. The text providers read the state the handlers change, so an entry
 * shows its new value the next time its text is asked for, with no update step.
 */
#include "menus/MenuCommands.h"

#include "audio/AudioSystem.h"
#include "menus/MenuSystem.h"
#include "overlay/DisplaySwitches.h"
#include "platform/Window.h"
#include "presets/PresetList.h"
#include "visualizations/Visualization.h"
#include "visualizations/VisualizationList.h"

#include <cwctype>

namespace menu_commands {

namespace {

// Items outside a menu system act on nothing.
const MenuHost& HostOf(const TextMenuItem* item)
{
    // One shared host with all pointers null, so callers may pass a null item and need to test
    // just the subsystem they use.
    static const MenuHost none;
    return item && item->host ? *item->host : none;
}

bool SelectMenu(const TextMenuItem* item, uint32_t index)
{
    if (MenuSystem* menus = HostOf(item).menus)
        menus->Select(index);
    // The command counts as handled even without a menu system to switch.
    return true;
}

const char16_t* OnOff(bool on, const char16_t* whenOn, const char16_t* whenOff) { return on ? whenOn : whenOff; }

// Level texts in the order slow/low, normal, fast/high.
const char16_t* LevelText(int level, const char16_t* const (&texts)[3])
{
    // Looks at the sign alone: -1 gives texts[0], 0 gives texts[1], and 1 or more gives texts[2].
    return texts[level < 0 ? 0 : level > 0 ? 2 : 1];
}

// Handlers of the list menus: "back" is the last entry, any other non-zero id
// k stands for element k - 1. "back" is found by its place rather than by the
// list's size + 1, so a list that grew after the menu was built (a preset
// added later, a capture source plugged in) cannot turn "back" into a
// selection.
// Without the list the command does nothing.
template <class List>
bool ListCommand(TextMenuItem* item, uint32_t menuIndex, List* list, bool (List::*select)(unsigned))
{
    // Id 0 belongs to titles, gaps and separators; it must stop here because id - 1 would wrap to
    // a huge unsigned index.
    if (!item || item->id == 0 || !list)
        return false;
    MenuSystem* menus = HostOf(item).menus;
    Menu* menu = menus ? menus->At(menuIndex) : nullptr;
    if (menu && menu->ItemCount() > 0 && item == menu->Item(menu->ItemCount() - 1))
        return SelectMenu(item, MenuSystem::MainMenu);
    // Entry ids start at 1 and list elements at 0, so id 3 selects element 2.
    return (list->*select)(unsigned(item->id - 1));
}

// The options menu lists the display switches in their own order, first.
bool IsSwitchEntry(int32_t id) { return id >= DrawPeaks && id <= DrawTimer; }

// Holds only while OptionId and DisplaySwitch keep the same order: DrawFps is 5, and 5 - 1 = 4 is
// DisplaySwitch::Fps. Check IsSwitchEntry first, since other ids give no menu switch.
DisplaySwitch SwitchOf(int32_t id) { return DisplaySwitch(id - DrawPeaks); }

} // namespace

// Any level other than 0 and 1 leads back to 0, so an out-of-range value returns to the cycle
// after one step.
int NextLevel(int level) { return level == 0 ? 1 : level == 1 ? -1 : 0; }

bool MainMenu(TextMenuItem* item)
{
    // Ordered by the entry ids of the main menu, not by menu index: id 3 is "options" and id 4
    // "capture source", though their menus have the indices 3 and 2.
    static const uint32_t targets[] = {MenuSystem::VisualizationsMenu, MenuSystem::ColorPresetsMenu,
                                       MenuSystem::OptionsMenu,        MenuSystem::CaptureSourceMenu,
                                       MenuSystem::InfoMenu,           MenuSystem::CloseMenu};
    // Keeps the index into targets within 0 to 5; the main menu's separators carry id 0 and end
    // here too.
    if (!item || item->id < 1 || item->id > 6)
        return false;
    uint32_t target = targets[item->id - 1];
    // The capture source list opens on the source being recorded.
    const MenuHost& host = HostOf(item);
    Menu* menu = host.menus ? host.menus->At(target) : nullptr;
    if (target == MenuSystem::CaptureSourceMenu && menu && host.audio)
        menu->SelectItemByText(host.audio->captureSourceInUse.Text());
    // Reached from here the close menu offers "no" first, even after Esc left "yes" selected.
    if (target == MenuSystem::CloseMenu && menu)
        menu->SelectItem(MenuSystem::CloseNo);
    return SelectMenu(item, target);
}

bool CloseMenu(TextMenuItem* item)
{
    if (!item)
        return false;
    // These are the entries' ids, 1 for "yes" and 2 for "no"; CloseYes and CloseNo are their
    // places in the menu, 2 and 3, counted after the title and the gap.
    if (item->id == 1) {
        platform::PostQuit(0);
        return true;
    }
    if (item->id == 2)
        return SelectMenu(item, MenuSystem::MainMenu);
    return false;
}

bool CaptureSources(TextMenuItem* item)
{
    return ListCommand(item, MenuSystem::CaptureSourceMenu, HostOf(item).audio, &AudioSystem::SelectCaptureSource);
}

bool Visualizations(TextMenuItem* item)
{
    return ListCommand(item, MenuSystem::VisualizationsMenu, HostOf(item).visualizationList,
                       &VisualizationList::SelectVisualization);
}

bool ColorPresets(TextMenuItem* item)
{
    return ListCommand(item, MenuSystem::ColorPresetsMenu, HostOf(item).presetList, &PresetList::SelectColorPreset);
}

// Id 6 is the "back" entry that BuildInfoMenu adds; the other lines just show text.
bool Info(TextMenuItem* item) { return item && item->id == 6 ? SelectMenu(item, MenuSystem::MainMenu) : false; }

bool Options(TextMenuItem* item)
{
    const MenuHost& host = HostOf(item);
    Overlay* overlay = host.overlay;
    AudioSystem* audio = host.audio;
    MenuActions* actions = host.actions;
    if (!item || item->id < DrawPeaks || item->id > OptionsBack)
        return false;
    if (IsSwitchEntry(item->id)) {
        // SetSwitch takes the wanted state rather than toggling, so the current one is read and
        // inverted here.
        if (overlay)
            overlay->SetSwitch(SwitchOf(item->id), !overlay->Flag(SwitchOf(item->id)).on);
        return true;
    }
    switch (item->id) {
    case KeyboardLed:
        if (actions)
            actions->ToggleKeyboardLed();
        break;
    case EqFalloff:
        // Each press moves one step: from normal (0) to fast (1), then slow (-1), then normal
        // again.
        if (audio)
            audio->SetEqFalloff(NextLevel(audio->GetEqFalloffLevel()));
        break;
    case PeakFalloff:
        if (audio)
            audio->SetPeakFalloff(NextLevel(audio->GetPeakFalloffLevel()));
        break;
    case PeakDelay:
        if (audio)
            audio->SetPeakDelay(NextLevel(audio->GetPeakDelayLevel()));
        break;
    case AutomaticGain:
        if (audio)
            audio->SetAutoGain(!audio->autoGainOn);
        break;
    case WriteConfig:
        if (actions)
            actions->WriteConfig();
        break;
    case ReadConfig:
        if (actions)
            actions->ReadConfig();
        break;
    case OptionsBack: SelectMenu(item, MenuSystem::MainMenu); break;
    }
    return true;
}

const char16_t* OptionText(TextMenuItem* item)
{
    // "\x02" stands apart from "fast" so that the f is not read as a hex digit.
    static const char16_t* const eqTexts[3] = {u"eq falloff: \x02slow\x01", u"eq falloff: \x02normal\x01",
                                               (u"eq falloff: \x02"
                                                u"fast\x01")};
    static const char16_t* const peakFalloffTexts[3] = {u"peak falloff: \x02slow\x01", u"peak falloff: \x02normal\x01",
                                                        (u"peak falloff: \x02"
                                                         u"fast\x01")};
    // Here l, n and h follow the escape; none is a hex digit, so no literal needs splitting. Code
    // 2 starts the second colour and code 1 returns to the first.
    static const char16_t* const peakDelayTexts[3] = {u"peak delay: \x02low\x01", u"peak delay: \x02normal\x01",
                                                      u"peak delay: \x02high\x01"};
    const MenuHost& host = HostOf(item);
    const Overlay* overlay = host.overlay;
    const AudioSystem* audio = host.audio;
    const MenuActions* actions = host.actions;
    if (!item)
        return nullptr;
    if (IsSwitchEntry(item->id)) {
        const DisplaySwitchEntry& entry = DisplaySwitchInfo(SwitchOf(item->id));
        return OnOff(overlay && overlay->Flag(SwitchOf(item->id)).on, entry.menuOn, entry.menuOff);
    }
    switch (item->id) {
    case KeyboardLed:
        // Availability is asked first, so a missing LED reads "unavailable" rather than "off".
        if (!actions || !actions->KeyboardLedAvailable())
            return u"keyboard LED: \x02unavailable\x01";
        return OnOff(actions->KeyboardLedEnabled(), u"keyboard LED: \x02on\x01", u"keyboard LED: \x02off\x01");
    // Without an audio system the three levels read as normal and the gain below as off.
    case EqFalloff: return LevelText(audio ? audio->GetEqFalloffLevel() : 0, eqTexts);
    case PeakFalloff: return LevelText(audio ? audio->GetPeakFalloffLevel() : 0, peakFalloffTexts);
    case PeakDelay: return LevelText(audio ? audio->GetPeakDelayLevel() : 0, peakDelayTexts);
    case AutomaticGain: return OnOff(audio && audio->autoGainOn, u"auto gain: \x02on\x01", u"auto gain: \x02off\x01");
    default: return nullptr;
    }
}

const char16_t* InfoText(TextMenuItem* item)
{
    // Static so that the returned pointer outlives the call. Both info lines share it and the next
    // name found overwrites it, so a caller must use the text before asking for another, as
    // FramedText does by appending it at once.
    static WString text;
    const MenuHost& host = HostOf(item);
    if (!item)
        return nullptr;
    const char16_t* name = nullptr;
    // Id 1 is the line for the current visualization, id 2 the one for the current color preset.
    if (item->id == 1 && host.visualizationList) {
        Visualization* visualization = host.visualizationList->CurrentVisualization();
        name = visualization ? visualization->GetName()->Text() : nullptr;
    } else if (item->id == 2 && host.presetList) {
        ColorPreset* preset = host.presetList->GetColorPreset(host.presetList->currentPreset);
        name = preset ? preset->name.Text() : nullptr;
    }
    // A null text makes the layout treat the line as a gap.
    if (!name)
        return nullptr;
    text = name;
    // One UTF-16 unit is replaced by one unit, so the length stays the same and the text can be
    // changed in place.
    for (int i = 0; i < text.Length(); ++i)
        text.Data()[i] = char16_t(std::towlower(wint_t(text[i])));
    return text.Text();
}

} // namespace menu_commands
