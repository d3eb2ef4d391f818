/*
 * Opens and closes one platform file, with a null pointer standing for none, also after a failed
 * open.
 */
#include "app/FileHandle.h"

#include "platform/System.h"

bool FileHandle::Open(const char16_t* path, platform::FileAccess access, platform::FileShare share,
                      platform::FileDisposition disposition)
{
    // The earlier file is given up even if the new open fails.
    Close();
    file = platform::OpenFile(path, access, share, disposition);
    return file != nullptr;
}

void FileHandle::Close()
{
    if (file)
        platform::CloseFile(file);
    // Makes a second Close, such as the destructor's, do nothing.
    file = nullptr;
}
