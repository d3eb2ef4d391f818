// The same bytes as "Presets.ini" and "Config.ini": loading both never
// crashes and never changes either file.
#include "app/Application.h"
#include "audio/AudioSystem.h"
#include "graphics/Graphics.h"
#include "presets/PresetList.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// Ends in a slash, so file names are appended directly; set once, before the first input.
static std::string folder;

static void WriteFile(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        std::abort();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

static std::string ReadFile(const std::string& path)
{
    std::string bytes;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        std::abort();
    char chunk[65536];
    // Appending by count keeps NUL bytes, so the later comparison covers the whole file.
    for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, f)) > 0;)
        bytes.append(chunk, n);
    std::fclose(f);
    return bytes;
}

static void RemoveFolder()
{
    // rmdir removes only an empty folder, so both files go first.
    std::remove((folder + "Presets.ini").c_str());
    std::remove((folder + "Config.ini").c_str());
    rmdir(folder.c_str());
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/korvanta-fuzz-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    folder = std::string(pattern) + "/";
    std::atexit(RemoveFolder);
    // Widening byte by byte is enough here because the path is plain ASCII.
    Application::Instance()->exeDirectory = std::u16string(folder.begin(), folder.end()).c_str();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    WriteFile(folder + "Presets.ini", bytes);
    WriteFile(folder + "Config.ini", bytes);

    Application* app = Application::Instance();
    // The subsystems are built anew for each input and deleted below, while the application object
    // itself lives on.
    app->graphics = new Graphics();
    app->audio = new AudioSystem();
    app->CreateDrawnSubsystems();
    app->ConnectSubsystems();
    app->presetList->LoadColorPresets(PresetList::PresetsFile(app->exeDirectory.Text()).Text());
    app->LoadConfig();
    // Selects presets from index 0 until one is refused, with one fade step after each.
    for (unsigned i = 0; app->presetList->SelectColorPreset(i); ++i)
        app->presetList->UpdateColorFade();
    delete app->graphics;
    delete app->audio;
    app->DeleteDrawnSubsystems();
    app->graphics = nullptr;
    app->audio = nullptr;

    // Compared after the teardown, so a write made by a destructor would be caught too.
    if (ReadFile(folder + "Presets.ini") != bytes || ReadFile(folder + "Config.ini") != bytes)
        std::abort();
    return 0;
}
