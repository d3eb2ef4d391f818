// Videos through the ffmpeg program: raw frames on a pipe, the sound file's
// audio muxed in, the frames counted back from the finished file by ffprobe.
#include "platform/FrameOutput.h"

#include "platform/linux/Utf.h"
#include "platform/linux/Yuv420.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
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
    const size_t n = std::strlen(tail);
    return text.size() >= n && text.compare(text.size() - n, n, tail) == 0;
}

// Encoders every Debian ffmpeg has, at fast settings: a visualizer's pictures
// are flat and sharp, and a render should not take longer than the song.
std::vector<std::string> Codecs(const std::string& video)
{
    if (EndsWith(video, ".webm"))
        return {"-c:v",     "libvpx-vp9", "-b:v", "0",       "-crf", "32",   "-deadline",
                "realtime", "-cpu-used",  "8",    "-row-mt", "1",    "-c:a", "libopus"};
    std::vector<std::string> codecs = {"-c:v", "libx264", "-preset", "superfast", "-crf", "20"};
    if (EndsWith(video, ".mkv")) {
        codecs.insert(codecs.end(), {"-c:a", "flac"});
    } else {
        codecs.insert(codecs.end(), {"-c:a", "aac", "-movflags", "+faststart"});
    }
    return codecs;
}

std::string Lower(std::string text)
{
    for (char& c : text)
        c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// Starts program with args, standard input from in (or /dev/null), standard
// output to out and standard error to errors (or /dev/null), in a process
// group of its own so a terminal's Ctrl+C reaches this program only.
pid_t Spawn(std::vector<std::string> args, int in, int out, int errors)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (in >= 0)
        posix_spawn_file_actions_adddup2(&actions, in, 0);
    if (out >= 0)
        posix_spawn_file_actions_adddup2(&actions, out, 1);
    if (errors >= 0)
        posix_spawn_file_actions_adddup2(&actions, errors, 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t none, defaults;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigemptyset(&defaults);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    errno = spawned;
    return spawned == 0 ? child : -1;
}

int Wait(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

bool Succeeded(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

class FfmpegEncoder : public VideoEncoder {
public:
    FfmpegEncoder(const std::string& video, const FrameFormat& format) : video(video), format(format) {}
    ~FfmpegEncoder() override
    {
        if (child > 0) {
            kill(child, SIGKILL);
            Close();
        }
        if (messages >= 0)
            close(messages);
    }
    FfmpegEncoder(const FfmpegEncoder&) = delete;
    FfmpegEncoder& operator=(const FfmpegEncoder&) = delete;

    bool Start(const std::string& sound, WString* reason)
    {
        // -n: the file is new; nothing already there is written through.
        std::vector<std::string> args = {
            "ffmpeg",       "-nostdin",
            "-hide_banner", "-loglevel",
            "error",        "-n",
            "-f",           "rawvideo",
            "-pix_fmt",     "yuv420p",
            "-video_size",  std::to_string(format.width) + "x" + std::to_string(format.height),
            "-framerate",   std::to_string(format.fps),
            "-i",           "pipe:0",
            "-i",           sound,
            "-map",         "0:v:0",
            "-map",         "1:a:0"};
        for (const std::string& codec : Codecs(Lower(video)))
            args.push_back(codec);
        // Tagged as the matrix the frames were converted with, so players do not guess.
        for (const char* tag : {"-colorspace", "smpte170m", "-color_primaries", "smpte170m", "-color_trc", "smpte170m",
                                "-color_range", "tv"})
            args.push_back(tag);
        args.push_back(video);

        int input[2], errors[2];
        if (pipe2(input, O_CLOEXEC) != 0)
            return Fail(reason, "cannot start ffmpeg");
        if (pipe2(errors, O_CLOEXEC) != 0) {
            close(input[0]);
            close(input[1]);
            return Fail(reason, "cannot start ffmpeg");
        }
        child = Spawn(args, input[0], -1, errors[1]);
        const int error = errno;
        close(input[0]);
        close(errors[1]);
        frames = input[1];
        messages = errors[0];
        // A whole frame or more in the pipe: fewer wake-ups on both sides.
        fcntl(frames, F_SETPIPE_SZ, 1 << 20);
        fcntl(messages, F_SETFL, O_NONBLOCK);
        if (child < 0) {
            child = 0;
            return Fail(reason, error == ENOENT ? "the ffmpeg program is not installed (needed for video output)"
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
        ToYuv420(pixels, format.width, format.height, &yuv);
        const uint8_t* bytes = yuv.data();
        size_t left = yuv.size();
        while (left > 0) {
            const ssize_t n = write(frames, bytes, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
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
        status = Close();
        failed = failed || !Succeeded(status);
        return !failed;
    }

    void Abort() override
    {
        if (child > 0)
            kill(child, SIGKILL);
    }

    int64_t FramesInFile() override
    {
        // Counting packets reads the container only, without decoding.
        int output[2];
        if (pipe2(output, O_CLOEXEC) != 0)
            return -1;
        const pid_t probe = Spawn({"ffprobe", "-v", "error", "-count_packets", "-select_streams", "v:0",
                                   "-show_entries", "stream=nb_read_packets", "-of", "csv=p=0", video},
                                  -1, output[1], -1);
        close(output[1]);
        std::string text;
        char buffer[256];
        ssize_t n;
        while ((n = read(output[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
            if (n > 0)
                text.append(buffer, size_t(n));
        close(output[0]);
        if (probe < 0 || !Succeeded(Wait(probe)) || text.empty() || text[0] < '0' || text[0] > '9')
            return -1;
        return std::strtoll(text.c_str(), nullptr, 10);
    }

    WString Failure() override
    {
        std::string text = WIFSIGNALED(status) ? "ffmpeg was stopped by signal " + std::to_string(WTERMSIG(status))
                                               : std::string("ffmpeg failed");
        char buffer[4096];
        const ssize_t n = messages >= 0 ? read(messages, buffer, sizeof buffer - 1) : -1;
        if (n > 0) {
            buffer[n] = 0;
            // The reason, without the name of the call inside ffmpeg it came from.
            std::string first(buffer, std::strcspn(buffer, "\r\n"));
            const size_t colon = first.rfind(": ");
            if (colon != std::string::npos && colon + 2 < first.size())
                first.erase(0, colon + 2);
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
        if (frames >= 0)
            close(frames);
        frames = -1;
        const int status = child > 0 ? Wait(child) : 0;
        child = 0;
        return status;
    }

    std::string video;
    FrameFormat format;
    pid_t child = 0;
    int frames = -1, messages = -1;
    int status = 0; // ffmpeg's wait status
    std::vector<uint8_t> yuv;
    bool failed = false;
};

} // namespace

VideoEncoder* StartVideoEncoder(const char16_t* file, const FrameFormat& format, WString* reason)
{
    FfmpegEncoder* encoder = new FfmpegEncoder(ToUtf8(file), format);
    if (!encoder->Start(ToUtf8(format.soundPath), reason)) {
        delete encoder;
        return nullptr;
    }
    return encoder;
}

} // namespace platform
