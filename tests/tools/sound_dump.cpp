// Writes a sound file as the Linux program decodes it (16-bit stereo at the
// analysis rate) into OUT.raw, for comparing another platform's decoders with it.
#include "platform/SoundFile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound_dump FILE OUT.raw\n");
        return 2;
    }
    const std::string name = argv[1];
    const std::u16string path(name.begin(), name.end()); // the tests' paths are ASCII
    WString reason;
    platform::SoundDecoder* decoder = platform::OpenSoundFile(path.c_str(), &reason);
    if (!decoder) {
        std::fprintf(stderr, "refused\n");
        return 1;
    }
    FILE* out = std::fopen(argv[2], "wb");
    static int16_t block[4096 * 2];
    int n;
    while (out && (n = decoder->Read(block, 4096)) > 0)
        std::fwrite(block, 4, size_t(n), out);
    delete decoder;
    return out && std::fclose(out) == 0 ? 0 : 1;
}
