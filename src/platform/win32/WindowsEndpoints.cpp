#include "platform/win32/WindowsEndpoints.h"

#include "platform/capture/EndpointCapture.h"
#include "platform/win32/DirectSoundStream.h"
#include "platform/win32/MixerSources.h"
#include "platform/win32/WasapiStream.h"
#include "platform/win32/Wide.h"

// The device property keys are defined in this one file.
#include <initguid.h>
#include <functiondiscoverykeys_devpkey.h>

namespace platform {

namespace {

// The cast relies on wchar_t being 16 bits wide, as it is on Windows. Null gives an empty string.
std::u16string Text(const wchar_t* text)
{
    return text ? std::u16string(reinterpret_cast<const char16_t*>(text)) : std::u16string();
}

// Borrows the device: the caller still has to release it. An id or name that cannot be read stays
// empty, and the entry is returned all the same.
EndpointInfo Describe(IMMDevice* device)
{
    EndpointInfo info;
    wchar_t* id = nullptr;
    if (SUCCEEDED(device->GetId(&id))) {
        // GetId allocates the string, so it is copied before CoTaskMemFree gives it back.
        info.id = Text(id);
        CoTaskMemFree(id);
    }
    IPropertyStore* store = nullptr;
    if (SUCCEEDED(device->OpenPropertyStore(STGM_READ, &store))) {
        PROPVARIANT name;
        PropVariantInit(&name);
        // pwszVal is the valid member of the union only for VT_LPWSTR; a missing property succeeds
        // with VT_EMPTY.
        if (SUCCEEDED(store->GetValue(PKEY_Device_FriendlyName, &name)) && name.vt == VT_LPWSTR)
            info.name = Text(name.pwszVal);
        // Frees the string inside the variant, so the name must have been copied by now.
        PropVariantClear(&name);
        store->Release();
    }
    return info;
}

std::u16string GuidText(const GUID& guid)
{
    // The text with its braces takes 38 characters and a terminator, 39 in all.
    wchar_t text[40] = {};
    StringFromGUID2(guid, text, 40);
    return Text(text);
}

BOOL CALLBACK OnCaptureDevice(GUID* guid, const wchar_t* description, const wchar_t*, void* list)
{
    // The entry without a GUID is the alias of the default device.
    if (guid)
        static_cast<std::vector<EndpointInfo>*>(list)->push_back({GuidText(*guid), Text(description)});
    // TRUE asks DirectSound for the next device; FALSE would end the enumeration.
    return TRUE;
}

} // namespace

WindowsEndpoints::WindowsEndpoints()
{
    CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_ALL, __uuidof(IMMDeviceEnumerator),
                     reinterpret_cast<void**>(&enumerator));
}

WindowsEndpoints::~WindowsEndpoints()
{
    if (enumerator)
        enumerator->Release();
}

bool WindowsEndpoints::SelectMixerSource(uint32_t index, OwningArray<WString>& names)
{
    return platform::SelectMixerSource(SystemMixer(), index, names);
}

std::vector<EndpointInfo> WindowsEndpoints::RenderEndpoints()
{
    std::vector<EndpointInfo> list;
    IMMDeviceCollection* devices = nullptr;
    if (!enumerator || FAILED(enumerator->EnumAudioEndpoints(eRender, DEVICE_STATE_ACTIVE, &devices)))
        return list;
    // Stays 0 if GetCount fails, which gives an empty list.
    UINT count = 0;
    devices->GetCount(&count);
    for (UINT i = 0; i < count; ++i) {
        IMMDevice* device = nullptr;
        if (SUCCEEDED(devices->Item(i, &device))) {
            list.push_back(Describe(device));
            device->Release();
        }
    }
    devices->Release();
    return list;
}

EndpointInfo WindowsEndpoints::DefaultRenderEndpoint()
{
    IMMDevice* device = nullptr;
    if (!enumerator || FAILED(enumerator->GetDefaultAudioEndpoint(eRender, eConsole, &device)))
        return {};
    EndpointInfo info = Describe(device);
    device->Release();
    return info;
}

std::vector<EndpointInfo> WindowsEndpoints::CaptureDevices()
{
    std::vector<EndpointInfo> list;
    DirectSoundCaptureEnumerateW(OnCaptureDevice, &list);
    return list;
}

// Compares ids as text, which works because both sides come from GuidText. The fixed text is
// returned when the default device cannot be resolved or is not listed.
std::u16string WindowsEndpoints::DefaultCaptureName()
{
    GUID guid;
    // Resolves the default-device alias to the GUID of the actual device, the one the enumeration
    // reports.
    if (SUCCEEDED(GetDeviceID(&DSDEVID_DefaultCapture, &guid))) {
        std::u16string id = GuidText(guid);
        for (const EndpointInfo& device : CaptureDevices())
            if (device.id == id)
                return device.name;
    }
    return u"default capture device";
}

EndpointStream* WindowsEndpoints::OpenLoopback(const std::u16string& id)
{
    IMMDevice* device = nullptr;
    if (!enumerator || FAILED(enumerator->GetDevice(W(id.c_str()), &device)))
        return nullptr;
    EndpointStream* stream = WasapiStream::Open(device, true);
    // Gives back the reference from GetDevice whether or not a stream was opened.
    device->Release();
    return stream;
}

EndpointStream* WindowsEndpoints::OpenCapture(const std::u16string& id)
{
    // An empty id passes no GUID, which is how DirectSound denotes its default device.
    if (id.empty())
        return DirectSoundStream::Open(nullptr);
    GUID guid;
    if (FAILED(CLSIDFromString(const_cast<wchar_t*>(W(id.c_str())), &guid)))
        return nullptr;
    return DirectSoundStream::Open(&guid);
}

uint32_t WindowsEndpoints::Milliseconds() { return GetTickCount(); }

// The caller owns the result, which is null when the device does not open.
CaptureDevice* CreateCaptureDevice()
{
    EndpointCapture* device = new EndpointCapture(new WindowsEndpoints());
    if (!device->Open()) {
        delete device;
        return nullptr;
    }
    return device;
}

} // namespace platform
