#pragma once
#include "platform/AudioCapture.h"
#include "platform/capture/EndpointCalls.h"

class WString;

#include <map>
#include <string>
#include <vector>

namespace platform {

class EndpointRing;

// Capture on an endpoint system. The source list is the mixer's entries, then
// one "playback: " entry per render endpoint with a loopback stream, then the
// capture devices the mixer does not list (each group by name). With no source
// chosen what the default render endpoint plays is recorded: its loopback, or
// where that does not open a capture device that records it (the sound
// server's "Monitor of <output>", a card's "Stereo Mix"), and only then the
// default capture device; a change of the default render endpoint is
// followed. A chosen source that does not open is replaced by that default
// until it opens again.
class EndpointCapture : public CaptureDevice {
public:
    static constexpr const char16_t* PlaybackPrefix = u"playback: ";

    explicit EndpointCapture(EndpointCalls* calls); // takes ownership
    ~EndpointCapture() override;

    // Opens the first stream; false when there is nothing to record from.
    bool Open();

    CaptureBuffer* CreateBuffer() override;
    bool SelectSource(uint32_t index, OwningArray<WString>& names) override;

    // The source recorded, empty while none is; true when that changed since
    // the last call (the first call reports the source recorded from the start).
    bool PollSourceInUse(WString* name) override;

    // The stream the choice rule gives now: the chosen source if it opens,
    // else the default. Null when nothing opens.
    EndpointStream* OpenChosen();
    // A better stream than the one recorded, asked for now and then: the
    // chosen source once it is back, or the new default render endpoint's
    // loopback once the default moved. Null while there is none.
    EndpointStream* Revisit();

    EndpointCalls& Calls() { return *calls; }
    void Forget(EndpointRing* gone);

private:
    enum class Kind { Default, Mixer, Loopback, Capture };
    struct Source {
        Kind kind;
        uint32_t mixerIndex;
        std::u16string id;
        std::u16string name;
    };

    EndpointStream* OpenSource(const Source& source);
    bool GivesLoopback(const std::u16string& id);
    EndpointStream* OpenDefault();
    EndpointStream* OpenWhatPlays(const EndpointInfo& output);
    void AddSource(const Source& source, OwningArray<WString>& names);

    EndpointCalls* calls;
    EndpointRing* ring = nullptr;
    EndpointStream* first = nullptr; // opened by Open, until CreateBuffer takes it
    std::vector<Source> sources;     // the last list, index for index
    Source choice = {Kind::Default, 0, {}, {}};
    std::u16string recorded;
    std::u16string followedEndpoint; // the default render endpoint when the default was opened
    bool fallback = false;           // the chosen source did not open: the default is recorded
    std::u16string reported;
    bool reportedOnce = false;
    std::map<std::u16string, bool> loopbackWorks; // by endpoint id, tried once each
};

} // namespace platform
