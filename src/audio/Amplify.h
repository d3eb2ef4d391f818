#pragma once
#include <cstdint>

// Multiplies each sample by gain, truncating toward zero. Products beyond the
// 16-bit range saturate: wrapping would turn loud input into noise.
void Amplify(int16_t* samples, int count, float gain);
