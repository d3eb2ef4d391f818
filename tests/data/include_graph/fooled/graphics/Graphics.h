#pragma once

class Graphics {
};
