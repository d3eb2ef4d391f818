// The INI reader and editor on arbitrary bytes: parsing never changes the
// bytes, every listed section can be read, and a write changes one line only
// and reads back.
#include "platform/linux/ProfileDocument.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using platform::ProfileDocument;

static void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Old and new bytes differ in one stretch that holds no line break of the old
// file, so no other line moved or changed (UTF-8 files; UTF-16 breaks are two
// bytes and may share a byte value with text).
static void RequireOneLineChanged(const std::string& before, const std::string& after)
{
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    for (std::size_t i = prefix; i < before.size() - suffix; ++i)
        Require(before[i] != '\n' && before[i] != '\r');
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    ProfileDocument document;
    document.Parse(bytes);
    Require(document.Bytes() == bytes);

    std::u16string names = document.SectionNames();
    std::u16string first;
    for (std::size_t start = 0; start < names.size();) {
        std::size_t end = names.find(u'\0', start);
        Require(end != std::u16string::npos && end > start);
        std::u16string value;
        document.FindValue(names.substr(start, end - start).c_str(), u"text1", &value);
        if (first.empty())
            first = names.substr(start, end - start);
        start = end + 1;
    }

    const char16_t* section = first.empty() ? u"Main" : first.c_str();
    for (const char16_t* key : {u"Preset", u"text1", u"Fuzz Key"}) {
        ProfileDocument edited = document;
        edited.SetValue(section, key, u"written value");
        std::u16string value;
        Require(edited.FindValue(section, key, &value) && value == u"written value");
        Require(edited.FileEncoding() == document.FileEncoding());
        if (document.FileEncoding() != ProfileDocument::Encoding::Utf16Le)
            RequireOneLineChanged(bytes, edited.Bytes());
    }
    return 0;
}
