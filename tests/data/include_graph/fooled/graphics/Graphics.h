/*
 * Defines Graphics as an empty class, complete wherever this is included.
 */
#pragma once

class Graphics {};
