#pragma once
#include <cstddef>

namespace platform {

// One file of the resource script, compiled into the program on platforms
// without native resources. The table ends with an entry whose type is null.
struct EmbeddedResource {
    unsigned id;
    const char16_t* type;
    const unsigned char* data;
    std::size_t size;
};

extern const EmbeddedResource embeddedResources[];

} // namespace platform
