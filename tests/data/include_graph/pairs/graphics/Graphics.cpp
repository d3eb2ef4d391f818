#include "graphics/Graphics.h"
