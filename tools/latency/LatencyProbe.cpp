// Audio-to-photon latency of a window: plays noise bursts into a PulseAudio
// sink and times, for each, the moment the first noise sample reaches the
// sink against the first poll of the window (XShmGetImage) that differs from
// the picture taken just before the burst.
//
// usage: latency_probe WINDOW_ID SINK [BURSTS] [FRAME_TRACE] [TOP BOTTOM]
//   FRAME_TRACE: the file the program writes with KORVANTA_FRAME_TRACE set
//   (one line per frame: when it read the audio, when its present returned);
//   with it each burst is split into its parts. "-" for none.
//   TOP, BOTTOM: rows of the window left out at its top and bottom (40 40),
//   where a status line or a clock would change by itself.
// stdout: one line per burst, then the medians: "median_ms=.. min_ms=..
// max_ms=.. n=..", the parts, and the cost of one poll of the window.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int rate = 44100;
constexpr int chunkFrames = 220; // 5 ms
constexpr double chunkSeconds = double(chunkFrames) / rate;

double Now()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

pa_simple* OpenStream(pa_stream_direction_t direction, const char* device, const char* name, double milliseconds)
{
    const pa_sample_spec spec{PA_SAMPLE_S16LE, rate, 2};
    const uint32_t bytes = uint32_t(pa_usec_to_bytes(pa_usec_t(milliseconds * 1000), &spec));
    pa_buffer_attr attributes;
    attributes.maxlength = uint32_t(-1);
    attributes.tlength = direction == PA_STREAM_PLAYBACK ? bytes : uint32_t(-1);
    attributes.prebuf = uint32_t(-1);
    attributes.minreq = uint32_t(-1);
    attributes.fragsize = direction == PA_STREAM_RECORD ? bytes : uint32_t(-1);
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "latency_probe", direction, device, name, &spec, nullptr, &attributes,
                                      &error);
    if (!stream)
        std::fprintf(stderr, "cannot open %s on %s: %s\n", name, device, pa_strerror(error));
    return stream;
}

// Keeps the sink fed with silence, or noise while noise is set; notes when
// the first noise sample of each burst is played.
class Player {
public:
    explicit Player(pa_simple* stream) : stream(stream) {}
    void Run()
    {
        std::mt19937 random(1);
        std::uniform_int_distribution<int> sample(-16000, 16000);
        std::vector<int16_t> chunk(chunkFrames * 2);
        bool wasNoise = false;
        while (!quit) {
            const bool loud = noise;
            for (int16_t& s : chunk)
                s = loud ? int16_t(sample(random)) : 0;
            int error = 0;
            if (pa_simple_write(stream, chunk.data(), chunk.size() * sizeof(int16_t), &error) < 0) {
                std::fprintf(stderr, "write: %s\n", pa_strerror(error));
                failed = true;
                return;
            }
            if (loud && !wasNoise) {
                // What was just written ends latency from now; its first
                // sample plays one chunk earlier.
                const pa_usec_t latency = pa_simple_get_latency(stream, &error);
                onset = Now() + double(latency) * 1e-6 - chunkSeconds;
            }
            wasNoise = loud;
        }
    }
    pa_simple* stream;
    std::atomic<bool> noise{false}, quit{false}, failed{false};
    std::atomic<double> onset{0};
};

// Records the sink's monitor as the program does and notes when the first
// sound of a burst reaches a client.
class Listener {
public:
    explicit Listener(pa_simple* stream) : stream(stream) {}
    void Run()
    {
        // Small reads, so each returns as soon as the server's block is in.
        std::vector<int16_t> piece(64 * 2);
        while (!quit) {
            int error = 0;
            if (pa_simple_read(stream, piece.data(), piece.size() * sizeof(int16_t), &error) < 0) {
                std::fprintf(stderr, "read: %s\n", pa_strerror(error));
                return;
            }
            if (arrival == 0 && std::any_of(piece.begin(), piece.end(), [](int16_t s) { return s != 0; }))
                arrival = Now();
        }
    }
    pa_simple* stream;
    std::atomic<bool> quit{false};
    std::atomic<double> arrival{0};
};

