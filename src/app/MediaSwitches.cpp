#include "app/MediaSwitches.h"

#include "app/CommandLine.h"

namespace {

// A whole positive number up to limit, nothing else.
bool ReadCount(const char16_t* text, int limit, int* value, int* end)
{
    *end = 0;
    long n = 0;
    while (text[*end] >= u'0' && text[*end] <= u'9') {
        n = n * 10 + (text[*end] - u'0');
        if (n > limit)
            return false;
        ++*end;
    }
    *value = int(n);
    return *end > 0 && n > 0;
}

} // namespace

bool MediaSwitches::Read(const CommandLine& commandLine, WString* reason)
{
    const WString none;
    input = commandLine.GetString(u"/input", none);
    loop = commandLine.GetBool(u"/loop", false);
    visualization = commandLine.GetString(u"/visualization", none);
    preset = commandLine.GetString(u"/preset", none);
    render = commandLine.GetString(u"/render", none);
    int end = 0;
    if (commandLine.HasSwitch(u"/fps")) {
        const char16_t* text = commandLine.GetString(u"/fps", none).Text();
        if (!ReadCount(text, 1000, &fps, &end) || text[end] != 0) {
            *reason = u"/fps: not a frame rate from 1 to 1000";
            return false;
        }
    }
    if (commandLine.HasSwitch(u"/size")) {
        const char16_t* text = commandLine.GetString(u"/size", none).Text();
        int next = 0;
        const bool valid = ReadCount(text, 8192, &width, &end) && (text[end] == u'x' || text[end] == u'X') &&
                           ReadCount(text + end + 1, 8192, &height, &next) && text[end + 1 + next] == 0;
        if (!valid || width < 64 || height < 64) {
            *reason = u"/size: not WIDTHxHEIGHT from 64x64 to 8192x8192";
            return false;
        }
    }
    if (commandLine.HasSwitch(u"/input") && input.Empty()) {
        *reason = u"/input: no file named";
        return false;
    }
    if (commandLine.HasSwitch(u"/render") && render.Empty()) {
        *reason = u"/render: no output named";
        return false;
    }
    return true;
}
