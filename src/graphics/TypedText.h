#pragma once

// The typewriter reveal of DrawTextTyped. t counts characters: it runs from 0
// up while a text is typed and from its length n down while it is erased.

// Alpha of the bar cursor: full while typing, blinking for about half a
// second around either end (a negative sine hides it), then gone.
float TypedCursorAlpha(float t, int n, float alpha);

// How many of the n code units are shown at t: eased so that typing starts
// slowly, speeds up and slows down again. n must be above 0.
int TypedVisibleLength(float t, int n);
