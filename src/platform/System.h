#pragma once
#include "common/WString.h"

#include <cstddef>
#include <cstdint>

// Process services the core needs from the operating system. Each backend
// (win32/, linux/) implements these with the system's own calls.
namespace platform {

// Single instance. Returns false when another copy already runs; that copy has
// then been asked to restore and raise its window.
bool AcquireSingleInstance(const char16_t* name);
void ReleaseSingleInstance();
// After AcquireSingleInstance found another copy: asks it to play the sound
// file at path instead of its input. False, with the reason, when it cannot
// be asked or cannot play it.
bool HandFileToRunningCopy(const char16_t* name, const char16_t* path, WString* reason);

// Process-wide set-up and tear-down around the application's run (COM, the
// timer resolution and the like).
void BeginProcess();
void EndProcess();

// The whole command line as typed, program path first.
const char16_t* GetCommandLineText();
// Full path of the executable, however long; false when it cannot be read.
bool ModuleFileName(WString* path);
// The separator between directory and file names ('\\' or '/').
char16_t PathSeparator();

void RaiseProcessPriority();
int64_t QueryCounter();
int64_t QueryCounterFrequency();
void SleepMilliseconds(unsigned ms);
uint32_t GetTickCount();

// Modal message box with the warning icon, brought to the foreground. The Linux
// backend also writes the text to standard error.
void ShowErrorBox(const char16_t* text, const char16_t* caption);

// One line on standard error (the offline renderer's messages, warnings).
// Windows writes to the inherited handle or the console of the process that
// started it, else shows the line in a message box.
void WriteErrorLine(const char16_t* text);
// A progress line on standard error, rewritten in place; nothing when standard
// error is not a terminal. Null ends the line.
void WriteProgressLine(const char16_t* text);

// A resource of the program's own module, found by id and type name.
bool FindProgramResource(unsigned id, const char16_t* type, const uint8_t** data, std::size_t* size);

// Plain files for the log file. access: 0 read, 1 write, 2 both; share: 0 read,
// 1 write, 2 both; disposition: 0 open existing, 1 truncate existing, 2 create
// new, 3 create always. Returns null on failure.
struct File;
enum class FileAccess { Read, Write, ReadWrite };
// What others may do with the file while it is open.
enum class FileShare { Read, Write, ReadWrite };
enum class FileDisposition { OpenExisting, TruncateExisting, CreateNew, CreateAlways };
File* OpenFile(const char16_t* path, FileAccess access, FileShare share, FileDisposition disposition);
void CloseFile(File* file);

// Unicode text onto the system clipboard.
bool SetClipboardText(const char16_t* text);

} // namespace platform
