#pragma once

namespace platform {

// A modal box for text with columns (the usage): a fixed-width font, as large
// as the text or the screen allows, scrolling where the screen is smaller;
// Enter, Esc or OK close it.
void ShowInformationBox(const char16_t* text, const char16_t* caption);

} // namespace platform
