/*
 * Passes the settings calls straight to the Windows profile functions, reinterpreting the UTF-16
 * text instead of converting it.
 */
#include "platform/Profile.h"

#include "platform/win32/Wide.h"

#include <windows.h>

namespace platform {

uint32_t ProfileReadString(const char16_t* section, const char16_t* key, const char16_t* defaultValue, char16_t* buffer,
                           uint32_t size, const char16_t* path)
{
    return GetPrivateProfileStringW(W(section), W(key), defaultValue ? W(defaultValue) : nullptr, W(buffer), size,
                                    W(path));
}

uint32_t ProfileReadSectionNames(char16_t* buffer, uint32_t size, const char16_t* path)
{
    return GetPrivateProfileSectionNamesW(W(buffer), size, W(path));
}

// A null value removes the key, and a null key removes the whole section, as Windows defines it.
bool ProfileWriteString(const char16_t* section, const char16_t* key, const char16_t* value, const char16_t* path)
{
    return WritePrivateProfileStringW(W(section), W(key), W(value), W(path)) != FALSE;
}

} // namespace platform
