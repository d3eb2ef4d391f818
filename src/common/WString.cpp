/*
 * Implements a zero-terminated UTF-16 string on a realloc'd buffer, along with the comparison,
 * case, space and number helpers it builds on. Edits that change the length go through Resize,
 * which sets capacity, length and terminator together, so the text after an insertion point must
 * be moved after growing, and the text behind an erased part before shrinking. Number parsing
 * copies the text to a narrow buffer and leaves the rest to the C library.
 */
#include "common/WString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int StrLen16(const char16_t* s)
{
    int n = 0;
    if (s)
        while (s[n])
            ++n;
    return n;
}

// Orders by code unit value, not by language rules. Neither pointer may be null, since both are
// read at once.
int StrCmp16(const char16_t* a, const char16_t* b)
{
    for (;; ++a, ++b) {
        if (*a != *b)
            return *a < *b ? -1 : 1;
        if (!*a)
            return 0;
    }
}

char16_t ToLower16(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return char16_t(c + 32);
    // Latin-1 capitals, so names with accents compare as the Windows functions do.
    if ((c >= 0xC0 && c <= 0xDE) && c != 0xD7)
        return char16_t(c + 32);
    return c;
}

int StrCmpI16(const char16_t* a, const char16_t* b)
{
    for (;; ++a, ++b) {
        char16_t x = ToLower16(*a), y = ToLower16(*b);
        if (x != y)
            return x < y ? -1 : 1;
        if (!x)
            return 0;
    }
}

bool IsSpace16(char16_t c)
{
    return c == u' ' || (c >= 9 && c <= 13) || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A);
}

// Narrow copy of the leading ASCII part that a number can be made of.
static int NumberPrefix(const char16_t* s, char* out, int outSize)
{
    int i = 0;
    for (; s[i] && i < outSize - 1; ++i) {
        char16_t c = s[i];
        // One unit becomes one char, so an offset in the narrow copy is also the index in the
        // original text. At most 127 units are taken.
        if (c > 127)
            break;
        out[i] = char(c);
    }
    out[i] = 0;
    return i;
}

long StrToL16(const char16_t* s, int* end, int base)
{
    char narrow[128];
    NumberPrefix(s, narrow, sizeof narrow);
    char* stop = narrow;
    long value = std::strtol(narrow, &stop, base);
    if (end)
        *end = int(stop - narrow);
    return value;
}

double StrToD16(const char16_t* s, int* end)
{
    char narrow[128];
    NumberPrefix(s, narrow, sizeof narrow);
    char* stop = narrow;
    double value = std::strtod(narrow, &stop);
    if (end)
        *end = int(stop - narrow);
    return value;
}

bool ParseBool(const char16_t* text)
{
    if (!text)
        return false;
    if (StrCmpI16(text, u"true") == 0)
        return true;
    // Base 0 accepts hexadecimal and octal too, so "0x1" is true; "yes" has no digits, parses as 0
    // and is false.
    return StrToL16(text, nullptr, 0) != 0;
}

// Even an empty string gets a 16-unit buffer here. The other constructors delegate to this one, so
// Assign finds its fields initialised.
WString::WString() : buffer(nullptr), capacity(0), length(0) { Resize(0); }

WString::WString(const char16_t* text) : WString() { Assign(text); }

WString::WString(const WString& other) : WString() { Assign(other.Text(), other.length); }

WString& WString::operator=(const WString& other)
{
    if (this != &other)
        Assign(other.Text(), other.length);
    return *this;
}

WString& WString::operator=(const char16_t* text)
{
    Assign(text);
    return *this;
}

WString::~WString() { std::free(buffer); }

int WString::CapacityFor(int newLength)
{
    int n = newLength + 1;
    return n - n % 16 + 16;
}

void WString::Resize(int newLength)
{
    int needed = newLength + 1;
    // Reallocates when the terminator would not fit or 16 or more units would lie idle. With 32
    // units, length 16 needs 17 and stays; length 5 needs 6 and drops to 16.
    if (capacity != needed && (capacity < needed || capacity - needed >= 16)) {
        int newCapacity = CapacityFor(newLength);
        char16_t* grown = static_cast<char16_t*>(std::realloc(buffer, sizeof(char16_t) * newCapacity));
        if (!grown)
            std::abort(); // out of memory: nothing sensible is left to draw
        buffer = grown;
        capacity = newCapacity;
    }
    length = newLength;
    buffer[length] = 0;
}

