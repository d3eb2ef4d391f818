#pragma once
#include <sndfile.h>

#include <cstdint>
#include <vector>

namespace platform {

// A pipe as libsndfile's virtual file: read once, as it comes. Whatever has
// been read while the file is being opened is kept, so the readers' look at
// the header and their seeks back to its start find the bytes again; later
// seeks go forward only, by reading on.
class PipeInput {
public:
    explicit PipeInput(int fd) : fd(fd) {}
    ~PipeInput();
    PipeInput(const PipeInput&) = delete;
    PipeInput& operator=(const PipeInput&) = delete;

    // The first count bytes (fewer at the end of the stream) without using them up.
    const std::vector<uint8_t>& Peek(size_t count);
    // The file is open: what was kept and is behind the position is let go.
    void Opened() { keeping = false; }

    static SF_VIRTUAL_IO Calls();

private:
    static sf_count_t Length(void* self);
    static sf_count_t Seek(sf_count_t offset, int whence, void* self);
    static sf_count_t Read(void* data, sf_count_t count, void* self);
    static sf_count_t Tell(void* self);

    // Reads from the pipe until count bytes are kept or it ends.
    void Fill(size_t count);

    int fd;
    std::vector<uint8_t> kept; // the stream's bytes from keptFrom on
    int64_t keptFrom = 0;
    int64_t position = 0;
    bool keeping = true, ended = false;
};

} // namespace platform
