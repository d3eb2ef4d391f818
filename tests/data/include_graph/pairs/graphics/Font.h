#pragma once

class Font {
};
