// Each test process gets a cache folder of its own, empty at start and removed
// at exit, so the tests never read or write the user's cache (the linked
// shader programs the OpenGL device keeps there, the driver's own shaders).
// A program binary stored by an earlier process and loaded under
// AddressSanitizer also made the leak check's tracer crash at exit (Mesa 22.3).
#include "support/TempFolder.h"

namespace {

struct OwnCacheFolder {
    TempFolder folder;
    OwnCacheFolder()
    {
        if (!folder.path.empty())
            setenv("XDG_CACHE_HOME", folder.path.c_str(), 1);
    }
};

const OwnCacheFolder ownCacheFolder;

} // namespace
