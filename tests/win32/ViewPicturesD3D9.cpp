// Draws the pictures of the views and transitions through Direct3D 9 in a
// hidden window and writes each read-back back buffer as NAME.ppm into the
// folder named on the command line, for the Linux side to compare with the
// reference pictures. Errors go to standard error with exit status 1.
#include "platform/RenderDevice.h"
#include "platform/Window.h"
#include "support/PixelFile.h"
#include "support/ProbeWindow.h"
#include "support/ViewPictures.h"

#include <cstdio>
#include <vector>

using probe::Fail;

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return Fail("usage: ViewPicturesD3D9 OUTPUT-FOLDER");

    platform::Window* window = probe::CreateWindowOfSize(views::width, views::height);
    if (!window)
        return 1;
    const int width = views::width, height = views::height;

    int status = 0;
    {
        views::PictureRig rig(platform::CreateRenderSystem(), window);
        if (!rig.Ready())
            return Fail("the Direct3D 9 device could not set up the program's resources");
        for (const views::Picture& picture : views::pictures) {
            const std::vector<uint32_t> pixels = views::Draw(rig, picture);
            char path[400];
            std::snprintf(path, sizeof(path), "%ls\\%s.ppm", argv[1], picture.file);
            if (pixels.empty() || !WritePixelFile(path, pixels.data(), width, height)) {
                std::fprintf(stderr, "%s: no picture\n", picture.file);
                status = 1;
            }
        }
    }
    platform::DestroyMainWindow(window);
    return status;
}
