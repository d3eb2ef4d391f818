#include "menus/MenuSystem.h"

#include "app/Version.h"
#include "audio/AudioSystem.h"
#include "presets/PresetList.h"
#include "menus/MenuCommands.h"
#include "visualizations/Visualization.h"
#include "visualizations/VisualizationList.h"

using namespace menu_commands;

namespace {

using Kind = TextMenuItem::Kind;

TextMenuItem* NewItem(int32_t kind, const char16_t* caption, int32_t id, bool disabled = false,
                      TextMenuItem::TextProvider provider = nullptr)
{
    return new TextMenuItem(kind, caption, id, disabled || kind != Kind::Entry, provider);
}

// A menu starts with its title and a gap.
Menu* NewMenu(const MenuHost& host, const char16_t* title, Menu::Handler handler)
{
    Menu* menu = new Menu();
    menu->SetHost(&host);
    menu->handler = handler;
    menu->AddItem(NewItem(Kind::Title, title, 0));
    menu->AddItem(NewItem(Kind::Gap, nullptr, 0));
    return menu;
}

void SelectFirstEnabled(Menu* menu)
{
    for (int i = 0; i < menu->ItemCount(); ++i) {
        if (!menu->Item(i)->disabled) {
            menu->SelectItem(uint32_t(i));
            return;
        }
    }
}

Menu* BuildMainMenu(const MenuHost& host)
{
    Menu* menu = NewMenu(host, u"main menu", MainMenu);
    menu->AddItem(NewItem(Kind::Entry, u"visualizations", 1));
    menu->AddItem(NewItem(Kind::Entry, u"color presets", 2));
    menu->AddItem(NewItem(Kind::Separator, nullptr, 0));
    menu->AddItem(NewItem(Kind::Entry, u"options", 3));
    menu->AddItem(NewItem(Kind::Entry, u"capture source", 4));
    menu->AddItem(NewItem(Kind::Separator, nullptr, 0));
    menu->AddItem(NewItem(Kind::Entry, u"info", 5));
    menu->AddItem(NewItem(Kind::Separator, nullptr, 0));
    menu->AddItem(NewItem(Kind::Entry, u"close", 6));
    SelectFirstEnabled(menu);
    return menu;
}

Menu* BuildCloseMenu(const MenuHost& host)
{
    Menu* menu = NewMenu(host, u"close", CloseMenu);
    menu->AddItem(NewItem(Kind::Entry, u"yes", 1));
    menu->AddItem(NewItem(Kind::Entry, u"no", 2));
    menu->SelectItem(MenuSystem::CloseNo); // so a stray Enter does not quit
    return menu;
}

Menu* BuildCaptureSourceMenu(const MenuHost& host)
{
    const AudioSystem* audio = host.audio;
    Menu* menu = NewMenu(host, u"capture source menu", CaptureSources);
    int count = audio ? audio->captureSources.Count() : 0;
    for (int k = 0; k < count; ++k) {
        WString* name = audio->captureSources.At<WString>(k);
        menu->AddItem(NewItem(Kind::Entry, name ? name->Text() : nullptr, k + 1));
    }
    if (count == 0)
        menu->AddItem(NewItem(Kind::Entry, u"no capture sources", 1, true));
    menu->AddItem(NewItem(Kind::Separator, nullptr, 0));
    menu->AddItem(NewItem(Kind::Entry, u"back", count + 1));
    SelectFirstEnabled(menu);
    return menu;
}

Menu* BuildOptionsMenu(const MenuHost& host)
{
    Menu* menu = NewMenu(host, u"options menu", Options);
    auto option = [menu](int32_t id) { menu->AddItem(NewItem(Kind::Entry, nullptr, id, false, OptionText)); };
    for (int32_t id = DrawPeaks; id <= DrawTimer; ++id)
        option(id);
    menu->AddItem(NewItem(Kind::Separator, nullptr, 0));
    option(KeyboardLed);
    menu->AddItem(NewItem(Kind::Separator, nullptr, 0));
    option(EqFalloff);
    option(PeakFalloff);
    option(PeakDelay);
    option(AutomaticGain);
    menu->AddItem(NewItem(Kind::Separator, nullptr, 0));
    menu->AddItem(NewItem(Kind::Entry, u"write config", WriteConfig));
    menu->AddItem(NewItem(Kind::Entry, u"read config", ReadConfig));
    menu->AddItem(NewItem(Kind::Separator, nullptr, 0));
    menu->AddItem(NewItem(Kind::Entry, u"back", OptionsBack));
    SelectFirstEnabled(menu);
    return menu;
}

Menu* BuildInfoMenu(const MenuHost& host)
{
    Menu* menu = NewMenu(host, u"info menu", Info);
    menu->AddItem(NewItem(Kind::Entry, nullptr, 1, true, InfoText));
    menu->AddItem(NewItem(Kind::Entry, nullptr, 2, true, InfoText));
    menu->AddItem(NewItem(Kind::Gap, nullptr, 0));
    menu->AddItem(NewItem(Kind::Entry, u"korvanta v\x02" KORVANTA_VERSION_SHORT u"\x01", 0, true));
    menu->AddItem(NewItem(Kind::Entry, u"selanvik", 0, true));
    menu->AddItem(NewItem(Kind::Gap, nullptr, 0));
    menu->AddItem(NewItem(Kind::Entry, u"back", 6));
    SelectFirstEnabled(menu);
    return menu;
}

Menu* BuildVisualizationsMenu(const MenuHost& host)
{
    const VisualizationList* views = host.visualizationList;
    Menu* menu = NewMenu(host, u"visualizations menu", Visualizations);
    int count = views ? views->visualizations.Count() : 0;
    for (int k = 0; k < count; ++k) {
        Visualization* visualization = views->visualizations.Get(k);
        menu->AddItem(NewItem(Kind::Entry, visualization ? visualization->GetName()->Text() : nullptr, k + 1));
    }
    menu->AddItem(NewItem(Kind::Separator, nullptr, 0));
    menu->AddItem(NewItem(Kind::Entry, u"back", count + 1));
    SelectFirstEnabled(menu);
    return menu;
}

Menu* BuildColorPresetsMenu(const MenuHost& host)
{
    const PresetList* presets = host.presetList;
    Menu* menu = NewMenu(host, u"color presets menu", ColorPresets);
    int count = presets ? presets->colorPresets.Count() : 0;
    for (int k = 0; k < count; ++k) {
        ColorPreset* preset = presets->GetColorPreset(unsigned(k));
        menu->AddItem(NewItem(Kind::Entry, preset ? preset->name.Text() : nullptr, k + 1));
    }
    menu->AddItem(NewItem(Kind::Separator, nullptr, 0));
    menu->AddItem(NewItem(Kind::Entry, u"back", count + 1));
    SelectFirstEnabled(menu);
    return menu;
}

} // namespace

bool MenuSystem::Initialize(const MenuHost& programHost)
{
    host = programHost;
    host.menus = this;
    AddMenu(BuildMainMenu(host));
    AddMenu(BuildCloseMenu(host));
    AddMenu(BuildCaptureSourceMenu(host));
    AddMenu(BuildOptionsMenu(host));
    AddMenu(BuildInfoMenu(host));
    AddMenu(BuildVisualizationsMenu(host));
    AddMenu(BuildColorPresetsMenu(host));
    return true;
}
