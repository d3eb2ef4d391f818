/*
 * Declares platform::File without members, so includers can pass only pointers or references.
 */
#pragma once

namespace platform {
struct File;
}
