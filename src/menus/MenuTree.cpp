/*
 * Builds the program's menus and hands them to the menu system. Each builder starts from NewMenu,
 * appends lines and selects one that can be used. The ids given here are what the handlers and
 * text providers in menu_commands act on, so both sides must change together. List menus take
 * their names once, while lines with a text provider ask for their text whenever it is needed. The
 * order in Initialize decides each menu's index.
 */
#include "menus/MenuSystem.h"

#include "common/Version.h"
#include "audio/AudioSystem.h"
#include "presets/PresetList.h"
#include "menus/MenuCommands.h"
#include "visualizations/Visualization.h"
#include "visualizations/VisualizationList.h"

#include <initializer_list>
#include <vector>

using namespace menu_commands;

namespace {

using Kind = TextMenuItem::Kind;

TextMenuItem* NewItem(int32_t kind, const char16_t* caption, int32_t id, bool disabled = false,
                      TextMenuItem::TextProvider provider = nullptr)
{
    // Titles, separators and gaps come out disabled whatever the caller passes, which makes
    // SelectFirstEnabled skip them.
    return new TextMenuItem(kind, caption, id, disabled || kind != Kind::Entry, provider);
}

// A menu starts with its title and a gap.
Menu* NewMenu(const MenuHost& host, const char16_t* title, Menu::Handler handler)
{
    Menu* menu = new Menu();
    // Hands on the address of host, so the builders must be given the system's own member and not
    // a temporary.
    menu->SetHost(&host);
    menu->handler = handler;
    // The title takes place 0 and the gap place 1, so a menu's own lines start at place 2;
    // CloseYes and CloseNo count on that.
    menu->AddItem(NewItem(Kind::Title, title, 0));
    menu->AddItem(NewItem(Kind::Gap, nullptr, 0));
    return menu;
}

void SelectFirstEnabled(Menu* menu)
{
    // When no line is enabled the selection is left as it was.
    for (int i = 0; i < menu->ItemCount(); ++i) {
        if (!menu->Item(i)->disabled) {
            menu->SelectItem(uint32_t(i));
            return;
        }
    }
}

// Names numbered from 1, then "back" under a separator; with no names the
// greyed line none, when given, stands in their place.
Menu* BuildListMenu(const MenuHost& host, const char16_t* title, Menu::Handler handler,
                    const std::vector<const char16_t*>& names, const char16_t* none = nullptr)
{
    Menu* menu = NewMenu(host, title, handler);
    // Three names get the ids 1, 2 and 3, and "back" gets 4. With no names "back" gets 1, the same
    // as the greyed line, which does no harm to ListCommand because it knows "back" by its place.
    int32_t id = 1;
    for (const char16_t* name : names)
        menu->AddItem(NewItem(Kind::Entry, name, id++));
    if (names.empty() && none)
        menu->AddItem(NewItem(Kind::Entry, none, 1, true));
    menu->AddItem(NewItem(Kind::Separator, nullptr, 0));
    // Must stay the last line added, since ListCommand takes the last item for "back".
    menu->AddItem(NewItem(Kind::Entry, u"back", id));
    SelectFirstEnabled(menu);
    return menu;
}

// One line of a menu whose entries are fixed.
struct Line {
    int32_t kind;
    const char16_t* text = nullptr;
    int32_t id = 0;
    bool disabled = false;
    TextMenuItem::TextProvider provider = nullptr;
};

// Both keep id 0, which the handlers turn down.
const Line separator{Kind::Separator};
const Line gap{Kind::Gap};

// The title and its gap, then the lines, with the first usable one selected.
Menu* BuildFixedMenu(const MenuHost& host, const char16_t* title, Menu::Handler handler,
                     std::initializer_list<Line> lines)
{
    Menu* menu = NewMenu(host, title, handler);
    for (const Line& line : lines)
        menu->AddItem(NewItem(line.kind, line.text, line.id, line.disabled, line.provider));
    SelectFirstEnabled(menu);
    return menu;
}

Menu* BuildMainMenu(const MenuHost& host)
{
    // The ids are positions in the targets table of the MainMenu handler, counted from 1 without
    // the separators. A new or moved entry needs the same change there.
    return BuildFixedMenu(host, u"main menu", MainMenu,
                          {{Kind::Entry, u"visualizations", 1},
                           {Kind::Entry, u"color presets", 2},
                           separator,
                           {Kind::Entry, u"options", 3},
                           {Kind::Entry, u"capture source", 4},
                           separator,
                           {Kind::Entry, u"info", 5},
                           separator,
                           {Kind::Entry, u"close", 6}});
}

Menu* BuildCloseMenu(const MenuHost& host)
{
    Menu* menu = BuildFixedMenu(host, u"close", CloseMenu, {{Kind::Entry, u"yes", 1}, {Kind::Entry, u"no", 2}});
    // Replaces the choice of SelectFirstEnabled, which would be "yes" at place 2.
    menu->SelectItem(MenuSystem::CloseNo); // so a stray Enter does not quit
    return menu;
}

Menu* BuildCaptureSourceMenu(const MenuHost& host)
{
    const AudioSystem* audio = host.audio;
    std::vector<const char16_t*> names;
    // Without an audio system the loop does not run, and the menu shows the greyed line and
    // "back".
    for (int k = 0; audio && k < audio->captureSources.Count(); ++k) {
        WString* name = audio->captureSources.At<WString>(k);
        // A null name still takes a line, with an empty caption, so the ids of the names after it
        // keep matching their places in the list.
        names.push_back(name ? name->Text() : nullptr);
    }
    return BuildListMenu(host, u"capture source menu", CaptureSources, names, u"no capture sources");
}

Menu* BuildOptionsMenu(const MenuHost& host)
{
    // These entries have no caption of their own; OptionText finds the text by id.
    auto option = [](int32_t id) { return Line{Kind::Entry, nullptr, id, false, OptionText}; };
    // The ids come from OptionId and not from the position, so separators can be moved without
    // touching the handler. The two config entries and "back" have fixed captions and need no
    // provider.
    return BuildFixedMenu(host, u"options menu", Options,
                          {option(DrawPeaks),
                           option(DrawHelp),
                           option(DrawAbout),
                           option(DrawOutput),
                           option(DrawFps),
                           option(DrawVisualizationName),
                           option(DrawTimer),
                           separator,
                           option(KeyboardLed),
                           separator,
                           option(EqFalloff),
                           option(PeakFalloff),
                           option(PeakDelay),
                           option(AutomaticGain),
                           separator,
                           {Kind::Entry, u"write config", WriteConfig},
                           {Kind::Entry, u"read config", ReadConfig},
                           separator,
                           {Kind::Entry, u"back", OptionsBack}});
}

Menu* BuildInfoMenu(const MenuHost& host)
{
    // The first two lines are disabled because they only inform; their ids 1 and 2 tell InfoText
    // which name to give. The version stands between the codes for the second and the first
    // colour. "back" is the one enabled line, so it is selected at the start.
    return BuildFixedMenu(host, u"info menu", Info,
                          {{Kind::Entry, nullptr, 1, true, InfoText},
                           {Kind::Entry, nullptr, 2, true, InfoText},
                           gap,
                           {Kind::Entry, u"korvanta v\x02" KORVANTA_VERSION_SHORT u"\x01", 0, true},
                           {Kind::Entry, u"selanvik", 0, true},
                           gap,
                           {Kind::Entry, u"back", 6}});
}

Menu* BuildVisualizationsMenu(const MenuHost& host)
{
    const VisualizationList* views = host.visualizationList;
    std::vector<const char16_t*> names;
    for (int k = 0; views && k < views->visualizations.Count(); ++k) {
        Visualization* visualization = views->visualizations.Get(k);
        // As with the capture sources, a missing visualization or name keeps its line, so id k
        // still means element k - 1.
        names.push_back(visualization ? visualization->GetName()->Text() : nullptr);
    }
    // No replacement line is given, so an empty list leaves just "back" under the separator.
    return BuildListMenu(host, u"visualizations menu", Visualizations, names);
}

Menu* BuildColorPresetsMenu(const MenuHost& host)
{
    const PresetList* presets = host.presetList;
    std::vector<const char16_t*> names;
    for (int k = 0; presets && k < presets->colorPresets.Count(); ++k) {
        // The index k is also the number that PresetList::SelectColorPreset gets back later, as id
        // - 1.
        ColorPreset* preset = presets->GetColorPreset(unsigned(k));
        names.push_back(preset ? preset->name.Text() : nullptr);
    }
    return BuildListMenu(host, u"color presets menu", ColorPresets, names);
}

} // namespace

bool MenuSystem::Initialize(const MenuHost& programHost)
{
    // Stored before any menu is built, because the builders read the lists from this member and
    // pass its address on to the menus.
    host = programHost;
    // Replaces whatever the caller had set, so that commands switch menus in this system.
    host.menus = this;
    // The order must follow the menu index enum: the third menu added gets index 2, which is
    // CaptureSourceMenu.
    AddMenu(BuildMainMenu(host));
    AddMenu(BuildCloseMenu(host));
    AddMenu(BuildCaptureSourceMenu(host));
    AddMenu(BuildOptionsMenu(host));
    AddMenu(BuildInfoMenu(host));
    AddMenu(BuildVisualizationsMenu(host));
    AddMenu(BuildColorPresetsMenu(host));
    return true;
}
