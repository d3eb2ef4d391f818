#pragma once
#include "graphics/Texture.h"
