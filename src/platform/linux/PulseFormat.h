#pragma once
#include "platform/AudioCapture.h"

#include <pulse/pulseaudio.h>

#include <cstdint>

namespace platform {

// The program's sound on the server, for recording and playing alike: the
// capture ring's 16-bit stereo at its rate.
inline pa_sample_spec PulseSampleSpec()
{
    pa_sample_spec spec;
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = CaptureFramesPerSecond;
    spec.channels = CaptureChannels;
    return spec;
}

// Stream buffer attributes with every field left to the server.
inline pa_buffer_attr ServerBufferAttributes()
{
    pa_buffer_attr attributes;
    attributes.maxlength = uint32_t(-1);
    attributes.tlength = uint32_t(-1);
    attributes.prebuf = uint32_t(-1);
    attributes.minreq = uint32_t(-1);
    attributes.fragsize = uint32_t(-1);
    return attributes;
}

} // namespace platform
