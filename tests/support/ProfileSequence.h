/*
 * Runs one scripted list of INI operations and turns the results into text. RunSequence drives a
 * Runner, which lays down input files as raw bytes, calls the platform profile functions on them
 * and appends a line to its log for each read, name listing or write. The order of the steps
 * matters, since later reads see what earlier writes left in the same file. Log lines carry the
 * file name but not the folder, so runs in different folders can be compared.
 */
#pragma once
// A fixed sequence of profile reads and writes on files it creates itself in a
// folder. The Windows probe runs it with the system's profile functions under
// Wine, the unit test with ours; the log and the files left behind must be the
// same byte for byte. Only ASCII folder names are supported.
//
// The files that get written are kept in the plain form the Windows functions
// write themselves (CR LF, "key=value", no blank lines), because Wine's version
// rewrites every line of a file it saves; ours only touches the changed line.

#include "platform/Profile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace profile_sequence {

class Runner {
public:
    explicit Runner(const std::string& folder) : folder(folder) {}

    std::string log;

    // Writes the bytes exactly as given: binary mode keeps CR LF from being translated, and the
    // length comes from the string, so the null bytes of a UTF-16 file are written too. An
    // existing file is replaced.
    void MakeFile(const char* name, const std::string& bytes)
    {
        std::FILE* f = std::fopen(Native(name).c_str(), "wb");
        if (!f) {
            log += "cannot create " + std::string(name) + "\n";
            return;
        }
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }

    void RemoveFile(const char* name) { std::remove(Native(name).c_str()); }

    void Read(const char* file, const char16_t* section, const char16_t* key, const char16_t* defaultValue,
              unsigned size)
    {
        // The '#' filling makes a missing terminator visible: the log shows one character past the
        // returned count, so a count of 3 for "new" should be followed by an escaped null and not
        // by '#'.
        std::vector<char16_t> buffer(size + 2, u'#');
        unsigned n = platform::ProfileReadString(section, key, defaultValue, buffer.data(), size, Path(file).c_str());
        log += "read " + std::string(file) + " [" + Escape(section) + "] " + Escape(key) + " default " +
               (defaultValue ? "'" + Escape(defaultValue) + "'" : std::string("null")) + " size " +
               std::to_string(size) + " -> " + std::to_string(n) + " '" + Escape(buffer.data(), n + 1) + "'\n";
    }

    void Names(const char* file, unsigned size)
    {
        std::vector<char16_t> buffer(size + 2, u'#');
        unsigned n = platform::ProfileReadSectionNames(buffer.data(), size, Path(file).c_str());
        // Shows the two characters after the returned count, where the nulls that close the list
        // belong, but stays within size: a count of 10 shows 12 characters with size 4096 and 11
        // with size 11.
        unsigned shown = n + 2 < size ? n + 2 : size;
        log += "names " + std::string(file) + " size " + std::to_string(size) + " -> " + std::to_string(n) + " '" +
               Escape(buffer.data(), shown) + "'\n";
    }

    void Write(const char* file, const char16_t* section, const char16_t* key, const char16_t* value)
    {
        bool ok = platform::ProfileWriteString(section, key, value, Path(file).c_str());
        log += "write " + std::string(file) + " [" + Escape(section) + "] " + Escape(key) + "=" + Escape(value) +
               " -> " + (ok ? "ok" : "failed") + "\n";
    }

    std::u16string Path(const char* file) const
    {
        std::string native = Native(file);
        return std::u16string(native.begin(), native.end());
    }

private:
    std::string Native(const char* file) const
    {
        // Follows the style of the folder it was given: one containing a backslash gets a
        // backslash, any other a slash.
        char separator = folder.find('\\') != std::string::npos ? '\\' : '/';
        return folder + separator + file;
    }

    static std::string Escape(const char16_t* text, unsigned count = ~0u)
    {
        std::string out;
        for (unsigned i = 0; i < count && (count != ~0u || text[i]); ++i) {
            char16_t c = text[i];
            if (c >= 32 && c < 127 && c != '\\') {
                out += char(c);
            } else {
                char code[8];
                std::snprintf(code, sizeof code, "\\u%04x", unsigned(c));
                out += code;
            }
        }
        return out;
    }

    std::string folder;
};

// The files the sequence leaves behind, compared after the run.
inline const std::vector<const char*>& OutputFiles()
{
    // many.ini is not listed because the sequence removes it again; results.txt holds the log
    // itself.
    static const std::vector<const char*> files = {"read.ini",  "config.ini", "repeated.ini", "open.ini",
                                                   "fresh.ini", "utf16.ini",  "utf8bom.ini",  "results.txt"};
    return files;
}

