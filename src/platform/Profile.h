#pragma once
#include <cstdint>

// INI profile files ("Config.ini", "Presets.ini"), read and written one key per
// call; the file is never held open. Section and key names compare without
// regard to case; blanks around names and values are ignored and one pair of
// matching quotes around a value is removed. Each backend gives the same
// results for the same file (the Windows one is the system's own). Section,
// key and path are always given; the system functions' special meanings of
// null names are not part of this interface.
namespace platform {

// Copies the key's value into buffer (size characters, terminator included),
// cut to size - 1 characters. A missing key copies defaultValue (null means
// empty) without its trailing blanks instead. Returns the characters copied,
// so a key present with an empty value returns 0.
uint32_t ProfileReadString(const char16_t* section, const char16_t* key, const char16_t* defaultValue, char16_t* buffer,
                           uint32_t size, const char16_t* path);

// Copies the section names in file order, each followed by a zero, the list
// followed by one more zero. A list that does not fit is cut to size - 2
// characters (the last name may be cut) and size - 2 is returned; otherwise the
// length of the list without its final zero.
uint32_t ProfileReadSectionNames(char16_t* buffer, uint32_t size, const char16_t* path);

// Stores value for the key, creating the file, the section or the key as
// needed; every other line of the file stays as it was. False when the file
// could not be written.
bool ProfileWriteString(const char16_t* section, const char16_t* key, const char16_t* value, const char16_t* path);

} // namespace platform
