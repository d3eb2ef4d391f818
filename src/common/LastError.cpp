/*
 * Keeps one process-wide failure text, built on first use; a new failure replaces it, cut to 8095
 * characters.
 */
#include "common/LastError.h"

static WString& Store()
{
    static WString text;
    return text;
}

void SetLastErrorArgs(const char16_t* format, const FormatArg* args, int count)
{
    static char16_t buffer[8096];
    FormatWide(buffer, 8096, format, args, std::size_t(count));
    Store() = buffer;
}

const WString& LastError() { return Store(); }

void ClearLastError() { Store().Clear(); }
