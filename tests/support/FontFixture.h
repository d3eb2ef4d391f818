#pragma once
// A fresh Graphics on a recording device (support/GraphicsFixture.h), and the
// bytes of the program's own font resources.
#include "graphics/BitmapFont.h"
#include "platform/System.h"
#include "support/GraphicsFixture.h"

#include <cstdint>
#include <vector>

class FontFixture : public GraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        Attach();
        batchTextures = log.liveTextures;
    }

    static std::vector<uint8_t> ResourceBytes(unsigned id)
    {
        const uint8_t* data = nullptr;
        std::size_t size = 0;
        if (!platform::FindProgramResource(id, u"RT_FONT", &data, &size))
            return {};
        return std::vector<uint8_t>(data, data + size);
    }

    int batchTextures = 0; // the batch's own (the line texture)
};
