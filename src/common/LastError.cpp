#include "common/LastError.h"

// Each thread its own: the offline renderer's writers fail on threads of their own.
static WString& Store()
{
    static thread_local WString text;
    return text;
}

void SetLastErrorArgs(const char16_t* format, const FormatArg* args, int count)
{
    static thread_local char16_t buffer[8096];
    FormatWide(buffer, 8096, format, args, std::size_t(count));
    Store() = buffer;
}

const WString& LastError() { return Store(); }

void ClearLastError() { Store().Clear(); }
