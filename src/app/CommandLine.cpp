/*
 * Splits a command line into entries and answers lookups on them by name. Parse fills the array
 * that the getters search through Find; until then they return their defaults. ReadOptions looks
 * up the known switches in one go, then searches for a bare file name to use as the input. The
 * shared instance is made on first use, while OptionsFrom parses into an object of its own.
 */
#include "app/CommandLine.h"

static CommandLine* commandLineInstance = nullptr;

CommandLine* CommandLine::Instance()
{
    if (!commandLineInstance)
        commandLineInstance = new CommandLine();
    return commandLineInstance;
}

void CommandLine::DeleteInstance()
{
    delete commandLineInstance;
    commandLineInstance = nullptr;
}

void CommandLine::Parse(const char16_t* text)
{
    WString work(text);
    if (work.Empty())
        return;
    work.TrimStart();
    work.TrimEnd();
    if (work.Empty())
        return;
    if (work.Count(u"\"") % 2 != 0)
        return; // an unbalanced command line is ignored as a whole
    // The old entries go only after the checks above, so a blank or unbalanced text leaves an
    // earlier parse in place.
    entries.DeleteAll();

    WString name, value, written;
    bool inQuotes = false, seenEquals = false;
    auto addEntry = [&]() {
        SwitchEntry* entry = new SwitchEntry;
        entry->name = name;
        entry->value = value;
        entry->text = written;
        entries.Add(entry);
        name.Clear();
        value.Clear();
        written.Clear();
        seenEquals = false;
    };
    // /input="a b.wav" becomes name /input, value a b.wav and text /input=a b.wav: quotes only
    // flip the state, and the first = ends the name.
    for (int i = 0; i < work.Length(); ++i) {
        char16_t c = work[i];
        if (c == u'"') {
            inQuotes = !inQuotes;
        } else if (c == u'=' && !seenEquals) {
            seenEquals = true;
            written.Append(c);
        } else if (IsSpace16(c) && !inQuotes) {
            // Each space outside quotes closes an entry, so two in a row leave a nameless entry
            // that still takes up an index.
            addEntry();
        } else {
            (seenEquals ? value : name).Append(c);
            written.Append(c);
        }
    }
    if (!name.Empty())
        addEntry();
}

const SwitchEntry* CommandLine::Find(const char16_t* name) const
{
    for (int i = 0; i < entries.Count(); ++i) {
        const SwitchEntry* entry = entries.Get(i);
        // Case is ignored and the first match wins. Parse leaves the leading slash or dash in the
        // name, so callers must pass it too.
        if (StrCmpI16(entry->name.Text(), name) == 0)
            return entry;
    }
    return nullptr;
}

static bool IsSeparator(char16_t c) { return c == u'/' || c == u'\\'; }

bool CommandLine::IsFileArgument(int i) const
{
    if (i < 1 || i >= entries.Count())
        return false;
    const SwitchEntry* entry = entries.Get(i);
    const WString& name = entry->name;
    const WString& text = entry->text;
    if (name.Empty())
        return false;
    bool separator = false;
    // Starting at 1 skips the leading slash: /peaks has no other and is a switch, /home/me/a.wav
    // has one at index 5 and is a path.
    for (int k = 1; k < name.Length(); ++k)
        separator = separator || IsSeparator(name[k]);
    // Switches start with "/" or "-" and hold no further separator.
    if ((name[0] == u'/' || name[0] == u'-') && !separator)
        return false;
    if (separator || IsSeparator(name[0]))
        return true;
    // Searches backwards for a dot in the last path part. In song.flac it stands at 4 with letters
    // after it; in 0.5 only a digit follows; .flac gives 0 and a text without a dot gives -1, both
    // refused below.
    int dot = text.Length() - 1;
    while (dot >= 0 && text[dot] != u'.' && !IsSeparator(text[dot]))
        --dot;
    if (dot < 1 || text[dot] != u'.')
        return false;
    for (int k = dot + 1; k < text.Length(); ++k)
        if ((text[k] >= u'a' && text[k] <= u'z') || (text[k] >= u'A' && text[k] <= u'Z'))
            return true;
    return false;
}

bool CommandLine::HasSwitch(const char16_t* name) const { return Find(name) != nullptr; }

// The result refers to the entry's value or to the caller's own default, so it must not outlive
// either, nor another Parse.
const WString& CommandLine::GetString(const char16_t* name, const WString& defaultValue) const
{
    const SwitchEntry* entry = Find(name);
    return entry ? entry->value : defaultValue;
}

bool CommandLine::GetBool(const char16_t* name, bool defaultValue) const
{
    const SwitchEntry* entry = Find(name);
    return entry ? ParseBool(entry->value.Text()) : defaultValue;
}

int CommandLine::GetInt(const char16_t* name, int defaultValue) const
{
    const SwitchEntry* entry = Find(name);
    if (!entry)
        return defaultValue;
    int end = 0;
    const long value = StrToL16(entry->value.Text(), &end, 10);
    return end > 0 ? int(value) : defaultValue;
}

ProgramOptions CommandLine::ReadOptions() const
{
    ProgramOptions options;
#define KORVANTA_READ_FLAG(member, name, fallback, ...) options.member = GetBool(name, fallback);
    KORVANTA_FLAG_SWITCHES(KORVANTA_READ_FLAG)
#undef KORVANTA_READ_FLAG
#define KORVANTA_READ_NUMBER(member, name, fallback, ...) options.member = GetInt(name, fallback);
    KORVANTA_NUMBER_SWITCHES(KORVANTA_READ_NUMBER)
#undef KORVANTA_READ_NUMBER
#define KORVANTA_READ_TEXT(member, name, fallback, ...)                                                                \
    if (const SwitchEntry* entry = Find(name)) {                                                                       \
        options.member.present = true;                                                                                 \
        options.member.value = entry->value;                                                                           \
    }
    KORVANTA_TEXT_SWITCHES(KORVANTA_READ_TEXT)
#undef KORVANTA_READ_TEXT
    // A file named on its own, as a desktop opens one, is the sound file.
    for (int i = 1; i < entries.Count() && !options.input.present; ++i)
        if (IsFileArgument(i)) {
            options.input.present = true;
            // Takes text because name would stop at the first =, as in /music/a=b.wav. With
            // present now set the loop ends, so the first file wins.
            options.input.value = entries.Get(i)->text;
        }
    return options;
}

ProgramOptions CommandLine::OptionsFrom(const char16_t* text)
{
    CommandLine commandLine;
    commandLine.Parse(text);
    return commandLine.ReadOptions();
}