inline std::string RunSequence(const std::string& folder)
{
    Runner r(folder);

    // Reading: blanks, quotes, case, duplicates, defaults and buffer limits.
    r.MakeFile("read.ini", "top=before any section\r\n"
                           "; a comment line\r\n"
                           "[Main]\r\n"
                           "  Spaced Key  =   spaced value  \r\n"
                           "\tTabbed\t=\ttab\t\r\n"
                           "Double=\"in quotes\"\r\n"
                           "Single='in single quotes'\r\n"
                           "Inner=\" keeps blanks \"\r\n"
                           "Open=\"unmatched\r\n"
                           "Mixed=\"a\" b \"c\"\r\n"
                           "EmptyQuotes=\"\"\r\n"
                           "Equals=a=b=c\r\n"
                           "Empty=\r\n"
                           "NoEquals\r\n"
                           "Twice=first\r\n"
                           "twice=second\r\n"
                           "Long=" +
                               std::string(600, 'x') +
                               "\r\n"
                               "Color=1 0.5 0.25 0\r\n"
                               "[Other] trailing text\r\n"
                               "key=other value\r\n"
                               "[ Padded Name ]\r\n"
                               "key=padded\r\n"
                               "[main]\r\n"
                               "Later=in the second main\r\n"
                               "[a]b]\r\n"
                               "key=bracket\r\n"
                               "[Unclosed\r\n"
                               "key=after unclosed\r\n");
    const char16_t* keys[] = {u"spaced key", u"TABBED",         u"double",           u"single", u"inner",    u"open",
                              u"mixed",      u"emptyquotes",    u"equals",           u"empty",  u"noequals", u"twice",
                              u"color",      u"a comment line", u"; a comment line", u"later",  u"missing"};
    // "twice" matches the second duplicate exactly and the first one only when case is ignored, so
    // the log shows which of them is taken.
    for (const char16_t* key : keys)
        r.Read("read.ini", u"MAIN", key, u"default", 512);
    r.Read("read.ini", u"Main", u"Long", u"", 512);
    // "spaced value" has 12 characters: 13 holds it with its terminator, 12 is one short, 6 cuts
    // it in the middle and 1 has room for a terminator only.
    r.Read("read.ini", u"Main", u"Spaced Key", u"", 1);
    r.Read("read.ini", u"Main", u"Spaced Key", u"", 6);
    r.Read("read.ini", u"Main", u"Spaced Key", u"", 13);
    r.Read("read.ini", u"Main", u"Spaced Key", u"", 12);
    r.Read("read.ini", u"Main", u"Missing", u"  blanks around  ", 512);
    r.Read("read.ini", u"Main", u"Missing", nullptr, 512);
    r.Read("read.ini", u"Main", u"Missing", u"long default", 5);
    r.Read("read.ini", u"Main", u"Missing", u"", 512);
    r.Read("read.ini", u"Other", u"key", u"default", 512);
    r.Read("read.ini", u"Padded Name", u"key", u"default", 512);
    r.Read("read.ini", u"a]b", u"key", u"default", 512);
    r.Read("read.ini", u"Unclosed", u"key", u"default", 512);
    // An empty section name asks for the line that stands before any section header.
    r.Read("read.ini", u"", u"top", u"default", 512);
    r.Read("read.ini", u"Nowhere", u"key", u"default", 512);
    r.Read("absent.ini", u"Main", u"key", u"default", 512);
    r.Names("read.ini", 4096);
    // "Main" and its null take 5 characters, "Other" and its null 6, so 12 ends one past the
    // second name's null, 5 right after the first name's and 3 inside the first name.
    r.Names("read.ini", 12);
    r.Names("read.ini", 5);
    r.Names("read.ini", 3);
    r.Names("absent.ini", 4096);

    // More section names than a 4096-character buffer holds.
    std::string many;
    // Each name takes 9 to 12 characters with its null, 34890 in all, more than eight times the
    // buffer.
    for (int i = 0; i < 3000; ++i)
        many += "[Preset " + std::to_string(i) + "]\r\ntext1=1 0 0 1\r\n";
    r.MakeFile("many.ini", many);
    r.Names("many.ini", 4096);
    r.Read("many.ini", u"preset 2999", u"TEXT1", u"", 512);
    r.RemoveFile("many.ini");

    // Writing into a configuration the user has edited by hand.
    r.MakeFile("config.ini", "[Main]\r\n"
                             "Preset=Default\r\n"
                             "Mixer=Line In\r\n"
                             "Cursor=False\r\n"
                             "Peaks=True\r\n"
                             "[Other]\r\n"
                             "key=value\r\n");
    r.Write("config.ini", u"main", u"preset", u"Ocean");
    r.Write("config.ini", u"Main", u"Peaks", u"False");
    r.Write("config.ini", u"Main", u"Eq Falloff", u"-1");
    r.Write("config.ini", u"Other", u"Added", u"added value");
    r.Write("config.ini", u"New Section", u"Key", u"new");
    r.Read("config.ini", u"MAIN", u"PRESET", u"", 512);
    r.Read("config.ini", u"Main", u"Eq Falloff", u"", 512);
    r.Read("config.ini", u"Other", u"Added", u"", 512);
    r.Names("config.ini", 4096);

    // Sections repeated in other case: reads and writes use the first one.
    r.MakeFile("repeated.ini", "[Main]\r\nA=1\r\n[Other]\r\nB=2\r\n[MAIN]\r\nA=first wins\r\nC=3\r\n");
    // C stands only in the second [MAIN], so this read shows whether the search goes on past the
    // first one.
    r.Read("repeated.ini", u"main", u"C", u"default", 512);
    r.Write("repeated.ini", u"main", u"C", u"new");
    r.Write("repeated.ini", u"MAIN", u"a", u"2");
    r.Read("repeated.ini", u"Main", u"A", u"default", 512);
    r.Read("repeated.ini", u"Main", u"C", u"default", 512);
    r.Names("repeated.ini", 4096);

    // A file whose last line has no line break.
    r.MakeFile("open.ini", "[Main]\r\nPreset=Default");
    // The new key needs a line of its own although the last line is not ended; with no break put
    // in first, the two would run together as Preset=DefaultFps=True.
    r.Write("open.ini", u"Main", u"Fps", u"True");
    // An empty value is not the same as a missing key: the read that follows passes a default, so
    // the log shows which of the two it finds.
    r.Write("open.ini", u"Main", u"Preset", u"");
    r.Read("open.ini", u"Main", u"Preset", u"default", 512);

    // A new file, written key by key.
    r.Write("fresh.ini", u"Main", u"Preset", u"Default");
    r.Write("fresh.ini", u"Main", u"Visualization", u"Scope");
    r.Write("fresh.ini", u"Second", u"Key", u"value");

    // UTF-16 and UTF-8 with byte-order marks keep their encoding.
    std::string utf16 = "\xFF\xFE";
    // A byte followed by zero is one little-endian UTF-16 unit, matching the FF FE mark. This
    // works for characters up to U+00FF: E9 becomes E9 00.
    for (char c : std::string("[M\xE9nu]\r\nname=caf\xE9\r\n")) {
        utf16 += c;
        utf16 += '\0';
    }
    r.MakeFile("utf16.ini", utf16);
    r.Read("utf16.ini", u"m\u00e9nu", u"NAME", u"", 512);
    // Both characters of the new value lie beyond the one-byte range used so far; each takes two
    // bytes in UTF-16 and three in the UTF-8 file below.
    r.Write("utf16.ini", u"M\u00e9nu", u"name", u"\u4e2d\u6587");
    r.Write("utf16.ini", u"Neu", u"Schl\u00fcssel", u"\u00fc");
    r.Read("utf16.ini", u"M\u00e9nu", u"name", u"", 512);
    r.Names("utf16.ini", 4096);

    r.MakeFile("utf8bom.ini", "\xEF\xBB\xBF[M\xC3\xA9nu]\r\nname=caf\xC3\xA9\r\n");
    r.Read("utf8bom.ini", u"m\u00e9nu", u"NAME", u"", 512);
    r.Write("utf8bom.ini", u"M\u00e9nu", u"name", u"\u4e2d\u6587");
    r.Write("utf8bom.ini", u"Neu", u"Schl\u00fcssel", u"\u00fc");
    r.Read("utf8bom.ini", u"M\u00e9nu", u"name", u"", 512);

    // A folder that does not exist.
    r.Write("no such folder/x.ini", u"Main", u"Key", u"value");

    // Saved last, so that results.txt holds the lines of all the steps above; a step added after
    // this would be missing from the file.
    r.MakeFile("results.txt", r.log);
    return r.log;
}

} // namespace profile_sequence
