/*
 * Joins paths and extracts file names, accepting a forward slash as well as the platform's
 * separator.
 */
#include "platform/PathName.h"

#include "platform/System.h"

WString JoinPath(const char16_t* folder, const char16_t* name)
{
    WString path(folder);
    char16_t separator = platform::PathSeparator();
    // An empty folder gets no separator, so the name stays relative.
    if (!path.Empty() && path[path.Length() - 1] != separator && path[path.Length() - 1] != u'/')
        path.Append(separator);
    path.Append(name);
    return path;
}

WString DisplayFileName(const char16_t* path)
{
    WString cut;
    cut.Assign(path, StrLen16(path) < 259 ? StrLen16(path) : 259);
    char16_t separator = platform::PathSeparator();
    int start = cut.Length();
    // Without a separator the whole cut path remains; a trailing one leaves an empty name.
    while (start > 0 && cut[start - 1] != separator && cut[start - 1] != u'/')
        --start;
    cut.Erase(0, start);
    return cut;
}
