// The command-line parser on any text, and on any argument vector as the
// Linux program turns its argv into one command line. The first byte picks
// the form.
//   text: an unbalanced or blank line keeps the earlier entries; otherwise no
//     entry keeps a quote, the entries never hold more characters than the
//     line, parsing again gives the same entries, and every name finds the
//     first entry of that name (in any case).
//   argv (arguments split at NUL bytes): with no quote in any argument and no
//     empty name (the parser drops a last entry without one), every argument
//     comes back as one entry, its name up to the first "=" and its value
//     after it.
#include "app/CommandLine.h"
#include "platform/linux/LinuxProcess.h"
#include "platform/linux/Utf.h"
#include "platform/System.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

std::u16string Name(const CommandLine& c, int i) { return c.Entry(i)->name.Text(); }
std::u16string Value(const CommandLine& c, int i) { return c.Entry(i)->value.Text(); }

bool Blank(const std::u16string& text)
{
    for (char16_t c : text)
        if (!IsSpace16(c))
            return false;
    return true;
}

void ParseText(const std::u16string& text)
{
    CommandLine c;
    c.Parse(u"k.exe /earlier=1");
    c.Parse(text.c_str());
    size_t quotes = 0;
    for (char16_t ch : text)
        quotes += ch == u'"';
    if (Blank(text) || quotes % 2 != 0) {
        Check(c.Count() == 2 && Name(c, 1) == u"/earlier" && Value(c, 1) == u"1");
        return;
    }
    size_t characters = 0;
    for (int i = 0; i < c.Count(); ++i) {
        std::u16string name = Name(c, i), value = Value(c, i);
        Check(name.find(u'"') == std::u16string::npos && value.find(u'"') == std::u16string::npos);
        characters += name.size() + value.size();
        int first = 0;
        while (StrCmpI16(c.Entry(first)->name.Text(), name.c_str()) != 0)
            ++first;
        Check(first <= i);
        Check(c.HasSwitch(name.c_str()));
        Check(c.GetString(name.c_str(), WString(u"none")).Text() == Value(c, first));
        c.GetBool(name.c_str(), false);
    }
    Check(characters <= text.size());

    CommandLine again;
    again.Parse(text.c_str());
    Check(again.Count() == c.Count());
    for (int i = 0; i < c.Count(); ++i)
        Check(Name(again, i) == Name(c, i) && Value(again, i) == Value(c, i));
}

void ParseArguments(const uint8_t* data, size_t size)
{
    std::vector<std::string> arguments(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += char(data[i]);
    }
    for (const std::string& argument : arguments)
        if (argument.empty() || argument[0] == '=' || argument.find('"') != std::string::npos)
            return;
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(&argument[0]);
    platform::SetCommandLine(int(argv.size()), argv.data());

    CommandLine c;
    c.Parse(platform::GetCommandLineText());
    Check(c.Count() == int(arguments.size()));
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::u16string argument = platform::FromUtf8(arguments[i].c_str());
        size_t equals = argument.find(u'=');
        Check(Name(c, int(i)) == argument.substr(0, equals));
        Check(Value(c, int(i)) == (equals == std::u16string::npos ? u"" : argument.substr(equals + 1)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] & 1) {
        ParseArguments(data + 1, size - 1);
        return 0;
    }
    std::u16string text;
    for (size_t i = 1; i + 1 < size; i += 2) {
        char16_t unit = char16_t(data[i] | data[i + 1] << 8);
        if (unit == 0)
            break;
        text += unit;
    }
    ParseText(text);
    return 0;
}
