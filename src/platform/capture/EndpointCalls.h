#pragma once
#include "common/TypedArray.h"
#include "common/WString.h"
#include "platform/capture/StreamFormat.h"

#include <cstdint>
#include <string>
#include <vector>

// The system calls behind capture on an endpoint system (render endpoints
// with a loopback stream, capture devices, a recording mixer) in neutral
// types. The Windows backend makes the real calls; tests put a fake here.
namespace platform {

struct EndpointInfo {
    std::u16string id;   // what the system opens it by
    std::u16string name; // what the user sees
};

enum class PacketStatus {
    Packet, // data and frames hold the next packet
    Empty,  // nothing waiting just now
    Lost,   // the device went away: the stream is of no further use
};

// An open stream, read packet by packet without waiting.
class EndpointStream {
public:
    virtual ~EndpointStream() = default;
    virtual StreamFormat Format() const = 0;
    virtual bool Start() = 0;
    // The next packet; data is null when the packet is silence. Both stay
    // valid until the next call.
    virtual PacketStatus Next(const void** data, uint32_t* frames) = 0;
};

class EndpointCalls {
public:
    virtual ~EndpointCalls() = default;
    // The recording mixer's source names appended to names; unless index is
    // uint32_t(-1) that source becomes the default capture device's input.
    virtual bool SelectMixerSource(uint32_t index, OwningArray<WString>& names) = 0;
    // Active render endpoints.
    virtual std::vector<EndpointInfo> RenderEndpoints() = 0;
    // The default render endpoint; an empty id when there is none.
    virtual EndpointInfo DefaultRenderEndpoint() = 0;
    // Capture devices other than the default-device alias.
    virtual std::vector<EndpointInfo> CaptureDevices() = 0;
    // The name of what the default capture device records.
    virtual std::u16string DefaultCaptureName() = 0;
    // Null when the stream cannot be opened.
    virtual EndpointStream* OpenLoopback(const std::u16string& id) = 0;
    // An empty id opens the default capture device.
    virtual EndpointStream* OpenCapture(const std::u16string& id) = 0;
    // A millisecond clock for silence and retries.
    virtual uint32_t Milliseconds() = 0;
};

} // namespace platform
