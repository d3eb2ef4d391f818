/*
 * Prints text to standard output as UTF-8 and ignores the second argument.
 */
#include "platform/Console.h"

#include "platform/linux/Utf.h"

#include <cstdio>

namespace platform {

void PresentInformation(const char16_t* text, const char16_t*)
{
    std::fputs(ToUtf8(text).c_str(), stdout);
    std::fflush(stdout);
}

} // namespace platform
