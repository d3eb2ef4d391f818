/*
 * Encodes video by running the ffmpeg program as a child process and piping raw frames into its
 * standard input. The factory builds a writer and starts the child; a failed start gives null and
 * a reason. After that Write sends one frame per call, and Finish closes the pipe, which tells
 * ffmpeg that the stream has ended, then checks the exit status. The child's error output goes
 * into a second pipe, from which Failure takes its message.
 */
#include "platform/linux/FfmpegWriter.h"

#include "platform/linux/Utf.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace platform {

namespace {

bool EndsWith(const std::string& text, const char* tail)
{
    // The size test comes first because the subtraction would wrap for a text shorter than the
    // tail.
    const size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// Encoders every Debian ffmpeg has; the container follows the file name.
std::vector<std::string> Codecs(const std::string& video)
{
    if (EndsWith(video, ".webm"))
        return {"-c:v", "libvpx-vp9", "-b:v", "0", "-crf", "32", "-row-mt", "1", "-c:a", "libopus"};
    if (EndsWith(video, ".mkv"))
        return {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "flac"};
    return {"-c:v", "libx264", "-pix_fmt", "yuv420p", "-c:a", "aac", "-movflags", "+faststart"};
}

class FfmpegWriter : public FrameWriter {
public:
    FfmpegWriter(const std::string& video, const FrameFormat& format) : video(video), format(format) {}
    ~FfmpegWriter() override
    {
        // The child is above zero only between a successful Start and Close. After Finish it is 0,
        // so a finished video is kept.
        if (child > 0) {
            Close();
            std::remove(video.c_str()); // not finished: no partial video
        }
        if (messages >= 0)
            close(messages);
    }
    FfmpegWriter(const FfmpegWriter&) = delete;
    FfmpegWriter& operator=(const FfmpegWriter&) = delete;

    bool Start(const std::string& sound, WString* reason)
    {
        // Input 0 is the pipe and input 1 the sound file, as the two maps at the end refer to
        // them. Raw video has no header, so pixel format, size and rate must stand before the
        // pipe's -i.
        std::vector<std::string> args = {
            "ffmpeg",       "-nostdin",
            "-hide_banner", "-loglevel",
            "error",        "-y",
            "-f",           "rawvideo",
            "-pix_fmt",     "bgra",
            "-video_size",  std::to_string(format.width) + "x" + std::to_string(format.height),
            "-framerate",   std::to_string(format.fps),
            "-i",           "pipe:0",
            "-i",           sound,
            "-map",         "0:v:0",
            "-map",         "1:a:0"};
        for (const std::string& codec : Codecs(video))
            args.push_back(codec);
        // The output name goes last, since ffmpeg applies options to the file that follows them.
        args.push_back(video);
        // The pointers lead into the strings of args, so args must not change from here until the
        // spawn.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);

        int input[2], errors[2];
        // Close-on-exec keeps the parent's ends out of the child: with its own copy of the write
        // end, ffmpeg would never see the end of its input. The dup2 copies on 0 and 2 do not
        // inherit the flag.
        if (pipe2(input, O_CLOEXEC) != 0)
            return Fail(reason, "cannot start ffmpeg");
        if (pipe2(errors, O_CLOEXEC) != 0) {
            close(input[0]);
            close(input[1]);
            return Fail(reason, "cannot start ffmpeg");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
        const int spawned = posix_spawnp(&child, "ffmpeg", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent drops the child's ends. While it held the read end, writing to a dead ffmpeg
        // would block on a full pipe instead of failing.
        close(input[0]);
        close(errors[1]);
        frames = input[1];
        messages = errors[0];
        // Failure must not hang when ffmpeg is still running and has written nothing.
        fcntl(messages, F_SETFL, O_NONBLOCK);
        // The error number is the return value here, not errno. The child is set to 0 so that the
        // destructor neither waits for it nor removes the video.
        if (spawned != 0) {
            child = 0;
            close(frames);
            frames = -1;
            return Fail(reason, spawned == ENOENT ? "the ffmpeg program is not installed (needed for video output)"
                                                  : "cannot start ffmpeg");
        }
        // A stopped encoder shows as a failed write, not as a signal.
        std::signal(SIGPIPE, SIG_IGN);
        return true;
    }

    bool Write(const uint32_t* pixels) override
    {
        if (failed)
            return false;
        const char* bytes = reinterpret_cast<const char*>(pixels);
        // Four bytes per pixel: 1280 x 720 makes 3,686,400 bytes. A pipe may take only part of
        // that per call, hence the loop.
        size_t left = size_t(format.width) * size_t(format.height) * 4;
        while (left > 0) {
            const ssize_t n = write(frames, bytes, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // The flag stays set: later calls return at once, and Finish fails whatever the
                // exit status.
                failed = true;
                return false;
            }
            bytes += n;
            left -= size_t(n);
        }
        return true;
    }

    bool Finish() override
    {
        // Close runs even after a failed write, so the child is always waited for.
        const int status = Close();
        if (failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            failed = true;
            std::remove(video.c_str());
            return false;
        }
        return true;
    }

    WString Failure() override
    {
        std::string text = video + ": ffmpeg failed";
        char buffer[4096];
        const ssize_t n = messages >= 0 ? read(messages, buffer, sizeof buffer - 1) : -1;
        if (n > 0) {
            buffer[n] = 0;
            std::string first(buffer, std::strcspn(buffer, "\r\n"));
            if (!first.empty())
                text += ": " + first;
        }
        return WString(FromUtf8(text.c_str()).c_str());
    }

private:
    static bool Fail(WString* reason, const char* text)
    {
        *reason = FromUtf8(text).c_str();
        return false;
    }

    // Ends the frame stream and waits for ffmpeg; its wait status.
    int Close()
    {
        // Closing the pipe must come before the wait, as ffmpeg reads until its input ends. A
        // second call finds nothing open and returns 0.
        if (frames >= 0)
            close(frames);
        frames = -1;
        int status = 0;
        if (child > 0)
            while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
        child = 0;
        return status;
    }

    std::string video;
    FrameFormat format;
    pid_t child = 0;
    int frames = -1, messages = -1;
    bool failed = false;
};

} // namespace

FrameWriter* CreateFfmpegWriter(const char* video, const FrameFormat& format, WString* reason)
{
    FfmpegWriter* writer = new FfmpegWriter(video, format);
    if (!writer->Start(ToUtf8(format.soundPath), reason)) {
        delete writer;
        return nullptr;
    }
    return writer;
}

} // namespace platform