void WString::Assign(const char16_t* text) { Assign(text, StrLen16(text)); }

void WString::Assign(const char16_t* text, int count)
{
    if (text && text >= buffer && text < buffer + capacity) {
        // Assigning a part of ourselves: move it to the front first.
        std::memmove(buffer, text, sizeof(char16_t) * count);
        Resize(count);
        return;
    }
    Resize(count);
    // Null text arrives with count 0 from the one-argument overload and simply leaves the string
    // empty.
    if (count)
        std::memcpy(buffer, text, sizeof(char16_t) * count);
}

void WString::AssignInt(int value)
{
    // The longest 32-bit value, -2147483648, takes 11 characters and a terminator.
    char narrow[16];
    int n = std::snprintf(narrow, sizeof narrow, "%d", value);
    Resize(n);
    for (int i = 0; i < n; ++i)
        buffer[i] = char16_t(narrow[i]);
}

void WString::AssignBool(bool value) { Assign(value ? u"True" : u"False"); }

void WString::Insert(int position, const char16_t* text)
{
    int n = StrLen16(text);
    if (position < 0)
        position = 0;
    if (position > length)
        position = length;
    if (!n)
        return;
    WString copy(text); // text may point into this string
    int oldLength = length;
    Resize(oldLength + n);
    std::memmove(buffer + position + n, buffer + position, sizeof(char16_t) * (oldLength - position));
    std::memcpy(buffer + position, copy.buffer, sizeof(char16_t) * n);
}

void WString::Append(const char16_t* text) { Insert(length, text); }

void WString::Append(char16_t c)
{
    // A zero character makes an empty text, so appending it changes nothing.
    char16_t one[2] = {c, 0};
    Insert(length, one);
}

void WString::Erase(int position, int count)
{
    if (position < 0 || position >= length || count <= 0)
        return;
    if (count > length - position)
        count = length - position;
    // The terminator is not moved along; Resize writes it at the new end.
    std::memmove(buffer + position, buffer + position + count, sizeof(char16_t) * (length - position - count));
    Resize(length - count);
}

void WString::Clear() { Resize(0); }

void WString::TrimStart()
{
    int i = 0;
    while (i < length && IsSpace16(buffer[i]))
        ++i;
    Erase(0, i);
}

void WString::TrimEnd()
{
    int n = length;
    while (n > 0 && IsSpace16(buffer[n - 1]))
        --n;
    Erase(n, length - n);
}

int WString::Find(const char16_t* needle, int start, int end) const
{
    int n = StrLen16(needle);
    if (end < 0 || end > length)
        end = length;
    if (start < 0)
        start = 0;
    // A match must end at or before end, not merely start before it. An empty needle matches at
    // start if that is within range.
    for (int i = start; i + n <= end; ++i)
        if (std::memcmp(buffer + i, needle, sizeof(char16_t) * n) == 0)
            return i;
    return -1;
}

int WString::Count(const char16_t* needle, int start, int end) const
{
    int n = StrLen16(needle);
    // Without this, an empty needle would match at the same position forever.
    if (!n)
        return 0;
    int count = 0;
    // The search resumes behind each match, so overlaps do not count: "aa" occurs once in "aaa".
    for (int i = Find(needle, start, end); i >= 0; i = Find(needle, i + n, end))
        ++count;
    return count;
}

void WString::ToLower(int start, int end)
{
    if (end < 0 || end > length)
        end = length;
    for (int i = start < 0 ? 0 : start; i < end; ++i)
        buffer[i] = ToLower16(buffer[i]);
}

double WString::ToDouble() const { return StrToD16(Text(), nullptr); }

// Base 0 lets the prefix choose the radix: "0x10" gives 16 and "010" gives 8.
long WString::ToInt() const { return StrToL16(Text(), nullptr, 0); }

bool WString::ToBool() const { return ParseBool(Text()); }

bool WString::Equals(const char16_t* text) const { return StrCmp16(Text(), text ? text : u"") == 0; }
