#include "platform/Console.h"

#include "platform/linux/Utf.h"

#include <cstdio>

namespace platform {

void WriteConsoleText(const char16_t* text, bool toStandardError)
{
    std::FILE* stream = toStandardError ? stderr : stdout;
    std::fputs(ToUtf8(text).c_str(), stream);
    std::fflush(stream);
}

void PresentInformation(const char16_t* text, const char16_t*, bool)
{
    WriteConsoleText(text, false);
}

} // namespace platform
