// Brings the X server's lock states to each level given on the command line,
// as the frame does, and prints what the server then reports: "num caps scroll".
#include "app/KeyboardLeds.h"
#include "platform/LockLamps.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    platform::LockLamps* lamps = platform::SystemLockLamps();
    if (!lamps) {
        std::puts("unavailable");
        return 1;
    }
    for (int i = 1; i < argc; ++i) {
        float level = std::strtof(argv[i], nullptr);
        UpdateLockLamps(*lamps, level);
        bool states[3];
        lamps->Read(states);
        std::printf("%.2f %d %d %d\n", level, states[0], states[1], states[2]);
    }
    return 0;
}
