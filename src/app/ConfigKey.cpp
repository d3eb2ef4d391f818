/*
 * Reads and writes single INI keys as text through the platform's profile functions. The number
 * and boolean forms convert to text and go through ReadString or WriteString, so value ends up
 * holding that text.
 */
#include "app/Config.h"

#include "platform/Profile.h"

#include <climits>

const WString& ConfigKey::ReadString(const char16_t* defaultValue)
{
    char16_t buffer[512];
    if (platform::ProfileReadString(section->name.Text(), name.Text(), defaultValue, buffer, 512,
                                    section->config->path.Text()) != 0)
        value = buffer;
    return value;
}

// The default takes the same route as a stored number: 5 becomes the text "5" and is parsed back.
// Base 0 lets a prefix choose the base, so 0x10 reads as 16.
int ConfigKey::ReadInt(int defaultValue)
{
    WString text;
    text.AssignInt(defaultValue);
    ReadString(text.Text());
    // Out-of-range numbers stop at the int limits, as a 32-bit wcstol does.
    long n = StrToL16(value.Text(), nullptr, 0);
    return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : int(n);
}

bool ConfigKey::ReadBool(bool defaultValue)
{
    ReadString(defaultValue ? u"True" : u"False");
    return ParseBool(value.Text());
}

bool ConfigKey::WriteString(const char16_t* text)
{
    value = text;
    return platform::ProfileWriteString(section->name.Text(), name.Text(), value.Text(), section->config->path.Text());
}

bool ConfigKey::WriteInt(int n)
{
    WString text;
    text.AssignInt(n);
    return WriteString(text.Text());
}

bool ConfigKey::WriteBool(bool b)
{
    WString text;
    text.AssignBool(b);
    return WriteString(text.Text());
}
