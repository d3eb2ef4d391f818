// Prints the wide formatter's output for a fixed table, one line a case, so the
// end-to-end test can compare the Windows build (16-bit wchar_t, mingw's
// printf) with the Linux one.
#include "common/Format.h"
#include "common/WString.h"

#include <cstdio>

int wmain()
{
    static const char16_t* const formats[] = {
        u"%d|%f|%s", u"[%5d]", u"[%-5d]",      u"[%05d]", u"%d %06.2f",   u"%d %g",
        u"%d %.2g",  u"%d %e", u"%d %f [%6s]", u"100%%",  u"%d %f %s %d",
    };
    for (const char16_t* format : formats) {
        char16_t out[128];
        FormatTo(out, 128, format, 42, 3.14159, u"name");
        for (const char16_t* p = out; *p; ++p)
            std::putchar(*p < 128 ? char(*p) : '?');
        std::putchar('\n');
    }
    WString number(u"0x1F");
    std::printf("%ld %d\n", number.ToInt(), int(ParseBool(u"TRUE")));
    return 0;
}
