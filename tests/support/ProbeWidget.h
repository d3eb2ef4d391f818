#pragma once
// A widget that writes every call it receives into a shared log, as
// "name.event(code)", "name.mouse(code)" or "name.key(code)", and consumes what
// it is told to.
#include "ui/Widget.h"

#include <string>
#include <vector>

class ProbeWidget : public Widget {
public:
    ProbeWidget(const char* probeName, std::vector<std::string>* sharedLog) : name(probeName), log(sharedLog) {}
    ~ProbeWidget() override
    {
        if (destroyed)
            ++*destroyed;
    }

    bool HandleEvent(uint32_t code, intptr_t, intptr_t) override
    {
        Write("event", code);
        return consumeEvent == int(code);
    }
    bool HandleMouse(uint32_t code, const Point*, intptr_t) override
    {
        Write("mouse", code);
        return consumeMouse == int(code);
    }
    bool HandleKey(uint32_t code, uint32_t, intptr_t) override
    {
        Write("key", code);
        return consumeKey == int(code);
    }

    std::string name;
    std::vector<std::string>* log;
    int consumeEvent = -1, consumeMouse = -1, consumeKey = -1;
    int* destroyed = nullptr;

private:
    void Write(const char* what, uint32_t code)
    {
        if (log)
            log->push_back(name + "." + what + "(" + std::to_string(code) + ")");
    }
};
