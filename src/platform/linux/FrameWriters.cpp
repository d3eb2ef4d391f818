/*
 * Picks the writer by the ending of the output path: .mp4, .webm and .mkv go to ffmpeg, anything
 * else to the PNG folder writer. Case matters, so clip.MP4 is not taken as a video.
 */
#include "platform/FrameOutput.h"

#include "platform/linux/FfmpegWriter.h"
#include "platform/linux/PngFolderWriter.h"
#include "platform/linux/Utf.h"

#include <cstring>
#include <string>

namespace platform {

FrameWriter* CreateFrameWriter(const char16_t* output, const FrameFormat& format, WString* reason)
{
    const std::string path = ToUtf8(output);
    for (const char* tail : {".mp4", ".webm", ".mkv"}) {
        const size_t n = std::strlen(tail);
        // A path that is nothing but the ending, such as .mp4, does not count as a video.
        if (path.size() > n && path.compare(path.size() - n, n, tail) == 0) {
            if (!format.soundPath) {
                *reason = u"a video reads its sound from /input a second time, which a pipe cannot give; "
                          u"render a pipe to a folder of PNGs";
                return nullptr;
            }
            return CreateFfmpegWriter(path.c_str(), format, reason);
        }
    }
    return CreatePngFolderWriter(path.c_str(), format, reason);
}

} // namespace platform
