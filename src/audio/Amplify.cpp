/*
 * Scales 16-bit samples in place, clamping what does not fit.
 */
#include "audio/Amplify.h"

void Amplify(int16_t* samples, int count, float gain)
{
    for (int i = 0; i < count; ++i) {
        float product = float(samples[i]) * gain;
        // The cast drops the fraction, so -32768.5 still becomes -32768, but a product of 32768
        // has no 16-bit value.
        if (product > -32769.0f && product < 32768.0f)
            samples[i] = int16_t(product);
        else if (product > 0)
            samples[i] = 32767;
        else if (product < 0)
            samples[i] = -32768;
        else
            samples[i] = 0; // not a number
    }
}
