#pragma once
#include "common/WString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Folders and whole files for the offline renderer's outputs. A failure
// returns false and leaves the system's reason with SetLastError.
namespace platform {

enum class PathKind { Missing, Folder, Other };
// What stands at path, a symbolic link followed.
PathKind KindOfPath(const char16_t* path);

bool CreateFolder(const char16_t* path);
// An empty folder only.
bool RemoveFolder(const char16_t* path);
// The names a folder holds, "." and ".." left out.
bool ListFolder(const char16_t* path, std::vector<WString>* names);

bool RemoveFile(const char16_t* path);
// Renames from to to in one step, replacing a file there; a symbolic link
// at to is itself replaced, never followed.
bool RenameOver(const char16_t* from, const char16_t* to);
// A new file at path (or one there truncated) holding exactly the bytes.
bool WriteWholeFile(const char16_t* path, const uint8_t* data, std::size_t size);
// The file's bytes on the disk, before a rename makes them the output.
bool SyncFile(const char16_t* path);

} // namespace platform
