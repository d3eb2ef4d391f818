// The Ogg Vorbis decoder of Debian's libstb-dev, compiled into the program:
// Windows has none of its own. Built without warnings (not our code).
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
