/*
 * Indexes an INI file by byte offsets so that it can be searched and edited in place. Parse
 * detects the encoding, splits the bytes into lines, classifies each one and records sections as
 * ranges of lines; lookups go from section name to range to key line. SetValue edits a copy of the
 * bytes and hands it to Parse, which rebuilds the whole index, so pointers and line numbers taken
 * earlier no longer hold. Names compare without regard to case, and the first of several equal
 * ones wins.
 */
#include "platform/linux/ProfileDocument.h"

#include "common/WString.h"
#include "platform/linux/Utf.h"

namespace platform {

static std::u16string Trimmed(const std::u16string& text, std::size_t from, std::size_t to)
{
    while (from < to && IsSpace16(text[from]))
        ++from;
    while (to > from && IsSpace16(text[to - 1]))
        --to;
    return text.substr(from, to - from);
}

static std::u16string Lowered(const char16_t* text)
{
    std::u16string out;
    for (; *text; ++text)
        out += ToLower16(*text);
    return out;
}

// Removes one matching pair of quotes: "a b" gives a b, while a lone quote or an unmatched pair
// stays.
static void Unquote(std::u16string* value)
{
    std::size_t n = value->size();
    if (n >= 2 && ((*value)[0] == u'"' || (*value)[0] == u'\'') && (*value)[n - 1] == (*value)[0])
        *value = value->substr(1, n - 2);
}

void ProfileDocument::Parse(std::string fileBytes)
{
    bytes = std::move(fileBytes);
    lines.clear();
    sections.clear();
    sectionIndex.clear();

    const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t size = bytes.size();
    if (size >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
        encoding = Encoding::Utf16Le;
        textStart = 2;
    } else if (size >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
        encoding = Encoding::Utf8Bom;
        textStart = 3;
    } else {
        encoding = Encoding::Utf8;
        textStart = 0;
    }

    // Split at CR LF, LF or CR, in code units of the encoding.
    std::size_t unit = encoding == Encoding::Utf16Le ? 2 : 1;
    auto codeAt = [&](std::size_t i) -> unsigned { return unit == 2 ? b[i] | (b[i + 1] << 8) : b[i]; };
    std::size_t pos = textStart;
    while (pos < size) {
        Line line{pos, pos, pos, Kind::Other, {}, {}};
        std::size_t i = pos;
        while (i + unit <= size && codeAt(i) != '\r' && codeAt(i) != '\n')
            i += unit;
        // No line break follows: the last line takes everything up to the end, including an odd
        // last byte in UTF-16.
        if (i + unit > size) {
            line.textEnd = line.end = size;
        } else {
            line.textEnd = i;
            bool cr = codeAt(i) == '\r';
            i += unit;
            // CR LF counts as one break: for a, CR, LF, b in UTF-8, textEnd is 1 and end is 3.
            if (cr && i + unit <= size && codeAt(i) == '\n')
                i += unit;
            line.end = i;
        }
        pos = line.end;
        lines.push_back(std::move(line));
    }

    for (std::size_t index = 0; index < lines.size(); ++index) {
        Line& line = lines[index];
        std::u16string text = DecodeText(line);
        std::u16string trimmed = Trimmed(text, 0, text.size());
        // The last bracket closes the name, so [a]b] names a]b, and text after it is ignored.
        // Headers are tested before keys, which makes [x=1] a section.
        std::size_t close = trimmed.rfind(u']');
        if (!trimmed.empty() && trimmed[0] == u'[' && close != std::u16string::npos) {
            line.kind = Kind::Section;
            sections.push_back({Trimmed(trimmed, 1, close), index, lines.size()});
        } else if (trimmed.empty()) {
            line.kind = Kind::Blank;
        } else if (std::size_t equals = trimmed.find(u'='); equals != std::u16string::npos) {
            line.kind = Kind::Key;
            line.name = Lowered(Trimmed(trimmed, 0, equals).c_str());
            line.value = Trimmed(trimmed, equals + 1, trimmed.size());
            Unquote(&line.value);
        }
        // Lines ahead of the first header go to a nameless section. For the lines a=1, [s], b=2
        // the ranges are 0 to 1 and 1 to 3, ends excluded.
        if (sections.empty())
            sections.push_back({u"", 0, lines.size()});
        else if (line.kind == Kind::Section && sections.size() > 1)
            sections[sections.size() - 2].end = index;
    }
    // An existing entry is left alone by emplace, so a repeated section name keeps pointing at the
    // first one.
    for (std::size_t i = 0; i < sections.size(); ++i)
        sectionIndex.emplace(Lowered(sections[i].name.c_str()), i);
}

std::u16string ProfileDocument::DecodeText(const Line& line) const
{
    if (encoding != Encoding::Utf16Le)
        return FromUtf8(bytes.substr(line.begin, line.textEnd - line.begin).c_str());
    std::u16string text;
    // Stops at a zero unit, as c_str does for UTF-8, and leaves out an odd last byte.
    for (std::size_t i = line.begin; i + 2 <= line.textEnd; i += 2) {
        char16_t c = char16_t(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8));
        if (!c)
            break;
        text += c;
    }
    return text;
}

