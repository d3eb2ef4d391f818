#pragma once
// The application with a fresh Graphics on a recording device, and the bytes
// of the program's own font resources.
#include "graphics/BitmapFont.h"
#include "platform/System.h"
#include "support/AppFixture.h"
#include "support/RecordingDevice.h"

#include <cstdint>
#include <vector>

class FontFixture : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        AttachRecordingDevice(graphics, &log);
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

    DeviceLog log;
    int batchTextures = 0; // the batch's own (the line texture)
};
