// The recording-source selection against a mixer with multiplexer controls,
// which Wine's own mixer does not have. Prints one line per failed check and
// exits non-zero when any failed.
#include "common/WString.h"
#include "platform/win32/MixerSources.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// One mixer control. The entries of items and values belong together by index, and the reads and
// writes below run over the length of items, so values must be at least as long.
struct FakeControl {
    DWORD type;
    std::vector<std::wstring> items;
    std::vector<LONG> values;
    bool textsFail = false;
};

struct FakeDestination {
    DWORD componentType;
    DWORD channels;
    std::vector<FakeControl> controls;
};

// The whole state of the pretend mixer. The replacement functions are plain functions that share
// this one global, which is why a scenario has to reset it before it starts. openedId starts at 99
// so that a later 0 proves that Open was really asked for mixer 0.
struct FakeMixer {
    bool openFails = false;
    bool capsFails = false;
    std::vector<FakeDestination> destinations;
    int opens = 0, closes = 0, sets = 0;
    UINT openedId = 99;
    DWORD_PTR instance = 0;
} fake;

// An arbitrary non-null value that is never dereferenced. GetDevCaps compares against it to see
// that the caller passes on the handle it got from Open.
HMIXER const fakeHandle = reinterpret_cast<HMIXER>(0x1234);

FakeControl* FindControl(DWORD id)
{
    DWORD d = id / 100 - 1, c = id % 100;
    if (d >= fake.destinations.size() || c >= fake.destinations[d].controls.size())
        return nullptr;
    return &fake.destinations[d].controls[c];
}

