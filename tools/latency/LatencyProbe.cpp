// Audio-to-photon latency of a window: plays noise bursts into a PulseAudio
// sink and times, for each, the moment the first noise sample reaches the
// sink against the first poll of the window (XShmGetImage) that differs from
// the picture taken just before the burst.
//
// usage: latency_probe WINDOW_ID SINK [BURSTS] [TOP BOTTOM]
//   TOP, BOTTOM: rows of the window left out at its top and bottom (40 40),
//   where a status line or a clock would change by itself.
// stdout: one line per burst, then "median_ms=.. min_ms=.. max_ms=.. n=.."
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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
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

struct Grabber {
    Display* display = nullptr;
    Window window = 0;
    XImage* image = nullptr;
    XShmSegmentInfo shm{};
    int top = 0, height = 0, width = 0;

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
        XShmGetImage(display, window, image, 0, top, AllPlanes);
        return std::memcmp(reference.data(), image->data, reference.size()) != 0;
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s WINDOW_ID SINK [BURSTS] [TOP BOTTOM]\n", argv[0]);
        return 2;
    }
    const Window window = Window(std::strtoul(argv[1], nullptr, 0));
    const char* sink = argv[2];
    const int bursts = argc > 3 ? std::atoi(argv[3]) : 20;
    const int skipTop = argc > 5 ? std::atoi(argv[4]) : 40;
    const int skipBottom = argc > 5 ? std::atoi(argv[5]) : 40;

    Grabber grabber;
    if (!grabber.Open(window, skipTop, skipBottom)) {
        std::fprintf(stderr, "cannot read window 0x%lx through MIT-SHM\n", window);
        return 1;
    }
    const pa_sample_spec spec{PA_SAMPLE_S16LE, rate, 2};
    pa_buffer_attr attributes;
    attributes.maxlength = uint32_t(-1);
    attributes.tlength = uint32_t(pa_usec_to_bytes(10000, &spec)); // 10 ms ahead of the sink
    attributes.prebuf = uint32_t(-1);
    attributes.minreq = uint32_t(-1);
    attributes.fragsize = uint32_t(-1);
    int error = 0;
    pa_simple* stream = pa_simple_new(nullptr, "latency_probe", PA_STREAM_PLAYBACK, sink, "bursts", &spec, nullptr,
                                      &attributes, &error);
    if (!stream) {
        std::fprintf(stderr, "cannot play into %s: %s\n", sink, pa_strerror(error));
        return 1;
    }
    Player player(stream);
    std::thread audio([&] { player.Run(); });

    std::vector<double> results;
    std::this_thread::sleep_for(std::chrono::seconds(2)); // the picture settles in silence
    for (int i = 0; i < bursts && !player.failed; ++i) {
        const std::vector<char> before = grabber.Grab();
        player.onset = 0;
        player.noise = true;
        const double start = Now();
        double changed = 0;
        while (Now() - start < 1.0) {
            if (grabber.Differs(before)) {
                changed = Now();
                break;
            }
        }
        const double onset = player.onset;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        player.noise = false;
        if (changed > 0 && onset > 0) {
            results.push_back((changed - onset) * 1000);
            std::printf("burst %d: %.1f ms\n", i + 1, results.back());
        } else {
            std::printf("burst %d: no change seen\n", i + 1);
        }
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(1700)); // back to a still picture
    }
    player.quit = true;
    audio.join();
    pa_simple_free(stream);
    if (results.empty())
        return 1;
    std::sort(results.begin(), results.end());
    const size_t n = results.size();
    const double median = n % 2 ? results[n / 2] : (results[n / 2 - 1] + results[n / 2]) / 2;
    std::printf("median_ms=%.1f min_ms=%.1f max_ms=%.1f n=%zu\n", median, results.front(), results.back(), n);
    return 0;
}
