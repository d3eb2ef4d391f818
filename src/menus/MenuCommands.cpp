#include "menus/MenuCommands.h"

#include "app/Application.h"
#include "app/KeyboardLeds.h"
#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "menus/MenuSystem.h"
#include "platform/Window.h"
#include "visualizations/Visualization.h"

#include <cwctype>

namespace menu_commands {

namespace {

Application* App()
{
    return Application::Instance();
}

bool SelectMenu(uint32_t index)
{
    if (App()->menus)
        App()->menus->Select(index);
    return true;
}

const char16_t* OnOff(bool on, const char16_t* whenOn, const char16_t* whenOff)
{
    return on ? whenOn : whenOff;
}

// Level texts in the order slow/low, normal, fast/high.
const char16_t* LevelText(int level, const char16_t* const (&texts)[3])
{
    return texts[level < 0 ? 0 : level > 0 ? 2 : 1];
}

// Handlers of the list menus: "back" is the last entry, any other non-zero id
// k stands for element k - 1. "back" is found by its place rather than by the
// list's size + 1, so a list that grew after the menu was built (a preset
// added later, a capture source plugged in) cannot turn "back" into a
// selection.
template <class Select> bool ListCommand(TextMenuItem* item, uint32_t menuIndex, Select select)
{
    if (!item || item->id == 0)
        return false;
    Menu* menu = App()->menus ? App()->menus->At(menuIndex) : nullptr;
    if (menu && menu->ItemCount() > 0 && item == menu->Item(menu->ItemCount() - 1))
        return SelectMenu(MenuSystem::MainMenu);
    return select(uint32_t(item->id - 1));
}

} // namespace

int NextLevel(int level)
{
    return level == 0 ? 1 : level == 1 ? -1 : 0;
}

bool MainMenu(TextMenuItem* item)
{
    static const uint32_t targets[] = {MenuSystem::VisualizationsMenu, MenuSystem::ColorPresetsMenu,
                                       MenuSystem::OptionsMenu,        MenuSystem::CaptureSourceMenu,
                                       MenuSystem::InfoMenu,           MenuSystem::CloseMenu};
    if (!item || item->id < 1 || item->id > 6)
        return false;
    uint32_t target = targets[item->id - 1];
    // Reached from here the close menu offers "no" first, even after Esc left "yes" selected.
    Menu* close = App()->menus ? App()->menus->At(MenuSystem::CloseMenu) : nullptr;
    if (target == MenuSystem::CloseMenu && close)
        close->SelectItem(MenuSystem::CloseNo);
    return SelectMenu(target);
}

bool CloseMenu(TextMenuItem* item)
{
    if (!item)
        return false;
    if (item->id == 1) {
        platform::PostQuit(0);
        return true;
    }
    if (item->id == 2)
        return SelectMenu(MenuSystem::MainMenu);
    return false;
}

bool CaptureSources(TextMenuItem* item)
{
    AudioSystem* audio = App()->audio;
    if (!audio)
        return false;
    return ListCommand(item, MenuSystem::CaptureSourceMenu,
                       [audio](uint32_t k) { return audio->SelectCaptureSource(k); });
}

bool Visualizations(TextMenuItem* item)
{
    Graphics* graphics = App()->graphics;
    if (!graphics)
        return false;
    return ListCommand(item, MenuSystem::VisualizationsMenu,
                       [graphics](uint32_t k) { return graphics->SelectVisualization(k); });
}

bool ColorPresets(TextMenuItem* item)
{
    Graphics* graphics = App()->graphics;
    if (!graphics)
        return false;
    return ListCommand(item, MenuSystem::ColorPresetsMenu,
                       [graphics](uint32_t k) { return graphics->SelectColorPreset(k); });
}

bool Info(TextMenuItem* item)
{
    return item && item->id == 6 ? SelectMenu(MenuSystem::MainMenu) : false;
}

bool Options(TextMenuItem* item)
{
    Application* app = App();
    Graphics* graphics = app->graphics;
    AudioSystem* audio = app->audio;
    if (!item || item->id < DrawPeaks || item->id > OptionsBack)
        return false;
    switch (item->id) {
    case DrawPeaks:
        if (graphics)
            graphics->SetShowPeaks(!graphics->showPeaks.on);
        break;
    case DrawHelp:
        if (graphics)
            graphics->SetShowHelp(!graphics->showHelp.on);
        break;
    case DrawAbout:
        if (graphics)
            graphics->SetShowAbout(!graphics->showAbout.on);
        break;
    case DrawOutput:
        if (graphics)
            graphics->SetShowOutput(!graphics->showOutput.on);
        break;
    case DrawFps:
        if (graphics)
            graphics->SetShowFps(!graphics->showFps.on);
        break;
    case DrawVisualizationName:
        if (graphics)
            graphics->SetShowVisualizationName(!graphics->showVisualizationName.on);
        break;
    case DrawTimer:
        if (graphics)
            graphics->SetShowTimer(!graphics->showTimer.on);
        break;
    case KeyboardLed:
        app->SetKeyboardLed(!app->keyboardLedEnabled);
        break;
    case EqFalloff:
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
    case WriteConfig:
        app->SaveConfig();
        break;
    case ReadConfig:
        app->LoadConfig();
        break;
    case OptionsBack:
        SelectMenu(MenuSystem::MainMenu);
        break;
    }
    return true;
}

const char16_t* OptionText(TextMenuItem* item)
{
    static const char16_t* const eqTexts[3] = {u"eq falloff: \x02slow\x01", u"eq falloff: \x02normal\x01",
                                               u"eq falloff: \x02" u"fast\x01"};
    static const char16_t* const peakFalloffTexts[3] = {
        u"peak falloff: \x02slow\x01", u"peak falloff: \x02normal\x01", u"peak falloff: \x02" u"fast\x01"};
    static const char16_t* const peakDelayTexts[3] = {u"peak delay: \x02low\x01", u"peak delay: \x02normal\x01",
                                                      u"peak delay: \x02high\x01"};
    Application* app = App();
    Graphics* graphics = app->graphics;
    AudioSystem* audio = app->audio;
    if (!item)
        return nullptr;
    switch (item->id) {
    case DrawPeaks:
        return OnOff(graphics && graphics->showPeaks.on, u"draw peaks: \x02on\x01", u"draw peaks: \x02off\x01");
    case DrawHelp:
        return OnOff(graphics && graphics->showHelp.on, u"draw help text: \x02on\x01",
                     u"draw help text: \x02off\x01");
    case DrawAbout:
        return OnOff(graphics && graphics->showAbout.on, u"draw about text: \x02on\x01",
                     u"draw about text: \x02off\x01");
    case DrawOutput:
        return OnOff(graphics && graphics->showOutput.on, u"draw output: \x02on\x01", u"draw output: \x02off\x01");
    case DrawFps:
        return OnOff(graphics && graphics->showFps.on, u"draw fps: \x02on\x01", u"draw fps: \x02off\x01");
    case DrawVisualizationName:
        return OnOff(graphics && graphics->showVisualizationName.on, u"draw visualization name: \x02on\x01",
                     u"draw visualization name: \x02off\x01");
    case DrawTimer:
        return OnOff(graphics && graphics->showTimer.on, u"draw timer: \x02on\x01", u"draw timer: \x02off\x01");
    case KeyboardLed:
        if (!KeyboardLedsAvailable())
            return u"keyboard LED: \x02unavailable\x01";
        return OnOff(app->keyboardLedEnabled, u"keyboard LED: \x02on\x01", u"keyboard LED: \x02off\x01");
    case EqFalloff:
        return LevelText(audio ? audio->GetEqFalloffLevel() : 0, eqTexts);
    case PeakFalloff:
        return LevelText(audio ? audio->GetPeakFalloffLevel() : 0, peakFalloffTexts);
    case PeakDelay:
        return LevelText(audio ? audio->GetPeakDelayLevel() : 0, peakDelayTexts);
    default:
        return nullptr;
    }
}

const char16_t* InfoText(TextMenuItem* item)
{
    static WString text;
    Graphics* graphics = App()->graphics;
    if (!item || !graphics)
        return nullptr;
    const char16_t* name = nullptr;
    if (item->id == 1) {
        Visualization* visualization = graphics->CurrentVisualization();
        name = visualization ? visualization->GetName()->Text() : nullptr;
    } else if (item->id == 2) {
        ColorPreset* preset = graphics->GetColorPreset(graphics->currentPreset);
        name = preset ? preset->name.Text() : nullptr;
    }
    if (!name)
        return nullptr;
    text = name;
    for (int i = 0; i < text.Length(); ++i)
        text.Data()[i] = char16_t(std::towlower(wint_t(text[i])));
    return text.Text();
}

} // namespace menu_commands
