/*
 * Completes the platform::File that the included header only declares.
 */
#include "app/Application.h"
#include "platform/Files.h"
#include <SDL.h>

namespace platform {
struct File {
    int fd;
};
} // namespace platform
