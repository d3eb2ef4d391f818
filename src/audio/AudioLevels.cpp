/*
 * Maps the user's three-step settings to the numbers the analysis runs on, and announces each
 * change through messageSink. No level is stored: the getters find it again by looking up the
 * current value in the same table the setter used. A setting that is already in force is left
 * alone and posts nothing.
 */
#include "audio/AudioSystem.h"

namespace {

struct LevelChoice {
    float value;
    const char16_t* message;
};

// The literals are split after \x02 because a hex escape takes in every hex digit that follows,
// and the f and a of "fast" are such digits.
const LevelChoice eqFalloffChoices[3] = {
    {0.2f, u"eq falloff: \x02"
           u"slow\x01"},
    {0.5f, u"eq falloff: \x02"
           u"normal\x01"},
    {0.8f, u"eq falloff: \x02"
           u"fast\x01"},
};
const LevelChoice peakFalloffChoices[3] = {
    {0.2f, u"peak falloff: \x02"
           u"slow\x01"},
    {0.5f, u"peak falloff: \x02"
           u"normal\x01"},
    {0.8f, u"peak falloff: \x02"
           u"fast\x01"},
};
const LevelChoice peakDelayChoices[3] = {
    {2.0f, u"peak delay: \x02"
           u"low\x01"},
    {6.0f, u"peak delay: \x02"
           u"normal\x01"},
    {10.0f, u"peak delay: \x02"
            u"high\x01"},
};

// Level -1, 0 or 1 picks entry 0, 1 or 2. The value is set even when there is no sink.
void SetLevel(MessageSink* sink, float& member, const LevelChoice* choices, int level)
{
    const LevelChoice& choice = choices[level < 0 ? 0 : level == 0 ? 1 : 2];
    if (member == choice.value)
        return;
    member = choice.value;
    if (sink)
        sink->AddMessage(choice.message);
}

// Exact comparison works because the setters copy values straight from the table. A value that is
// not in it reads as level 0.
int GetLevel(float member, const LevelChoice* choices)
{
    for (int i = 0; i < 3; ++i)
        if (member == choices[i].value)
            return i - 1;
    return 0;
}

} // namespace

void AudioSystem::SetEqFalloff(int level) { SetLevel(messageSink, eqFalloff, eqFalloffChoices, level); }
void AudioSystem::SetPeakFalloff(int level) { SetLevel(messageSink, peakFalloff, peakFalloffChoices, level); }
void AudioSystem::SetPeakDelay(int level) { SetLevel(messageSink, peakDelay, peakDelayChoices, level); }
int AudioSystem::GetEqFalloffLevel() const { return GetLevel(eqFalloff, eqFalloffChoices); }
int AudioSystem::GetPeakFalloffLevel() const { return GetLevel(peakFalloff, peakFalloffChoices); }
int AudioSystem::GetPeakDelayLevel() const { return GetLevel(peakDelay, peakDelayChoices); }

void AudioSystem::SetAutoGain(bool on)
{
    if (autoGainOn == on)
        return;
    autoGainOn = on;
    // Each switch starts again from 0 dB, a factor of 1, rather than from a gain fitted to earlier
    // sound.
    autoGain.Reset();
    if (messageSink)
        messageSink->AddMessage(on ? u"auto gain: \x02on\x01" : u"auto gain: \x02off\x01");
}
