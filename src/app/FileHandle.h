/*
 * Owns one platform file pointer through Open, Close and the destructor, so that no path leaves
 * the file open.
 */
#pragma once
#include "platform/System.h"

// One open file, closed on destruction.
class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle() { Close(); }
    // Two copies would each close the same file.
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool Open(const char16_t* path, platform::FileAccess access, platform::FileShare share,
              platform::FileDisposition disposition);
    void Close();
    bool IsOpen() const { return file != nullptr; }

private:
    platform::File* file = nullptr;
};
