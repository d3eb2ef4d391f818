/*
 * Lists the recording inputs of mixer device 0 and can select one of them. SelectMixerSource opens
 * the mixer, walks its destination lines, fetches the controls of each wave-in line and gives the
 * list controls to SelectInList, which gathers item names and rewrites the selection. All winmm
 * access goes through the MixerCalls table, so the same path runs against SystemMixer or a
 * substitute. Names from several controls end up in one array, in the order the controls are
 * visited.
 */
#include "platform/win32/MixerSources.h"

#include "common/WString.h"

#include <cwchar>

namespace platform {

namespace {

// One multiplexer (or mixer list) control: its item names go into names, and
// unless index is -1 the selection is rewritten so that only index is set.
void SelectInList(const MixerCalls& calls, HMIXER mixer, const MIXERCONTROLW& control, DWORD channels, uint32_t index,
                  OwningArray<WString>& names)
{
    DWORD items = control.cMultipleItems;
    // The mixer fills one entry per item and channel, so 4 items on 2 channels need room for 8.
    auto* texts = static_cast<MIXERCONTROLDETAILS_LISTTEXTW*>(
        LocalAlloc(LPTR, items * channels * sizeof(MIXERCONTROLDETAILS_LISTTEXTW)));
    auto* values = static_cast<MIXERCONTROLDETAILS_BOOLEAN*>(
        LocalAlloc(LPTR, items * channels * sizeof(MIXERCONTROLDETAILS_BOOLEAN)));

    MIXERCONTROLDETAILS details = {};
    details.cbStruct = sizeof details;
    details.dwControlID = control.dwControlID;
    details.cChannels = channels;
    details.cMultipleItems = items;
    details.cbDetails = sizeof(MIXERCONTROLDETAILS_LISTTEXTW);
    details.paDetails = texts;
    HMIXEROBJ object = reinterpret_cast<HMIXEROBJ>(mixer);
    if (texts && values &&
        calls.getControlDetails(object, &details, MIXER_GETCONTROLDETAILSF_LISTTEXT) == MMSYSERR_NOERROR) {
        // The same request is reused for the values; only the entry size and the target array
        // change. Channel and item counts must stay as they were for the text query.
        details.cbDetails = sizeof(MIXERCONTROLDETAILS_BOOLEAN);
        details.paDetails = values;
        if (calls.getControlDetails(object, &details, MIXER_GETCONTROLDETAILSF_VALUE) == MMSYSERR_NOERROR) {
            for (DWORD k = 0; k < items; ++k) {
                // The name field need not be terminated when it is full.
                WString* name = new WString();
                name->Assign(reinterpret_cast<const char16_t*>(texts[k].szName),
                             int(wcsnlen(texts[k].szName, MIXER_LONG_NAME_CHARS)));
                // The array takes ownership only when Add succeeds, so a refused name is freed
                // here.
                if (!names.Add(name))
                    delete name;
                if (index != uint32_t(-1))
                    values[k].fValue = 0;
            }
            // When only listing, index is the largest uint32_t and fails this test, so the values
            // stay as they were read.
            if (index < items)
                values[index].fValue = 1;
            // Skipping the write keeps a listing call from touching the user's selection.
            if (index != uint32_t(-1))
                calls.setControlDetails(object, &details, MIXER_SETCONTROLDETAILSF_VALUE);
        }
    }
    // Either allocation may have failed alone, so each is freed on its own.
    if (texts)
        LocalFree(texts);
    if (values)
        LocalFree(values);
}

} // namespace

const MixerCalls& SystemMixer()
{
    static const MixerCalls calls = {mixerOpen,
                                     mixerClose,
                                     mixerGetDevCapsW,
                                     mixerGetLineInfoW,
                                     mixerGetLineControlsW,
                                     mixerGetControlDetailsW,
                                     mixerSetControlDetails};
    return calls;
}

bool SelectMixerSource(const MixerCalls& calls, uint32_t index, OwningArray<WString>& names)
{
    HMIXER mixer = nullptr;
    // The zero flags make the second argument a plain device number, the first mixer.
    if (calls.open(&mixer, 0, 0, reinterpret_cast<DWORD_PTR>(GetModuleHandleW(nullptr)), 0) != MMSYSERR_NOERROR)
        return false;
    MIXERCAPSW caps = {};
    // From here on the mixer is open, so each way out has to close it.
    if (calls.getDevCaps(reinterpret_cast<UINT_PTR>(mixer), &caps, sizeof caps) != MMSYSERR_NOERROR) {
        calls.close(mixer);
        return false;
    }
    HMIXEROBJ object = reinterpret_cast<HMIXEROBJ>(mixer);
    for (DWORD d = 0; d < caps.cDestinations; ++d) {
        MIXERLINEW line = {};
        line.cbStruct = sizeof line;
        line.dwDestination = d;
        // A line that cannot be queried or is not a wave-in destination is passed over, and the
        // others are still tried.
        if (calls.getLineInfo(object, &line, MIXER_GETLINEINFOF_DESTINATION) != MMSYSERR_NOERROR ||
            line.dwComponentType != MIXERLINE_COMPONENTTYPE_DST_WAVEIN)
            continue;
        auto* controls = static_cast<MIXERCONTROLW*>(LocalAlloc(LPTR, line.cControls * sizeof(MIXERCONTROLW)));
        if (!controls)
            continue;
        MIXERLINECONTROLSW request = {};
        request.cbStruct = sizeof request;
        request.dwLineID = line.dwLineID;
        request.cControls = line.cControls;
        // The size of one array element, which winmm needs to step through the controls it fills
        // in.
        request.cbmxctrl = sizeof(MIXERCONTROLW);
        request.pamxctrl = controls;
        if (calls.getLineControls(object, &request, MIXER_GETLINECONTROLSF_ALL) == MMSYSERR_NOERROR) {
            // The masked compare accepts more than exact multiplexers: a multiple-selection mixer
            // list has every bit of the MUX type set as well, so it passes too.
            for (DWORD i = 0; i < line.cControls; ++i)
                if ((controls[i].dwControlType & MIXERCONTROL_CONTROLTYPE_MUX) == MIXERCONTROL_CONTROLTYPE_MUX)
                    SelectInList(calls, mixer, controls[i], line.cChannels, index, names);
        }
        LocalFree(controls);
    }
    calls.close(mixer);
    // True means the mixer could be opened and queried; names may still have gained nothing if no
    // list control was found.
    return true;
}

} // namespace platform
