/*
 * Copies the media switches out of the parsed options and checks them, stopping at the first
 * unusable one. The fields are overwritten as the checks go, so after a false return they may hold
 * a mix of new values and defaults. Rate and size keep their defaults when not given, and the rate
 * is looked at only for a render.
 */
#include "app/MediaSwitches.h"

#include "common/ProgramOptions.h"

namespace {

// A whole positive number up to limit; *end is the index after its digits.
bool ReadCount(const char16_t* text, int limit, int* value, int* end)
{
    *end = 0;
    long n = 0;
    while (text[*end] >= u'0' && text[*end] <= u'9') {
        // Checking the limit after each digit keeps n small: with a limit of 8192 it never passes
        // 81929, however long the input.
        n = n * 10 + (text[*end] - u'0');
        if (n > limit)
            return false;
        ++*end;
    }
    *value = int(n);
    return *end > 0 && n > 0;
}

} // namespace

bool MediaSwitches::Read(const ProgramOptions& options, WString* reason)
{
    input = options.input.value;
    loop = options.loop;
    visualization = options.visualization.value;
    preset = options.preset.value;
    render = options.render.value;
    if (options.input.present && input.Empty()) {
        *reason = u"/input: no file named";
        return false;
    }
    if (options.render.present && render.Empty()) {
        *reason = u"/render: no output named";
        return false;
    }
    // Live, "/fps" caps the frame rate (0: no cap); a render needs a rate.
    if (options.render.present && options.fps >= 0) {
        if (options.fps < 1 || options.fps > 1000) {
            *reason = u"/fps: not a frame rate from 1 to 1000";
            return false;
        }
        fps = options.fps;
    }
    if (options.size.present) {
        const char16_t* text = options.size.value.Text();
        int end = 0, next = 0;
        // For "800x500" end is 3 and next is 3, so the terminator is expected at index 7; trailing
        // text fails.
        const bool valid = ReadCount(text, 8192, &width, &end) && (text[end] == u'x' || text[end] == u'X') &&
                           ReadCount(text + end + 1, 8192, &height, &next) && text[end + 1 + next] == 0;
        if (!valid || width < 64 || height < 64) {
            *reason = u"/size: not WIDTHxHEIGHT from 64x64 to 8192x8192";
            return false;
        }
    }
    return true;
}
