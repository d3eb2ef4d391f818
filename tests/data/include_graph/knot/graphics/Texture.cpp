#include "graphics/Texture.h"
#include "graphics/Graphics.h"