std::string ProfileDocument::Encode(const std::u16string& text) const
{
    if (encoding != Encoding::Utf16Le)
        return ToUtf8(text.c_str());
    std::string out;
    for (char16_t c : text) {
        out += char(c & 0xFF);
        out += char(c >> 8);
    }
    return out;
}

// New lines end like the file's first line; a new file gets CR LF.
std::string ProfileDocument::LineBreak() const
{
    for (const Line& line : lines) {
        if (line.end == line.textEnd)
            continue;
        std::size_t unit = encoding == Encoding::Utf16Le ? 2 : 1;
        // CR LF takes 4 bytes in UTF-16 and 2 in UTF-8; a single break takes half.
        bool crlf = line.end - line.textEnd == 2 * unit;
        return Encode(crlf ? u"\r\n" : bytes[line.textEnd] == '\r' ? u"\r" : u"\n");
    }
    return Encode(u"\r\n");
}

const ProfileDocument::Section* ProfileDocument::FindSection(const char16_t* name) const
{
    auto found = sectionIndex.find(Lowered(name));
    return found == sectionIndex.end() ? nullptr : &sections[found->second];
}

// Returns lines.size() when the key is absent. The header line is in the range but never matches,
// being of another kind.
std::size_t ProfileDocument::FindKey(const Section& section, const char16_t* key) const
{
    std::u16string name = Lowered(key);
    for (std::size_t i = section.first; i < section.end; ++i) {
        if (lines[i].kind == Kind::Key && lines[i].name == name)
            return i;
    }
    return lines.size();
}

// On false, value is left as it was.
bool ProfileDocument::FindValue(const char16_t* section, const char16_t* key, std::u16string* value) const
{
    const Section* found = FindSection(section);
    if (!found)
        return false;
    std::size_t line = FindKey(*found, key);
    if (line == lines.size())
        return false;
    *value = lines[line].value;
    return true;
}

// Sections a and b give a, zero, b, zero; a repeated header is listed again.
std::u16string ProfileDocument::SectionNames() const
{
    std::u16string list;
    for (const Section& section : sections) {
        if (section.name.empty())
            continue;
        list += section.name;
        list += u'\0';
    }
    return list;
}

void ProfileDocument::SetValue(const char16_t* section, const char16_t* key, const char16_t* value)
{
    std::string eol = LineBreak();
    std::string updated = bytes;
    const Section* found = FindSection(section);
    std::size_t keyLine = found ? FindKey(*found, key) : lines.size();
    if (keyLine < lines.size()) {
        // Keep the key's own spelling, as it was typed.
        std::u16string text = DecodeText(lines[keyLine]);
        std::u16string trimmed = Trimmed(text, 0, text.size());
        // Indentation and the spaces around the equals sign go: "  Size = 5" set to 7 becomes
        // "Size=7". The line break lies outside the replaced range.
        std::u16string replacement = Trimmed(trimmed, 0, trimmed.find(u'=')) + u"=" + value;
        const Line& line = lines[keyLine];
        updated.replace(line.begin, line.textEnd - line.begin, Encode(replacement));
    } else {
        std::string insertion = Encode(std::u16string(key) + u"=" + value) + eol;
        std::size_t at = updated.size();
        const Line* before = lines.empty() ? nullptr : &lines.back();
        if (found) {
            before = nullptr;
            // The new key goes after the last line that is not blank, so blank lines before the
            // next header stay below it. With [a], x=1, a blank line and [b], it lands after x=1.
            for (std::size_t i = found->first; i < found->end; ++i) {
                if (lines[i].kind != Kind::Blank)
                    before = &lines[i];
            }
            // Only a nameless section can be all blank, since a header is not; the key then goes
            // in front.
            at = before ? before->end : lines[found->first].begin;
        } else {
            insertion = Encode(u"[" + std::u16string(section) + u"]") + eol + insertion;
        }
        if (before && before->end == before->textEnd)
            insertion = eol + insertion; // the last line had no line break
        // A stray last byte of a UTF-16 file stays last, so new lines keep
        // the even offsets of whole code units.
        if (encoding == Encoding::Utf16Le && at == updated.size())
            at -= (at - textStart) % 2;
        updated.insert(at, insertion);
    }
    Parse(std::move(updated));
}

} // namespace platform
