#pragma once
#include <cstddef>
#include <cstdint>

// Where a channel of a sound file is meant to be heard, as far as a stereo
// mix cares: each side, both sides (centre) or nowhere (LFE).
enum class Speaker : uint8_t { Left, Right, Centre, Lfe, LeftSurround, RightSurround };

// Files with more channels are refused.
constexpr int MaxDownmixChannels = 64;

// The speakers of a file's channels from a WAVE_FORMAT_EXTENSIBLE channel mask
// (channels in the order of its bits); 0 means the usual layout for that many
// channels. Channels beyond the mask count as centre.
void SpeakersFromMask(uint32_t mask, int channels, Speaker* speakers);

// The channel order of Ogg Vorbis.
void VorbisSpeakers(int channels, Speaker* speakers);

// frames of channels interleaved float samples to 16-bit stereo: left and
// right as they are, centre and surrounds at -3 dB, the LFE left out; a single
// channel goes to both sides at full level.
void DownmixToStereo16(const float* samples, const Speaker* speakers, int channels, size_t frames, int16_t* out);
