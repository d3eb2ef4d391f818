/*
 * Holds the table of known switches and builds from it the help text and the suggestions for
 * mistyped names; it also words the warnings about malformed numbers and tells whether help or the
 * version was asked for. Most rows come from the macro lists of the program's options, so a switch
 * added there reaches the help and the spelling check together. Nothing here prints or changes a
 * setting: the functions return text or a value for the caller to act on.
 */
#include "app/Switches.h"

#include "app/CommandLine.h"
#include "common/Version.h"
#include "common/ProgramOptions.h"
#include "common/WString.h"
#include "overlay/OverlayLayout.h"

#include <vector>

// The form shows the value that departs from the default: a flag that is on by default is listed
// with =0 and default 1, one that is off with =1 and default 0.
#define KORVANTA_FLAG_ROW(member, name, fallback, description)                                                         \
    {name, (fallback) ? name u"=0" : name u"=1", (fallback) ? u"1" : u"0", description},
#define KORVANTA_VALUE_ROW(member, name, fallback, form, shownDefault, description)                                    \
    {name, form, shownDefault, description},

// Rows with a null description have no form or default either, so code that prints a row must test
// the description first. Their names still count in both lookups.
const SwitchInfo knownSwitches[] = {{u"--help", u"--help, -h, /?, /help", u"-", u"print this help and exit"},
                                    {u"-h", nullptr, nullptr, nullptr},
                                    {u"/?", nullptr, nullptr, nullptr},
                                    {u"/help", nullptr, nullptr, nullptr},
                                    {u"--version", u"--version, /version", u"-", u"print the version and exit"},
                                    {u"/version", nullptr, nullptr, nullptr},
                                    KORVANTA_TEXT_SWITCHES(KORVANTA_VALUE_ROW) KORVANTA_FLAG_SWITCHES(KORVANTA_FLAG_ROW)
                                        KORVANTA_NUMBER_SWITCHES(KORVANTA_VALUE_ROW)};
const int knownSwitchCount = int(sizeof knownSwitches / sizeof knownSwitches[0]);

namespace {

// Edits (ignoring case) that turn a into b, where leaving off the end of b
// counts as one edit: "/amplify" is near "/amplification".
int EditDistance(const char16_t* a, const char16_t* b)
{
    const int n = StrLen16(b);
    // One row of the edit table is enough: row[j] is the cost of turning the part of a read so far
    // into the first j characters of b. Before anything of a is read, that is j insertions.
    std::vector<int> row(std::size_t(n) + 1);
    for (int j = 0; j <= n; ++j)
        row[std::size_t(j)] = j;
    for (int i = 1; a[i - 1]; ++i) {
        int diagonal = row[0];
        row[0] = i;
        for (int j = 1; j <= n; ++j) {
            // The old value is kept before it is overwritten, because the next column needs it as
            // its diagonal.
            int above = row[std::size_t(j)];
            int replace = diagonal + (ToLower16(a[i - 1]) == ToLower16(b[j - 1]) ? 0 : 1);
            int best = replace < above + 1 ? replace : above + 1;
            row[std::size_t(j)] = best < row[std::size_t(j - 1)] + 1 ? best : row[std::size_t(j - 1)] + 1;
            diagonal = above;
        }
    }
    // Stopping at any earlier j and paying one edit for the rest of b may be cheaper. "/amplify"
    // reaches "/amplif" with one deletion, so "/amplification" costs 2 instead of the 7 of a plain
    // edit distance.
    int best = row[std::size_t(n)];
    for (int j = 0; j < n; ++j)
        best = row[std::size_t(j)] + 1 < best ? row[std::size_t(j)] + 1 : best;
    return best;
}

bool LooksLikeSwitch(const char16_t* name) { return name[0] == u'/' || name[0] == u'-'; }

void AppendPadded(std::u16string* text, const char16_t* s, std::size_t width)
{
    // A text that fills or exceeds the width still gets one space, so it never runs into what
    // follows.
    std::u16string part(s);
    *text += part;
    *text += std::u16string(part.size() < width ? width - part.size() : 1, u' ');
}

// The F1 help without its colour codes, one key a line.
void AppendKeys(std::u16string* text)
{
    *text += u"  ";
    for (const char16_t* c = helpText; *c; ++c) {
        // The line break, code 10, has to be tested first to get its indent; codes 1 to 9 are
        // dropped and the rest is copied.
        if (*c == u'\n')
            *text += u"\n  ";
        else if (*c > 9)
            *text += *c;
    }
    *text += u"\n  F1 - help screen, F12 - about screen\n"
             u"  F9 - show or hide the colour editor, F11 - enable or disable it\n"
             u"  F8 - layout guides of the colour editor\n";
}

} // namespace