struct Grabber {
    Display* display = nullptr;
    Window window = 0;
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    int top = 0, height = 0, width = 0;
    long polls = 0;
    double pollSeconds = 0;

    bool Open(Window id, int skipTop, int skipBottom)
    {
        display = XOpenDisplay(nullptr);
        if (!display || !XShmQueryExtension(display))
            return false;
        window = id;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, window, &attributes))
            return false;
        width = attributes.width;
        top = skipTop;
        height = attributes.height - skipTop - skipBottom;
        if (height <= 0)
            return false;
        image = XShmCreateImage(display, attributes.visual, unsigned(attributes.depth), ZPixmap, nullptr, &shm,
                                unsigned(width), unsigned(height));
        if (!image)
            return false;
        shm.shmid = shmget(IPC_PRIVATE, size_t(image->bytes_per_line) * size_t(height), IPC_CREAT | 0600);
        shm.shmaddr = image->data = static_cast<char*>(shmat(shm.shmid, nullptr, 0));
        shm.readOnly = False;
        const bool attached = XShmAttach(display, &shm);
        shmctl(shm.shmid, IPC_RMID, nullptr);
        return attached;
    }
    std::vector<char> Grab()
    {
        XShmGetImage(display, window, image, 0, top, AllPlanes);
        return std::vector<char>(image->data, image->data + size_t(image->bytes_per_line) * size_t(height));
    }
    bool Differs(const std::vector<char>& reference)
    {
        const double start = Now();
        XShmGetImage(display, window, image, 0, top, AllPlanes);
        pollSeconds += Now() - start;
        ++polls;
        return std::memcmp(reference.data(), image->data, reference.size()) != 0;
    }
};

struct Frame {
    double read, presented;
};

std::vector<Frame> ReadFrameTrace(const char* path)
{
    std::vector<Frame> frames;
    if (std::FILE* file = std::fopen(path, "r")) {
        Frame frame;
        while (std::fscanf(file, "%lf %lf", &frame.read, &frame.presented) == 2)
            frames.push_back(frame);
        std::fclose(file);
    }
    return frames;
}

struct Burst {
    double onset, arrival, changed;
};

// Where each millisecond of a burst went (all relative, in ms):
// capture: sink -> a client of the monitor; wait: -> the first frame's audio
// read; extra: -> the read of the frame that changed the picture (a frame
// later when the first saw too little of the burst); render: that read -> its
// present returned; seen: -> the poll that saw the change.
struct Parts {
    double capture, wait, extra, render, seen;
};

