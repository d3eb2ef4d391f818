// Runs the profile sequence with the system's profile functions; the end-to-end
// test compares what it leaves in the folder with what our own implementation
// leaves.
#include "support/ProfileSequence.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fputs("usage: ProfileProbe <folder>\n", stderr);
        return 2;
    }
    std::string folder;
    for (const wchar_t* p = argv[1]; *p; ++p)
        folder += *p < 128 ? char(*p) : '?';
    profile_sequence::RunSequence(folder);
    return 0;
}