const SwitchInfo& ClosestSwitch(const char16_t* name)
{
    // Only a smaller distance replaces the best, so on a tie the earlier row wins. Some row is
    // returned however remote the name is.
    int best = 0, bestDistance = EditDistance(name, knownSwitches[0].name);
    for (int i = 1; i < knownSwitchCount; ++i) {
        int distance = EditDistance(name, knownSwitches[i].name);
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return knownSwitches[best];
}

bool IsKnownSwitch(const char16_t* name)
{
    for (int i = 0; i < knownSwitchCount; ++i) {
        if (StrCmpI16(name, knownSwitches[i].name) == 0)
            return true;
    }
    return false;
}

std::u16string VersionText() { return u"Korvanta " KORVANTA_VERSION; }

std::u16string UsageText(const char16_t* programName, const char16_t* settingsFolder, const char16_t* sampleFile)
{
    std::u16string text = VersionText() + u", a real-time audio visualizer.\n\nUsage: ";
    text += programName;
    text += u" [/switch[=value] ...] [FILE]\n\n"
            u"A FILE named on its own is played and shown as with /input=FILE.\n"
            u"Switch names are read in any letter case. A boolean switch needs a value:\n"
            u"/blur=1 or /blur=true turns it on, a bare /blur reads as 0.\n\n";
    for (int i = 0; i < knownSwitchCount; ++i) {
        const SwitchInfo& s = knownSwitches[i];
        if (!s.description)
            continue; // another spelling, shown on the line above
        text += u"  ";
        AppendPadded(&text, s.form, 24);
        text += u"default: ";
        text += s.defaultValue;
        text += u"\n      ";
        text += s.description;
        text += u"\n";
    }
    text += u"\nKeys:\n";
    AppendKeys(&text);
    text += u"\nFiles:\n  Config.ini and Presets.ini: ";
    text += settingsFolder;
    text += u"\n";
    // A null or empty sample path leaves this section out.
    if (sampleFile && sampleFile[0]) {
        text += u"\n  without a Presets.ini there, the sample is read:\n  ";
        text += sampleFile;
        text += u"\n";
    }
    return text;
}

std::vector<std::u16string> UnknownSwitchWarnings(const CommandLine& commandLine)
{
    std::vector<std::u16string> lines;
    // With /input given, the place of the one file is already taken, wherever that switch stands,
    // and each file argument is reported. Without it the first file argument passes and the later
    // ones are reported.
    bool fileNamed = commandLine.HasSwitch(u"/input");
    for (int i = 1; i < commandLine.Count(); ++i) {
        const char16_t* name = commandLine.Entry(i)->name.Text();
        if (commandLine.IsFileArgument(i)) {
            if (fileNamed)
                lines.push_back(std::u16string(u"korvanta: ") + commandLine.Entry(i)->text.Text() +
                                u" ignored; one sound file is played at a time");
            fileNamed = true;
            continue;
        }
        // A name that starts with neither "/" nor "-" is passed over without a warning.
        if (!LooksLikeSwitch(name) || IsKnownSwitch(name))
            continue;
        lines.push_back(std::u16string(u"korvanta: unknown switch ") + name + u" ignored; did you mean " +
                        ClosestSwitch(name).name + u"?");
    }
    return lines;
}

namespace {

// What reading the value takes of it: its length, and whether it was whole.
bool IsWholeNumber(const WString& value, bool integer, int* taken)
{
    const char16_t* text = value.Text();
    if (integer)
        StrToL16(text, taken, 10);
    else
        StrToD16(text, taken);
    // For "30x" the reader takes 2 of 3 characters, so the value is not whole; an empty value
    // takes none and fails too.
    return *taken > 0 && *taken == value.Length();
}

} // namespace

std::vector<std::u16string> MalformedNumberWarnings(const CommandLine& commandLine)
{
    struct NumberSwitch {
        const char16_t* name;
        bool integer;
        const char16_t* fallback;
    };
#define KORVANTA_NUMBER_ROW(member, name, fallback, form, shownDefault, description) {name, true, shownDefault},
    // /amplification is added by hand as the one number here that may have a fraction.
    const NumberSwitch numbers[] = {KORVANTA_NUMBER_SWITCHES(KORVANTA_NUMBER_ROW){u"/amplification", false, u"0"}};
#undef KORVANTA_NUMBER_ROW
    std::vector<std::u16string> lines;
    for (int i = 1; i < commandLine.Count(); ++i) {
        const SwitchEntry* entry = commandLine.Entry(i);
        for (const NumberSwitch& number : numbers) {
            int taken = 0;
            // The name is compared first, so a value is parsed only for its own switch, and taken
            // is then set for the message below.
            if (StrCmpI16(entry->name.Text(), number.name) != 0 || IsWholeNumber(entry->value, number.integer, &taken))
                continue;
            // "/fps=30x" is reported as read as 30, the part that was taken; "/fps=abc" gives
            // nothing to take, so the switch's default is named.
            const std::u16string read = taken > 0 ? std::u16string(entry->value.Text(), std::size_t(taken))
                                                  : number.fallback;
            lines.push_back(u"korvanta: " + std::u16string(entry->name.Text()) + u"=" + entry->value.Text() +
                            u" is not a number; read as " + read);
        }
    }
    return lines;
}

InformationRequest FindInformationRequest(const CommandLine& commandLine)
{
    // Help is looked for first, so it wins when both are asked for, whatever their order on the
    // command line.
    for (const char16_t* name : {u"--help", u"-h", u"/?", u"/help"}) {
        if (commandLine.HasSwitch(name))
            return InformationRequest::Help;
    }
    for (const char16_t* name : {u"--version", u"/version"}) {
        if (commandLine.HasSwitch(name))
            return InformationRequest::Version;
    }
    return InformationRequest::None;
}
