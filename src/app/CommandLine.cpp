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
    entries.DeleteAll();

    WString name, value;
    bool inQuotes = false, seenEquals = false;
    auto addEntry = [&]() {
        SwitchEntry* entry = new SwitchEntry;
        entry->name = name;
        entry->value = value;
        entries.Add(entry);
        name.Clear();
        value.Clear();
        seenEquals = false;
    };
    for (int i = 0; i < work.Length(); ++i) {
        char16_t c = work[i];
        if (c == u'"') {
            inQuotes = !inQuotes;
        } else if (c == u'=' && !seenEquals) {
            seenEquals = true;
        } else if (IsSpace16(c) && !inQuotes) {
            addEntry();
        } else {
            (seenEquals ? value : name).Append(c);
        }
    }
    if (!name.Empty())
        addEntry();
}

const SwitchEntry* CommandLine::Find(const char16_t* name) const
{
    for (int i = 0; i < entries.Count(); ++i) {
        const SwitchEntry* entry = entries.Get(i);
        if (StrCmpI16(entry->name.Text(), name) == 0)
            return entry;
    }
    return nullptr;
}

bool CommandLine::HasSwitch(const char16_t* name) const { return Find(name) != nullptr; }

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
    return options;
}

ProgramOptions CommandLine::OptionsFrom(const char16_t* text)
{
    CommandLine commandLine;
    commandLine.Parse(text);
    return commandLine.ReadOptions();
}
