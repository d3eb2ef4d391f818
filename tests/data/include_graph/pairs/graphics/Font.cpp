#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include <vector>
#include "common/Version.h"
