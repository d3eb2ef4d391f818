#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// One INI file held as its original bytes plus an index of its lines. Reading
// never changes the bytes; SetValue rewrites or inserts one line and keeps
// every other byte, whatever the file held (invalid UTF-8, NUL bytes, odd line
// ends), so garbage that happens to sit in a user's file survives a save.
class ProfileDocument {
public:
    enum class Encoding { Utf8, Utf8Bom, Utf16Le };

    void Parse(std::string fileBytes);
    const std::string& Bytes() const { return bytes; }
    Encoding FileEncoding() const { return encoding; }

    // Value of the first matching key in the first matching section.
    bool FindValue(const char16_t* section, const char16_t* key, std::u16string* value) const;
    // Non-empty section names in file order, each followed by a zero.
    std::u16string SectionNames() const;
    void SetValue(const char16_t* section, const char16_t* key, const char16_t* value);

private:
    enum class Kind { Other, Blank, Section, Key };
    struct Line {
        std::size_t begin;   // first byte of the text
        std::size_t textEnd; // first byte of the line break
        std::size_t end;     // first byte after the line break
        Kind kind;
        std::u16string name;  // lower-case key name, for lookups
        std::u16string value; // trimmed and unquoted
    };
    struct Section {
        std::u16string name;
        std::size_t first; // header line, or the first line of the nameless part before any header
        std::size_t end;   // one past the last line
    };

    std::u16string DecodeText(const Line& line) const;
    std::string Encode(const std::u16string& text) const;
    std::string LineBreak() const;
    const Section* FindSection(const char16_t* name) const;
    std::size_t FindKey(const Section& section, const char16_t* key) const;

    std::string bytes;
    Encoding encoding = Encoding::Utf8;
    std::size_t textStart = 0; // after the byte-order mark
    std::vector<Line> lines;
    std::vector<Section> sections;
    std::unordered_map<std::u16string, std::size_t> sectionIndex; // lower-case name to first section
};

} // namespace platform
