// Runs the profile sequence with the system's profile functions; the end-to-end
// test compares what it leaves in the folder with what our own implementation
// leaves.
#include "support/ProfileSequence.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("usage: ProfileProbe <folder>\n", stderr);
        return 2;
    }
    profile_sequence::RunSequence(argv[1]);
    return 0;
}
