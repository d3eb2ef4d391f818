#pragma once
#include "common/WString.h"
#include "ui/Widget.h"

// Static text at the widget's top-left corner; takes part in focus moves but
// handles no input.
class Label : public Widget {
public:
    bool Draw() override;

    void SetText(const char16_t* newText) { text = newText; }
    const char16_t* GetText() const { return text.Text(); }

private:
    WString text;
};