bool Split(const Burst& burst, const std::vector<Frame>& frames, Parts* parts)
{
    auto first = std::find_if(frames.begin(), frames.end(), [&](const Frame& f) { return f.read >= burst.arrival; });
    if (first == frames.end())
        return false;
    // The frame that changed it: its present returned nearest to the change.
    auto shown = std::min_element(first, frames.end(), [&](const Frame& a, const Frame& b) {
        return std::abs(a.presented - burst.changed) < std::abs(b.presented - burst.changed);
    });
    *parts = Parts{(burst.arrival - burst.onset) * 1000, (first->read - burst.arrival) * 1000,
                   (shown->read - first->read) * 1000, (shown->presented - shown->read) * 1000,
                   (burst.changed - shown->presented) * 1000};
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WINDOW_ID SINK [BURSTS] [FRAME_TRACE] [TOP BOTTOM]\n", argv[0]);
        return 2;
    }
    const Window window = Window(std::strtoul(argv[1], nullptr, 0));
    const char* sink = argv[2];
    const int bursts = argc > 3 ? std::atoi(argv[3]) : 20;
    const char* tracePath = argc > 4 && std::strcmp(argv[4], "-") != 0 ? argv[4] : nullptr;
    const int skipTop = argc > 6 ? std::atoi(argv[5]) : 40;
    const int skipBottom = argc > 6 ? std::atoi(argv[6]) : 40;

    Grabber grabber;
    if (!grabber.Open(window, skipTop, skipBottom)) {
        std::fprintf(stderr, "cannot read window 0x%lx through MIT-SHM\n", window);
        return 1;
    }
    // 10 ms ahead of the sink; the listener asks for the program's 5 ms
    // fragments, so it makes the sink's blocks no smaller than they are.
    pa_simple* playback = OpenStream(PA_STREAM_PLAYBACK, sink, "bursts", 10);
    const std::string monitor = std::string(sink) + ".monitor";
    pa_simple* record = OpenStream(PA_STREAM_RECORD, monitor.c_str(), "arrival", 5);
    if (!playback || !record)
        return 1;
    Player player(playback);
    Listener listener(record);
    std::thread audio([&] { player.Run(); });
    std::thread heard([&] { listener.Run(); });

    // A burst starts at a random moment: each poll of the window waits for
    // the X server, which is busy with the program's present, so without it
    // bursts would start at one phase of the program's frames. 50 ms is a
    // whole number of frames at 20, 30, 60, 120 and 200 fps.
    std::mt19937 random(2);
    std::uniform_real_distribution<double> phase(0, 0.050);
    std::vector<Burst> seen;
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the picture settles in silence
    for (int i = 0; i < bursts && !player.failed; ++i) {
        const std::vector<char> before = grabber.Grab();
        std::this_thread::sleep_for(std::chrono::duration<double>(phase(random)));
        player.onset = 0;
        listener.arrival = 0;
        player.noise = true;
        const double start = Now();
        double changed = 0;
        while (Now() - start < 1.0) {
            if (grabber.Differs(before)) {
                changed = Now();
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const Burst burst{player.onset, listener.arrival, changed};
        player.noise = false;
        if (changed > 0 && burst.onset > 0 && burst.arrival > 0) {
            seen.push_back(burst);
            std::printf("burst %d: %.1f ms\n", i + 1, (changed - burst.onset) * 1000);
        } else {
            std::printf("burst %d: no change seen\n", i + 1);
        }
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(1700)); // back to a still picture
    }
    player.quit = listener.quit = true;
    audio.join();
    heard.join(); // the monitor keeps delivering, so the last read returns
    pa_simple_free(playback);
    pa_simple_free(record);
    if (seen.empty())
        return 1;

    std::vector<double> latencies;
    for (const Burst& burst : seen)
        latencies.push_back((burst.changed - burst.onset) * 1000);
    std::printf("median_ms=%.1f min_ms=%.1f max_ms=%.1f n=%zu\n", Median(latencies),
                *std::min_element(latencies.begin(), latencies.end()),
                *std::max_element(latencies.begin(), latencies.end()), latencies.size());
    // Medians of the parts do not add up to the median; their means add up
    // to the mean.
    std::vector<double> capture, wait, extra, render, after;
    int late = 0;
    const std::vector<Frame> frames = tracePath ? ReadFrameTrace(tracePath) : std::vector<Frame>();
    for (size_t i = 0; i < seen.size(); ++i) {
        Parts parts;
        if (!Split(seen[i], frames, &parts)) {
            capture.push_back((seen[i].arrival - seen[i].onset) * 1000);
            continue;
        }
        std::printf("parts %zu: capture=%.1f wait=%.1f extra=%.1f render=%.1f seen=%.1f\n", i + 1, parts.capture,
                    parts.wait, parts.extra, parts.render, parts.seen);
        capture.push_back(parts.capture);
        wait.push_back(parts.wait);
        extra.push_back(parts.extra);
        render.push_back(parts.render);
        after.push_back(parts.seen);
        late += parts.extra > 0;
    }
    auto mean = [](const std::vector<double>& v) {
        double sum = 0;
        for (double x : v)
            sum += x;
        return sum / double(v.size());
    };
    std::printf("mean_ms=%.1f capture median=%.1f mean=%.1f\n", mean(latencies), Median(capture), mean(capture));
    if (!wait.empty())
        std::printf("parts (mean, ms): wait=%.1f extra=%.1f render=%.1f seen=%.1f; shown a frame late: %d of %zu\n",
                    mean(wait), mean(extra), mean(render), mean(after), late, wait.size());
    else if (tracePath)
        std::printf("parts: no frames in %s\n", tracePath);
    std::printf("poll_ms=%.2f (one XShmGetImage of %dx%d)\n", grabber.pollSeconds * 1000 / double(grabber.polls),
                grabber.width, grabber.height);
    return 0;
}
