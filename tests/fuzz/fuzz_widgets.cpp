// Any sequence of mouse and key events fed to the colour editor, as the main
// window would feed them, with frames drawn in between: nothing crashes, the
// sliders stay within their range, the preset's channels stay within 0..1 and
// the window within its size limits.
#include "graphics/Graphics.h"
#include "presets/PresetList.h"
#include "platform/Window.h"
#include "support/CaptureCountingWindow.h"
#include "support/EditorListener.h"
#include "support/RecordingDevice.h"
#include "ui/ColorEditor.h"
#include "ui/Slider.h"
#include "ui/UserInterface.h"

#include <cstdint>
#include <cstdlib>

namespace vk = platform::vk;

static bool IgnoreClipboard(const char16_t*) { return true; }

static bool InRange(const Color& c)
{
    for (float v : {c.alpha, c.red, c.green, c.blue})
        if (!(v >= 0 && v <= 1))
            return false;
    return true;
}

static void Check(bool holds)
{
    if (!holds)
        std::abort();
}

static void CheckEditor(const PresetList* presets, UserInterface* root)
{
    Widget* window = root->GetChild(0);
    if (!window)
        return; // closed with its close button
    Point size = window->GetSize();
    Check(size.x >= 300 && size.x <= 500 && size.y == 280);
    for (int child = 3; child <= 9; child += 2)
        Check(static_cast<Slider*>(window->GetChild(child))->GetValue() <= 255);
    const ColorPreset* preset = presets->GetColorPreset(presets->currentPreset);
    for (const Color* c :
         {&preset->foreground, &preset->background, &preset->peak, &preset->text1, &preset->text2, &preset->text3})
        Check(InRange(*c));
}

// Graphics and its fonts are made once per process, since loading the fonts
// cost most of every run; each input starts from the same colours.
struct Drawing {
    DeviceLog log;
    Graphics* graphics = new Graphics();
    PresetList* presets = new PresetList(&graphics->activeColors, nullptr, nullptr);
    ColorPreset startPreset;
    ColorPreset startColors;

    Drawing()
    {
        AttachRecordingDevice(graphics, &log);
        graphics->LoadFonts();
        startPreset = *presets->GetColorPreset(0);
        startColors = graphics->activeColors;
    }

    void Restart()
    {
        presets->currentPreset = 0;
        *presets->GetColorPreset(0) = startPreset;
        graphics->activeColors = startColors;
        log.Forget();
    }
};

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const uint32_t keys[] = {vk::Tab,  vk::Space, vk::Return, vk::Left, vk::Right, vk::Up, vk::Down,
                                    vk::Home, vk::End,   vk::F8,     vk::F9,   vk::F11,   'A',    vk::Escape};
    static Drawing* drawing = new Drawing();
    drawing->Restart();
    Graphics* graphics = drawing->graphics;
    DeviceLog& log = drawing->log;
    CaptureCountingWindow mainWindow;
    UserInterface* root = new UserInterface();
    root->graphics = graphics;
    root->mainWindow = &mainWindow;
    EditorListener listener(root, graphics, drawing->presets, nullptr);
    SetColorEditorClipboard(IgnoreClipboard);
    BuildColorEditor(root, &listener);
    root->Update();

    for (size_t i = 0; i + 3 <= size; i += 3) {
        uint32_t code = data[i] % 16;
        if (code == 15) { // a frame
            root->Update();
            graphics->BeginBatch();
            root->Draw();
            graphics->EndBatch();
            log.Forget();
        } else if (code == 12 || code == 13 || code == 14) {
            uint32_t key = keys[data[i + 1] % (sizeof keys / sizeof keys[0])];
            bool consumed = root->HandleEvent(code, intptr_t(key), 0);
            // The main window's switches for keys the toolkit leaves.
            if (!consumed && code == 14 && key == vk::F8)
                root->SetShowGuides(!root->IsGuideActive());
            if (!consumed && code == 14 && key == vk::F9)
                root->SetVisible(!root->IsVisible());
            if (!consumed && code == 14 && key == vk::F11)
                root->SetEnabled(!root->IsEnabled());
        } else {
            // Two-pixel steps over the editor and a margin around it.
            Point cursor(int32_t(data[i + 1]) * 2 - 20, int32_t(data[i + 2]) * 2 - 20);
            root->HandleEvent(code, intptr_t(&cursor), 0);
        }
        CheckEditor(drawing->presets, root);
    }

    delete root;
    return 0;
}
