// The rules every frame output keeps, on every platform; the platform gives
// the file calls, the threads and the video encoder.
#include "platform/FrameOutput.h"

#include "common/LastError.h"
#include "platform/FileSystem.h"
#include "platform/FrameQueue.h"
#include "platform/PathName.h"
#include "platform/PngEncoder.h"
#include "platform/StopRequests.h"
#include "platform/System.h"

#include <atomic>
#include <vector>

namespace platform {

namespace {

bool IsSeparator(char16_t c) { return c == u'/' || c == PathSeparator(); }

// The index after the last separator.
int NameStart(const WString& path)
{
    int start = path.Length();
    while (start > 0 && !IsSeparator(path[start - 1]))
        --start;
    return start;
}

// The name's extension, dot included, lower case; empty when there is none.
WString Extension(const WString& path)
{
    const int start = NameStart(path);
    int dot = path.Length();
    while (dot > start && path[dot - 1] != u'.')
        --dot;
    WString extension;
    if (dot - 1 > start)
        extension.Assign(path.Text() + dot - 1);
    extension.ToLower();
    return extension;
}

// "000012.png", or with partial ".000012.png.part": six digits or more.
bool IsFrameName(const char16_t* name, bool partial)
{
    if (partial && *name++ != u'.')
        return false;
    int digits = 0;
    while (name[digits] >= u'0' && name[digits] <= u'9')
        ++digits;
    return digits >= 6 && StrCmp16(name + digits, partial ? u".png.part" : u".png") == 0;
}

WString FrameName(int64_t index, bool partial)
{
    char16_t name[40];
    FormatTo(name, 40, partial ? u".%06d.png.part" : u"%06d.png", static_cast<long long>(index));
    return WString(name);
}

WString WithReason(const char16_t* what, const char16_t* reason)
{
    WString text(what);
    text.Append(u": ");
    text.Append(reason);
    return text;
}

// The first failure of any thread; read once the threads have stopped.
class FirstFailure {
public:
    void Set(const WString& text)
    {
        if (!claimed.exchange(true))
            failure = text;
    }
    bool Any() const { return claimed.load(); }
    const WString& Text() const { return failure; }

private:
    std::atomic<bool> claimed{false};
    WString failure;
};

// Frames handed to a queue whose store does the writing; counts what it took.
class QueuedFrameWriter : public FrameWriter {
public:
    bool Write(const uint32_t* pixels) override
    {
        if (!queue->Push(pixels))
            return false;
        ++pushed;
        return true;
    }

protected:
    FrameQueue* queue = nullptr;
    int64_t pushed = 0;
    bool finished = false;
};

// Numbered PNG files, each written whole under a temporary name and renamed.
class PngFolderWriter : public QueuedFrameWriter {
public:
    PngFolderWriter(const WString& folder, const FrameFormat& format, bool created)
        : folder(folder), format(format), created(created)
    {
        queue = CreateFrameQueue(size_t(format.width) * size_t(format.height), 0, Store, this);
    }
    ~PngFolderWriter() override
    {
        delete queue;
        if (!finished)
            Discard();
    }
    PngFolderWriter(const PngFolderWriter&) = delete;
    PngFolderWriter& operator=(const PngFolderWriter&) = delete;

    bool Finish() override
    {
        finished = queue->Drain() && !failure.Any();
        if (!finished)
            Discard();
        return finished;
    }

    WString Failure() override { return failure.Text(); }

private:
    static bool Store(void* context, int64_t index, const uint32_t* pixels)
    {
        auto* self = static_cast<PngFolderWriter*>(context);
        thread_local std::vector<uint8_t> png;
        const WString name = FrameName(index, false);
        const WString final = JoinPath(self->folder.Text(), name.Text());
        const WString part = JoinPath(self->folder.Text(), FrameName(index, true).Text());
        if (!EncodePng(pixels, self->format.width, self->format.height, &png)) {
            self->failure.Set(WithReason(name.Text(), u"cannot compress the picture"));
            return false;
        }
        if (!WriteWholeFile(part.Text(), png.data(), png.size()) || !RenameOver(part.Text(), final.Text())) {
            self->failure.Set(WithReason(name.Text(), LastError().Text()));
            RemoveFile(part.Text());
            return false;
        }
        return true;
    }

    // What this render wrote goes again, and the folder when it made it.
    void Discard()
    {
        for (int64_t i = 0; i < pushed; ++i) {
            RemoveFile(JoinPath(folder.Text(), FrameName(i, false).Text()).Text());
            RemoveFile(JoinPath(folder.Text(), FrameName(i, true).Text()).Text());
        }
        if (created)
            RemoveFolder(folder.Text());
    }

