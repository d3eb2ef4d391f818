// Loads the colour presets of the given file with the system's profile
// functions and prints how many there are and their names, one a line. Stack
// memory is dirtied first, as the program's own start-up leaves it, so a
// buffer the loader forgets to fill shows up.
#include "graphics/Graphics.h"
#include "presets/PresetList.h"

#include <cstdio>
#include <cstring>

namespace {

__attribute__((noinline)) void DirtyTheStack()
{
    volatile char garbage[64 * 1024];
    for (std::size_t i = 0; i < sizeof garbage; ++i)
        garbage[i] = char('A' + i % 26);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fputs("usage: PresetsProbe <Presets.ini>\n", stderr);
        return 2;
    }
    DirtyTheStack();
    Graphics graphics;
    PresetList presets(&graphics.activeColors, nullptr, nullptr);
    presets.LoadColorPresets(reinterpret_cast<const char16_t*>(argv[1]));
    std::printf("presets: %d\n", presets.colorPresets.Count());
    for (int i = 0; i < presets.colorPresets.Count(); ++i) {
        for (const char16_t* p = presets.GetColorPreset(unsigned(i))->name.Text(); *p; ++p)
            std::putchar(*p >= 32 && *p < 127 ? char(*p) : '?');
        std::putchar('\n');
    }
    return 0;
}
