#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include <vector>
#include "generated/Resources.h"