    WString folder;
    FrameFormat format;
    bool created;
    FirstFailure failure;
};

// A folder for a render: made when missing; one holding files only with
// overwrite, which removes its frames first.
FrameWriter* OpenPngFolder(const WString& folder, const FrameFormat& format, WString* reason)
{
    const PathKind kind = KindOfPath(folder.Text());
    if (kind == PathKind::Other) {
        *reason = u"not a folder";
        return nullptr;
    }
    if (kind == PathKind::Missing) {
        if (!CreateFolder(folder.Text())) {
            *reason = WithReason(u"cannot create the folder", LastError().Text());
            return nullptr;
        }
        return new PngFolderWriter(folder, format, true);
    }
    std::vector<WString> names;
    if (!ListFolder(folder.Text(), &names)) {
        *reason = WithReason(u"cannot read the folder", LastError().Text());
        return nullptr;
    }
    if (!names.empty() && !format.overwrite) {
        *reason = u"the folder holds files; name a new or empty folder, or add /overwrite=1 to replace its frames";
        return nullptr;
    }
    for (const WString& name : names) {
        if (IsFrameName(name.Text(), false) || IsFrameName(name.Text(), true)) {
            if (!RemoveFile(JoinPath(folder.Text(), name.Text()).Text())) {
                *reason = WithReason(name.Text(),
                                     WithReason(u"cannot remove the old frame", LastError().Text()).Text());
                return nullptr;
            }
        }
    }
    return new PngFolderWriter(folder, format, false);
}

// A video encoded under a hidden name beside the output, renamed over it
// once the file holds every frame.
class VideoFileWriter : public QueuedFrameWriter {
public:
    VideoFileWriter(const WString& output, const WString& partial, VideoEncoder* encoder, const FrameFormat& format)
        : output(output), partial(partial), encoder(encoder)
    {
        // One worker: the encoder takes the frames in order.
        queue = CreateFrameQueue(size_t(format.width) * size_t(format.height), 1, Store, this);
    }
    ~VideoFileWriter() override
    {
        if (!finished)
            encoder->Abort();
        delete queue;
        delete encoder;
        if (!finished)
            RemoveFile(partial.Text());
    }
    VideoFileWriter(const VideoFileWriter&) = delete;
    VideoFileWriter& operator=(const VideoFileWriter&) = delete;

    bool Finish() override
    {
        int exitCode = 0;
        // The encoder is waited for even after a failed write: its end is the reason.
        const bool drained = queue->Drain();
        bool stored = encoder->Finish() && drained;
        if (!stored) {
            failure = encoder->Failure();
        } else if (const int64_t frames = encoder->FramesInFile(); frames < 0) {
            failure = u"cannot read the frames back from the encoded video";
            stored = false;
        } else if (frames != pushed) {
            char16_t text[160];
            FormatTo(text, 160, u"the encoded video holds %d of %d frames", static_cast<long long>(frames),
                     static_cast<long long>(pushed));
            failure = text;
            stored = false;
        } else if (StopRequested(&exitCode)) {
            failure = u"stopped";
            stored = false;
        } else if (!SyncFile(partial.Text()) || !RenameOver(partial.Text(), output.Text())) {
            failure = WithReason(u"cannot store the video", LastError().Text());
            stored = false;
        }
        if (!stored)
            RemoveFile(partial.Text());
        finished = true;
        return stored;
    }

    WString Failure() override { return failure; }

private:
    static bool Store(void* context, int64_t, const uint32_t* pixels)
    {
        return static_cast<VideoFileWriter*>(context)->encoder->Write(pixels);
    }

    WString output, partial;
    VideoEncoder* encoder;
    WString failure;
};

FrameWriter* OpenVideo(const WString& output, const FrameFormat& format, WString* reason)
{
    // ".name.partial.mp4" beside the output: the same file system, so the
    // rename is one step, and the extension still names the container.
    const int start = NameStart(output);
    const WString extension = Extension(output);
    WString partial;
    partial.Assign(output.Text(), start);
    partial.Append(u".");
    partial.Append(output.Text() + start);
    partial.Erase(partial.Length() - extension.Length(), extension.Length());
    partial.Append(u".partial");
    partial.Append(extension.Text());
    // A file or link left there by a render that was killed is not ours to write through.
    if (KindOfPath(partial.Text()) != PathKind::Missing && !RemoveFile(partial.Text())) {
        *reason = WithReason(partial.Text(), LastError().Text());
        return nullptr;
    }
    VideoEncoder* encoder = StartVideoEncoder(partial.Text(), format, reason);
    return encoder ? new VideoFileWriter(output, partial, encoder, format) : nullptr;
}

} // namespace

OutputKind KindOfOutput(const char16_t* output)
{
    const WString path(output);
    if (path.Empty() || IsSeparator(path[path.Length() - 1]) || KindOfPath(output) == PathKind::Folder)
        return OutputKind::Folder;
    const WString extension = Extension(path);
    if (extension.Empty())
        return OutputKind::Folder;
    for (const char16_t* video : {u".mp4", u".webm", u".mkv"})
        if (extension.Equals(video))
            return OutputKind::Video;
    return OutputKind::Unsupported;
}

FrameWriter* CreateFrameWriter(const char16_t* output, const FrameFormat& format, WString* reason)
{
    WString path(output);
    while (path.Length() > 1 && IsSeparator(path[path.Length() - 1]))
        path.Erase(path.Length() - 1, 1);
    switch (KindOfOutput(output)) {
    case OutputKind::Folder: return OpenPngFolder(path, format, reason);
    case OutputKind::Video: return OpenVideo(path, format, reason);
    default: break;
    }
    *reason = WithReason(u"not an output this program writes",
                         u"name a folder for PNG frames, or a video ending in .mp4, .webm or .mkv");
    return nullptr;
}

} // namespace platform
