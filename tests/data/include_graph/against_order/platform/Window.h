#pragma once
#include "platform/linux/GlDevice.h"
