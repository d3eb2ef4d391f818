#pragma once
#include "common/WString.h"
#include "platform/capture/EndpointCalls.h"

#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

// An endpoint system made by hand: render endpoints, capture devices and a
// mixer, streams fed packet by packet and a clock moved by the test. Devices
// can refuse to open or be lost while a stream reads from them.
class FakeEndpoints : public platform::EndpointCalls {
public:
    class Stream : public platform::EndpointStream {
    public:
        Stream(FakeEndpoints* system, std::u16string key, platform::StreamFormat format)
            : system(system), key(std::move(key)), format(format)
        {
        }
        ~Stream() override
        {
            for (auto it = system->streams.begin(); it != system->streams.end(); ++it)
                if (*it == this) {
                    system->streams.erase(it);
                    break;
                }
        }
        platform::StreamFormat Format() const override { return format; }
        bool Start() override { return started = true; }
        platform::PacketStatus Next(const void** data, uint32_t* frames) override
        {
            if (system->lost.count(key))
                return platform::PacketStatus::Lost;
            if (packets.empty())
                return platform::PacketStatus::Empty;
            current = std::move(packets.front());
            packets.pop_front();
            *frames = current.frames;
            *data = current.silent ? nullptr : current.bytes.data();
            return platform::PacketStatus::Packet;
        }
        uint32_t BytesPerFrame() const { return platform::BytesPerSample(format.sampleType) * format.channels; }

        // Queues frames as one packet.
        void Push(const void* bytes, uint32_t count)
        {
            const unsigned char* in = static_cast<const unsigned char*>(bytes);
            packets.push_back({std::vector<unsigned char>(in, in + count * BytesPerFrame()), count, false});
        }
        void Push(const std::vector<int16_t>& frames)
        {
            Push(frames.data(), uint32_t(frames.size() * 2 / BytesPerFrame()));
        }
        // A packet the system marks as silence: frames without data.
        void PushSilence(uint32_t count) { packets.push_back({{}, count, true}); }

        struct Packet {
            std::vector<unsigned char> bytes;
            uint32_t frames;
            bool silent;
        };

        FakeEndpoints* system;
        std::u16string key;
        platform::StreamFormat format;
        bool started = false;
        std::deque<Packet> packets;
        Packet current;
    };

    bool SelectMixerSource(uint32_t index, OwningArray<WString>& names) override
    {
        for (const std::u16string& line : mixer)
            names.Add(new WString(line.c_str()));
        mixerSelections.push_back(index);
        return hasMixer;
    }
    std::vector<platform::EndpointInfo> RenderEndpoints() override { return renders; }
    platform::EndpointInfo DefaultRenderEndpoint() override { return defaultRender; }
    std::vector<platform::EndpointInfo> CaptureDevices() override { return captures; }
    std::u16string DefaultCaptureName() override { return defaultCaptureName; }
    platform::EndpointStream* OpenLoopback(const std::u16string& id) override { return Open(u"loopback " + id); }
    platform::EndpointStream* OpenCapture(const std::u16string& id) override { return Open(u"capture " + id); }
    uint32_t Milliseconds() override { return clock; }

    // Opens what "loopback ID" or "capture ID" names (empty ID: the default
    // capture device) when it is in openable and not lost.
    platform::EndpointStream* Open(const std::u16string& key)
    {
        opens.push_back(key);
        if (!openable.count(key) || lost.count(key))
            return nullptr;
        auto format = formats.find(key);
        streams.push_back(new Stream(this, key, format != formats.end() ? format->second : Plain()));
        return streams.back();
    }

    static platform::StreamFormat Plain() { return {44100, 2, 0, platform::SampleType::Int16}; }

    bool hasMixer = true;
    std::vector<std::u16string> mixer;
    std::vector<uint32_t> mixerSelections;
    std::vector<platform::EndpointInfo> renders;
    platform::EndpointInfo defaultRender;
    std::vector<platform::EndpointInfo> captures;
    std::u16string defaultCaptureName = u"Microphone";
    std::set<std::u16string> openable;
    std::set<std::u16string> lost;
    std::map<std::u16string, platform::StreamFormat> formats;
    std::vector<std::u16string> opens; // every open tried, in order
    std::vector<Stream*> streams;      // open, oldest first

    // The newest stream still open.
    Stream* Live() const { return streams.empty() ? nullptr : streams.back(); }
    uint32_t clock = 1000;
};
