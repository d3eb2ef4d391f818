/*
 * Defines Font in full, though empty, so includers can create one.
 */
#pragma once

class Font {};
