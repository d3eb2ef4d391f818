#pragma once
#include <string>

namespace platform {

// UTF-16 to UTF-8 and back; unpaired surrogates and invalid bytes become U+FFFD.
std::string ToUtf8(const char16_t* text);
std::u16string FromUtf8(const char* text);

} // namespace platform
