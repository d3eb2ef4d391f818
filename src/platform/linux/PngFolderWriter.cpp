/*
 * Turns frames of packed pixels into numbered PNG files with a pool of encoder threads. Write
 * copies each frame into a bounded queue; an encoder takes it, stores it outside the lock and
 * hands its buffer back for reuse. One mutex guards the queue, the spare buffers and the failure
 * state; work wakes encoders and room wakes a blocked Write. The first failure stops the pool and
 * surfaces as false from Write or Finish. Frames must all be written before Finish, which drains
 * the queue and joins the threads.
 */
#include "platform/linux/PngFolderWriter.h"

#include "platform/linux/Utf.h"

#include <png.h>

#include <cerrno>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <sched.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

struct Picture {
    int index;
    std::vector<uint32_t> pixels;
};

// Counts the processors this process may run on, which can be fewer than the machine has; falls
// back to one when the call fails.
int ProcessorCount()
{
    cpu_set_t set;
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
}

// Failures come back as a false result with errno, not as text on stderr.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// Fast settings: the frames are large and many; the bytes are the same on
// every run either way.
bool EncodePng(FILE* file, const Picture& picture, int width, int height)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Allocated before setjmp, so a jump back from libpng skips no destructor and the buffer is
    // freed on return.
    std::vector<uint8_t> row(size_t(width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        const uint32_t* in = picture.pixels.data() + size_t(y) * size_t(width);
        for (int x = 0; x < width; ++x) {
            // The top byte is dropped: 0x00336699 becomes the bytes 33 66 99.
            row[size_t(3 * x)] = uint8_t(in[x] >> 16);
            row[size_t(3 * x + 1)] = uint8_t(in[x] >> 8);
            row[size_t(3 * x + 2)] = uint8_t(in[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

class PngFolderWriter : public FrameWriter {
public:
    PngFolderWriter(const std::string& folder, const FrameFormat& format) : folder(folder), format(format)
    {
        const int threads = ProcessorCount();
        for (int i = 0; i < threads; ++i)
            encoders.emplace_back([this] { Encode(); });
        // With 4 processors up to 8 frames wait while 4 more are being encoded, so at most 12
        // pixel buffers exist.
        queueLimit = size_t(threads) * 2;
    }
    ~PngFolderWriter() override { Stop(); }
    PngFolderWriter(const PngFolderWriter&) = delete;
    PngFolderWriter& operator=(const PngFolderWriter&) = delete;

    bool Write(const uint32_t* pixels) override
    {
        std::unique_lock<std::mutex> hold(mutex);
        // Blocks the caller while the queue is full, which caps memory; a failure also ends the
        // wait, since the encoders then stop emptying the queue.
        room.wait(hold, [this] { return queue.size() < queueLimit || failed; });
        if (failed)
            return false;
        // Buffers go round: fresh ones would cost a page fault per 4 KiB.
        Picture picture{nextIndex++, {}};
        if (!spare.empty()) {
            picture.pixels = std::move(spare.back());
            spare.pop_back();
        }
        // A recycled buffer already has the capacity, so this copies without allocating; the
        // caller may reuse its pixels once Write returns.
        picture.pixels.assign(pixels, pixels + size_t(format.width) * size_t(format.height));
        queue.push_back(std::move(picture));
        work.notify_one();
        return true;
    }

    bool Finish() override
    {
        Stop();
        return !failed;
    }

    WString Failure() override
    {
        std::lock_guard<std::mutex> hold(mutex);
        return WString(FromUtf8(failure.c_str()).c_str());
    }

private:
    // Lets the encoders finish what is queued, unless one failed, then joins them. A second call,
    // as from the destructor after Finish, finds no threads left.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> hold(mutex);
            closing = true;
        }
        work.notify_all();
        for (std::thread& t : encoders)
            t.join();
        encoders.clear();
    }

    void Encode()
    {
        std::unique_lock<std::mutex> hold(mutex);
        while (true) {
            work.wait(hold, [this] { return !queue.empty() || closing || failed; });
            // Closing alone does not end the loop while pictures remain; a failure does, and
            // leaves them unwritten.
            if (failed || queue.empty())
                return;
            Picture picture = std::move(queue.front());
            queue.pop_front();
            room.notify_one();
            hold.unlock();
            std::string error = Store(picture);
            hold.lock();
            spare.push_back(std::move(picture.pixels));
            // Only the first failure is kept. Both conditions are notified so that a blocked Write
            // and idle encoders see it.
            if (!error.empty() && !failed) {
                failed = true;
                failure = error;
                room.notify_all();
                work.notify_all();
            }
        }
    }

    // Empty on success, otherwise what went wrong with which file.
    std::string Store(const Picture& picture)
    {
        char name[32];
        // Picture 7 becomes 000007.png, by way of .000007.png.part.
        std::snprintf(name, sizeof name, "%06d.png", picture.index);
        const std::string final = folder + "/" + name;
        const std::string temporary = folder + "/." + name + ".part";
        FILE* file = std::fopen(temporary.c_str(), "wb");
        if (!file)
            return final + ": " + std::strerror(errno);
        bool encoded = EncodePng(file, picture, format.width, format.height);
        int error = errno;
        encoded = std::fflush(file) == 0 && encoded && !std::ferror(file);
        if (!encoded)
            error = errno;
        if (std::fclose(file) != 0 && encoded) {
            encoded = false;
            error = errno;
        }
        if (!encoded || std::rename(temporary.c_str(), final.c_str()) != 0) {
            if (encoded)
                error = errno;
            // The cause is already saved in error, as remove may change errno. A zero error is
            // reported as EIO.
            std::remove(temporary.c_str());
            return final + ": " + std::strerror(error ? error : EIO);
        }
        return std::string();
    }

    std::string folder;
    FrameFormat format;
    std::vector<std::thread> encoders;
    std::mutex mutex;
    std::condition_variable work, room;
    std::deque<Picture> queue;
    std::vector<std::vector<uint32_t>> spare;
    size_t queueLimit = 1;
    int nextIndex = 0;
    bool closing = false, failed = false;
    std::string failure;
};

} // namespace

// Returns null with the reason filled in when the folder cannot be used; otherwise the caller owns
// the writer, whose threads are already running.
FrameWriter* CreatePngFolderWriter(const char* folder, const FrameFormat& format, WString* reason)
{
    std::string path(folder);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    // Only the last folder of the path is created. An existing name passes here, whatever it is,
    // and is checked by stat next.
    if (mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
        *reason = FromUtf8(("cannot create the folder: " + std::string(std::strerror(errno))).c_str()).c_str();
        return nullptr;
    }
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        *reason = u"not a folder";
        return nullptr;
    }
    if (access(path.c_str(), W_OK) != 0) {
        *reason = u"the folder is not writable";
        return nullptr;
    }
    return new PngFolderWriter(path, format);
}

} // namespace platform
