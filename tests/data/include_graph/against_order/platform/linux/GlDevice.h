#pragma once
#include "common/Color.h"