MMRESULT WINAPI Open(LPHMIXER mixer, UINT id, DWORD_PTR, DWORD_PTR instance, DWORD)
{
    // Fails before counting, so opens holds successful calls and can be compared with closes.
    if (fake.openFails)
        return MMSYSERR_BADDEVICEID;
    ++fake.opens;
    fake.openedId = id;
    fake.instance = instance;
    *mixer = fakeHandle;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI Close(HMIXER)
{
    ++fake.closes;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI GetDevCaps(UINT_PTR id, LPMIXERCAPSW caps, UINT size)
{
    // Insists on the open handle in place of a device number, and on the size of the wide
    // structure.
    if (fake.capsFails || id != reinterpret_cast<UINT_PTR>(fakeHandle) || size != sizeof(MIXERCAPSW))
        return MMSYSERR_INVALHANDLE;
    caps->cDestinations = DWORD(fake.destinations.size());
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI GetLineInfo(HMIXEROBJ, LPMIXERLINEW line, DWORD flags)
{
    // Only a query by destination index is answered, and the caller must have filled in cbStruct
    // beforehand, as the real mixer API demands.
    if (flags != MIXER_GETLINEINFOF_DESTINATION || line->cbStruct != sizeof(MIXERLINEW) ||
        line->dwDestination >= fake.destinations.size())
        return MMSYSERR_INVALPARAM;
    const FakeDestination& d = fake.destinations[line->dwDestination];
    line->dwComponentType = d.componentType;
    line->cChannels = d.channels;
    line->cControls = DWORD(d.controls.size());
    line->dwLineID = 100 * (line->dwDestination + 1);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI GetLineControls(HMIXEROBJ, LPMIXERLINECONTROLSW request, DWORD flags)
{
    DWORD d = request->dwLineID / 100 - 1;
    // The caller has to ask for exactly as many controls as GetLineInfo reported. The loop below
    // fills that many entries of the caller's array.
    if (flags != MIXER_GETLINECONTROLSF_ALL || request->cbmxctrl != sizeof(MIXERCONTROLW) ||
        d >= fake.destinations.size() || request->cControls != fake.destinations[d].controls.size())
        return MMSYSERR_INVALPARAM;
    for (DWORD c = 0; c < request->cControls; ++c) {
        request->pamxctrl[c].dwControlID = request->dwLineID + c;
        request->pamxctrl[c].dwControlType = fake.destinations[d].controls[c].type;
        request->pamxctrl[c].cMultipleItems = DWORD(fake.destinations[d].controls[c].items.size());
    }
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI GetControlDetails(HMIXEROBJ, LPMIXERCONTROLDETAILS details, DWORD flags)
{
    FakeControl* control = FindControl(details->dwControlID);
    // The item count must match what GetLineControls reported, since the caller's buffer has to
    // hold one entry for each item.
    if (!control || details->cMultipleItems != control->items.size())
        return MMSYSERR_INVALPARAM;
    if (flags == MIXER_GETCONTROLDETAILSF_LISTTEXT) {
        if (control->textsFail || details->cbDetails != sizeof(MIXERCONTROLDETAILS_LISTTEXTW))
            return MMSYSERR_INVALPARAM;
        auto* texts = static_cast<MIXERCONTROLDETAILS_LISTTEXTW*>(details->paDetails);
        for (std::size_t k = 0; k < control->items.size(); ++k) {
            // Non-zero parameters, so a name read past its field shows.
            texts[k].dwParam1 = 0x00410041;
            texts[k].dwParam2 = 0x00420042;
            // copy writes no terminator. A name shorter than the field ends properly only if the
            // caller cleared its buffer, and a name of full length has no terminator inside the
            // field at all. Reading on from there runs into dwParam1 of the next entry, which was
            // made non-zero above.
            control->items[k].copy(texts[k].szName, MIXER_LONG_NAME_CHARS);
        }
        return MMSYSERR_NOERROR;
    }
    if (flags == MIXER_GETCONTROLDETAILSF_VALUE && details->cbDetails == sizeof(MIXERCONTROLDETAILS_BOOLEAN)) {
        auto* values = static_cast<MIXERCONTROLDETAILS_BOOLEAN*>(details->paDetails);
        for (std::size_t k = 0; k < control->items.size(); ++k)
            values[k].fValue = control->values[k];
        return MMSYSERR_NOERROR;
    }
    return MMSYSERR_INVALPARAM;
}

MMRESULT WINAPI SetControlDetails(HMIXEROBJ, LPMIXERCONTROLDETAILS details, DWORD flags)
{
    FakeControl* control = FindControl(details->dwControlID);
    if (!control || flags != MIXER_SETCONTROLDETAILSF_VALUE ||
        details->cbDetails != sizeof(MIXERCONTROLDETAILS_BOOLEAN))
        return MMSYSERR_INVALPARAM;
    // Counts accepted writes alone, so a test can tell that listing wrote nothing.
    ++fake.sets;
    auto* values = static_cast<MIXERCONTROLDETAILS_BOOLEAN*>(details->paDetails);
    // Stores the values just as they come, without enforcing a single selection even for a
    // multiplexer. Clearing the other items is thus left to the code under test.
    for (std::size_t k = 0; k < control->items.size(); ++k)
        control->values[k] = values[k].fValue;
    return MMSYSERR_NOERROR;
}

const platform::MixerCalls fakeCalls = {
    Open, Close, GetDevCaps, GetLineInfo, GetLineControls, GetControlDetails, SetControlDetails};

int failures = 0;

// Carries on after a failure, so that one run reports every failed check; wmain turns the count
// into the exit status.
void Check(bool ok, const char* what)
{
    if (!ok) {
        std::printf("FAIL: %s\n", what);
        ++failures;
    }
}

// A sound card: speakers (whose list control is not a recording source) and a
// wave-in destination with a volume, a multiplexer and a mixer list.
void TypicalCard()
{
    // Starting from a fresh FakeMixer also clears the failure flags, the counters and the
    // selections that an earlier scenario left behind.
    fake = FakeMixer();
    fake.destinations = {
        {MIXERLINE_COMPONENTTYPE_DST_SPEAKERS, 2, {{MIXERCONTROL_CONTROLTYPE_MUX, {L"Playback"}, {1}}}},
        {MIXERLINE_COMPONENTTYPE_DST_WAVEIN,
         2,
         {{MIXERCONTROL_CONTROLTYPE_VOLUME, {}, {}},
          {MIXERCONTROL_CONTROLTYPE_MUX, {L"Microphone", L"Line In", L"Stereo Mix"}, {1, 0, 0}},
          {MIXERCONTROL_CONTROLTYPE_MIXER, {L"CD", L"Aux"}, {1, 1}}}},
    };
}

// Runs the selection against the fake and copies the names into plain strings, because the array
// that owns them goes away on return. An index of uint32_t(-1) lists the sources without selecting
// one.
std::vector<std::u16string> Select(uint32_t index, bool* result)
{
    OwningArray<WString> names;
    *result = platform::SelectMixerSource(fakeCalls, index, names);
    std::vector<std::u16string> out;
    for (int i = 0; i < names.Count(); ++i)
        out.push_back(names.At<WString>(i)->Text());
    return out;
}

std::vector<LONG>& Values(int control) { return fake.destinations[1].controls[control].values; }

} // namespace

int wmain()
{
    bool ok = false;

    TypicalCard();
    std::vector<std::u16string> names = Select(uint32_t(-1), &ok);
    Check(ok, "listing succeeds");
    Check(names == std::vector<std::u16string>{u"Microphone", u"Line In", u"Stereo Mix", u"CD", u"Aux"},
          "both list controls of the wave-in destination are listed in order, nothing else");
    Check(fake.sets == 0 && Values(1) == std::vector<LONG>{1, 0, 0}, "listing changes no selection");
    Check(fake.openedId == 0 && fake.instance == reinterpret_cast<DWORD_PTR>(GetModuleHandleW(nullptr)),
          "mixer 0 is opened with the module handle as instance data");
    Check(fake.opens == 1 && fake.closes == 1, "the mixer is closed again");

    TypicalCard();
    names = Select(1, &ok);
    Check(ok && names.size() == 5, "selecting lists too");
    // The index counts within each control, not along the joined list of five names: 1 selects
    // Line In here and Aux in the mixer list.
    Check(Values(1) == std::vector<LONG>{0, 1, 0}, "the multiplexer selects exactly item 1");
    Check(Values(2) == std::vector<LONG>{0, 1}, "the mixer list selects exactly item 1");
    Check(fake.sets == 2, "both controls are written back");
    Check(fake.destinations[0].controls[0].values == std::vector<LONG>{1}, "the speakers stay untouched");

    TypicalCard();
    Select(2, &ok);
    Check(Values(1) == std::vector<LONG>{0, 0, 1}, "item 2 of the multiplexer");
    // The mixer list has items 0 and 1, so index 2 matches neither and both of its values are
    // written as 0.
    Check(Values(2) == std::vector<LONG>{0, 0}, "an index beyond a control's items clears it");

    TypicalCard();
    fake.openFails = true;
    names = Select(0, &ok);
    // Nothing was opened, so a call to Close would be wrong here.
    Check(!ok && names.empty() && fake.closes == 0, "a mixer that cannot be opened fails with no list");

    TypicalCard();
    fake.capsFails = true;
    names = Select(uint32_t(-1), &ok);
    // By now the mixer is open, so the failure path has to release it exactly once.
    Check(!ok && names.empty() && fake.closes == 1, "failed capabilities close the mixer and fail");

    TypicalCard();
    // Leaves the speakers as the one destination. Their multiplexer must still not be listed.
    fake.destinations.erase(fake.destinations.begin() + 1);
    names = Select(uint32_t(-1), &ok);
    Check(ok && names.empty(), "no wave-in destination: an empty list, still true");

    TypicalCard();
    // Makes just the multiplexer's names unreadable. Index 0 then has to leave its values at 1, 0,
    // 0 while the mixer list goes from 1, 1 to 1, 0.
    fake.destinations[1].controls[1].textsFail = true;
    names = Select(0, &ok);
    Check(ok && names == std::vector<std::u16string>{u"CD", u"Aux"}, "a control whose texts fail is skipped");
    Check(Values(1) == std::vector<LONG>{1, 0, 0} && Values(2) == std::vector<LONG>{1, 0},
          "the skipped control keeps its selection, the other is set");

    TypicalCard();
    // Fills the name field to its last character, leaving no room for a terminator.
    std::wstring full(MIXER_LONG_NAME_CHARS, L'x');
    fake.destinations[1].controls[2].items[0] = full;
    names = Select(uint32_t(-1), &ok);
    // The three multiplexer names come first, so entry 3 is the replaced first item of the mixer
    // list. A longer result would mean that the reader ran on into the next entry.
    Check(names.size() == 5 && names[3].size() == MIXER_LONG_NAME_CHARS, "a full name field is read to its end");

    // The success text has no conversion, in which case printf ignores the extra argument.
    std::printf(failures ? "%d check(s) failed\n" : "all mixer checks passed\n", failures);
    return failures ? 1 : 0;
}
