#pragma once

namespace platform {
struct File;
}

// One open file, closed on destruction.
class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool Open(const char16_t* path, int access, int share, int disposition);
    void Close();
    bool IsOpen() const { return file != nullptr; }

private:
    platform::File* file = nullptr;
};
