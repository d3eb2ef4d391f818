#pragma once
#include "common/TypedArray.h"
#include "ui/Button.h"

// A drop-down list of texts. Pressing the control opens the list below it; the
// list and the keys change the selection and notify note::SelectionChanged.
class ComboBox : public Button {
public:
    bool Draw() override;
    bool HandleMouse(uint32_t code, const Point* point, intptr_t b) override;
    bool HandleKey(uint32_t code, uint32_t key, intptr_t b) override;
    void SetPressed(bool on) override;

    void AddItem(const char16_t* itemText);
    void RemoveItem(uint32_t index);
    // Empty text for an index past the end.
    const char16_t* GetItem(uint32_t index) const;
    uint32_t GetItemCount() const { return uint32_t(items.Count()); }
    // Ignored unless index is below the item count; sends no notification.
    void SetSelected(uint32_t index);
    uint32_t GetSelected() const { return selected; }
    void SetOpen(bool on);
    bool IsOpen() const { return open; }
    void SetHighlight(uint32_t index) { highlight = index; }
    uint32_t GetHighlight() const { return highlight; }

    Rect GetArrowRect() const;
    Rect GetTextRect() const;
    Rect GetListRect() const;
    // The row of entry i inside the open list.
    Rect GetEntryRect(uint32_t index) const;

private:
    OwningArray<WString> items;
    bool open = false;
    uint32_t selected = 0;
    uint32_t highlight = 0;
};
