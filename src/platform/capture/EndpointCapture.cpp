#include "platform/capture/EndpointCapture.h"

#include "common/WString.h"
#include "platform/capture/EndpointRing.h"

#include <algorithm>

namespace platform {

namespace {

// Systems name a device after its mixer line with the card in brackets
// ("Stereo Mix (...)"); either form means the mixer lists it already.
bool MixerListsDevice(const std::vector<std::u16string>& lines, const std::u16string& device)
{
    // The line "Stereo Mix" matches the device "Stereo Mix (Card)" because the first 10 + 2
    // characters equal "Stereo Mix ("; "Stereo Mixer" does not match. A device name shorter than
    // that is compared up to its end, so it simply differs.
    for (const std::u16string& line : lines)
        if (device == line || device.compare(0, line.size() + 2, line + u" (") == 0)
            return true;
    return false;
}

// Systems enumerate devices in no fixed order; the list keeps one.
std::vector<EndpointInfo> ByName(std::vector<EndpointInfo> devices)
{
    // Stable, so devices sharing a name stay in the order the system gave them.
    std::stable_sort(devices.begin(), devices.end(),
                     [](const EndpointInfo& a, const EndpointInfo& b) { return a.name < b.name; });
    return devices;
}

// A device name without the card in brackets, lower case, without spaces
// and hyphens: "Stereo Mix (Realtek Audio)" reads "stereomix".
std::u16string Plain(const std::u16string& name)
{
    std::u16string plain;
    for (char16_t c : name.substr(0, name.find(u" (")))
        if (c != u' ' && c != u'-')
            plain += c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return plain;
}

// What sound cards call the input that records their own output, in the
// languages their drivers speak (compared as Plain gives them).
const char16_t* const MixNames[] = {
    u"stereomix",        u"whatuhear",       u"waveoutmix",     u"wavemix",        u"mixagestéréo",
    u"mezclaestéreo",    u"missaggiostereo", u"mixagemestéreo", u"misturaestéreo", u"стереомикшер",
    u"ステレオミキサー", u"立体声混音",      u"立體聲混音",     u"스테레오믹스",
};

bool IsMix(const std::u16string& name)
{
    std::u16string plain = Plain(name);
    for (const char16_t* mix : MixNames)
        if (plain == mix)
            return true;
    return false;
}

} // namespace

EndpointCapture::EndpointCapture(EndpointCalls* endpointCalls) : calls(endpointCalls) {}

EndpointCapture::~EndpointCapture()
{
    // The ring is not deleted here and must be gone before its device, since its destructor calls
    // Forget on it.
    delete first;
    delete calls;
}

bool EndpointCapture::Open()
{
    // A stream from an earlier Open that no ring has taken is closed first.
    delete first;
    first = OpenChosen();
    return first != nullptr;
}

CaptureBuffer* EndpointCapture::CreateBuffer()
{
    if (ring)
        return nullptr; // one stream per device
    // After an earlier ring is destroyed, first is empty and the choice rule opens a new stream.
    EndpointStream* stream = first ? first : OpenChosen();
    // Ownership moves to the ring; a pointer left here would be deleted a second time.
    first = nullptr;
    if (!stream)
        return nullptr;
    ring = new EndpointRing(this, stream);
    return ring;
}

bool EndpointCapture::PollSourceInUse(WString* name)
{
    // recorded can hold a name although opening failed, so it counts only while a stream really
    // exists, in the ring or still in first.
    bool recording = ring ? ring->Recording() : first != nullptr;
    std::u16string now = recording ? recorded : std::u16string();
    bool changed = !reportedOnce || now != reported;
    reportedOnce = true;
    reported = now;
    *name = now.c_str();
    return changed;
}

void EndpointCapture::Forget(EndpointRing* gone)
{
    // A ring calls this from its destructor, which lets CreateBuffer make another.
    if (ring == gone)
        ring = nullptr;
}

EndpointStream* EndpointCapture::OpenSource(const Source& source)
{
    switch (source.kind) {
    case Kind::Loopback: return calls->OpenLoopback(source.id);
    case Kind::Capture: return calls->OpenCapture(source.id);
    case Kind::Mixer: return calls->OpenCapture(u""); // the mixer's line feeds the default device
    case Kind::Default: break;
    }
    return nullptr;
}

// The output's loopback, else its monitor, else a card's mix; null when none opens.
EndpointStream* EndpointCapture::OpenWhatPlays(const EndpointInfo& output)
{
    if (!output.id.empty()) {
        if (EndpointStream* stream = calls->OpenLoopback(output.id)) {
            recorded = PlaybackPrefix + output.name;
            return stream;
        }
    }
    const std::vector<EndpointInfo> devices = ByName(calls->CaptureDevices());
    const std::u16string monitor = u"Monitor of " + output.name;
    for (bool mixes : {false, true}) {
        for (const EndpointInfo& device : devices) {
            bool records = mixes ? IsMix(device.name) : !output.name.empty() && device.name == monitor;
            if (!records)
                continue;
            if (EndpointStream* stream = calls->OpenCapture(device.id)) {
                recorded = device.name;
                return stream;
            }
        }
    }
    return nullptr;
}

EndpointStream* EndpointCapture::OpenDefault()
{
    EndpointInfo output = calls->DefaultRenderEndpoint();
    followedEndpoint = output.id;
    if (EndpointStream* stream = OpenWhatPlays(output))
        return stream;
    recorded = calls->DefaultCaptureName();
    return calls->OpenCapture(u"");
}

EndpointStream* EndpointCapture::OpenChosen()
{
    // Both are cleared before trying, so nothing from the previous stream misleads Revisit.
    fallback = false;
    followedEndpoint.clear();
    if (choice.kind != Kind::Default) {
        if (EndpointStream* stream = OpenSource(choice)) {
            recorded = choice.name;
            return stream;
        }
        // Stays set even when the default fails too, so the chosen source is still known to be
        // missing.
        fallback = true;
    }
    return OpenDefault();
}

EndpointStream* EndpointCapture::Revisit()
{
    if (fallback) {
        EndpointStream* stream = OpenSource(choice);
        if (stream) {
            fallback = false;
            followedEndpoint.clear();
            recorded = choice.name;
        }
        return stream;
    }
    if (choice.kind != Kind::Default)
        return nullptr;
    EndpointInfo output = calls->DefaultRenderEndpoint();
    if (output.id == followedEndpoint)
        return nullptr;
    // What the new output plays; where nothing records it, what is recorded stays.
    const std::u16string before = recorded;
    EndpointStream* stream = OpenWhatPlays(output);
    followedEndpoint = output.id;
    if (stream && recorded == before) {
        delete stream; // the same card's mix as before
        stream = nullptr;
    }
    return stream;
}

// Not every render endpoint gives a loopback stream (none does under Wine),
// so each is tried once by opening one.
bool EndpointCapture::GivesLoopback(const std::u16string& id)
{
    auto known = loopbackWorks.find(id);
    if (known != loopbackWorks.end())
        return known->second;
    EndpointStream* stream = calls->OpenLoopback(id);
    bool works = stream != nullptr;
    delete stream;
    loopbackWorks[id] = works;
    return works;
}

void EndpointCapture::AddSource(const Source& source, OwningArray<WString>& names)
{
    WString* name = new WString(source.name.c_str());
    // The list owns the string only if Add succeeds. On failure sources is left alone too, so both
    // lists stay in step.
    if (!names.Add(name)) {
        delete name;
        return;
    }
    sources.push_back(source);
}

bool EndpointCapture::SelectSource(uint32_t index, OwningArray<WString>& names)
{
    // The index points into the list the caller was given last time.
    bool picked = index < sources.size();
    // A copy, because sources is rebuilt below before the pick is used.
    Source pick = picked ? sources[index] : Source{Kind::Default, 0, {}, {}};
    uint32_t mixerIndex = !picked ? index : pick.kind == Kind::Mixer ? pick.mixerIndex : uint32_t(-1);

    sources.clear();
    int before = names.Count();
    bool listed = calls->SelectMixerSource(mixerIndex, names);
    std::vector<std::u16string> lines;
    for (int k = before; k < names.Count(); ++k) {
        lines.push_back(names.At<WString>(k)->Text());
        sources.push_back({Kind::Mixer, uint32_t(k - before), {}, lines.back()});
    }
    for (const EndpointInfo& output : ByName(calls->RenderEndpoints()))
        if (GivesLoopback(output.id))
            AddSource({Kind::Loopback, 0, output.id, PlaybackPrefix + output.name}, names);
    for (const EndpointInfo& input : ByName(calls->CaptureDevices()))
        if (!MixerListsDevice(lines, input.name))
            AddSource({Kind::Capture, 0, input.id, input.name}, names);

    // Without a pick the call only refreshes the list; the stream being recorded is not touched.
    if (!picked)
        return listed || !sources.empty();
    choice = pick;
    EndpointStream* stream = OpenChosen();
    // When the default had to stand in, recording goes on from it but the caller is told false.
    bool opened = stream && !fallback;
    if (ring) {
        // A null stream is passed on as well: the ring then has none and retries by itself.
        ring->Replace(stream);
    } else {
        delete first;
        first = stream;
    }
    return opened;
}

} // namespace platform
