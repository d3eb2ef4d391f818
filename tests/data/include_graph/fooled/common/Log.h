#pragma once
#include <cstdio>
#include <pulse/pulseaudio.h>
