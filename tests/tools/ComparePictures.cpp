// Compares a picture another device drew (P6 frames) with its reference from
// the software device. Exit status 0 when they agree within rounding; the
// worst pixel is printed.
#include "support/PictureAgreement.h"
#include "support/PixelFile.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: compare_pictures FRAME.ppm REFERENCE.ppm\n");
        return 2;
    }
    std::vector<uint32_t> frame, reference;
    int width = 0, height = 0, referenceWidth = 0, referenceHeight = 0;
    const bool frameRead = ReadPixelFile(argv[1], &frame, &width, &height);
    if (!frameRead || !ReadPixelFile(argv[2], &reference, &referenceWidth, &referenceHeight)) {
        std::fprintf(stderr, "%s: not a P6 frame\n", argv[frameRead ? 2 : 1]);
        return 2;
    }
    if (width != referenceWidth || height != referenceHeight) {
        std::fprintf(stderr, "%s is %dx%d, the reference %dx%d\n", argv[1], width, height, referenceWidth,
                     referenceHeight);
        return 1;
    }
    const PictureAgreement agreement = ComparePictures(reference, frame, width);
    std::printf("%s\n", agreement.Describe().c_str());
    return agreement.Holds() ? 0 : 1;
}
