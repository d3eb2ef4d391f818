#include "platform/linux/PipeInput.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

namespace platform {

PipeInput::~PipeInput() { close(fd); }

void PipeInput::Fill(size_t count)
{
    uint8_t block[65536];
    while (!ended && kept.size() < count) {
        // Only the render's stop requests have handlers, so an interrupted
        // wait is one of them: the stream ends and the render sees the request.
        const ssize_t n = read(fd, block, std::min(sizeof block, count - kept.size()));
        if (n <= 0)
            ended = true;
        else
            kept.insert(kept.end(), block, block + n);
    }
}

const std::vector<uint8_t>& PipeInput::Peek(size_t count)
{
    Fill(count);
    return kept;
}

sf_count_t PipeInput::Length(void*)
{
    // Not known before the end; libsndfile reads on until the stream ends.
    return SF_COUNT_MAX;
}

sf_count_t PipeInput::Seek(sf_count_t offset, int whence, void* user)
{
    PipeInput* self = static_cast<PipeInput*>(user);
    const int64_t target = whence == SEEK_SET ? offset : whence == SEEK_CUR ? self->position + offset : -1;
    if (target < self->keptFrom)
        return -1;
    self->position = target;
    return target;
}

sf_count_t PipeInput::Read(void* data, sf_count_t count, void* user)
{
    PipeInput* self = static_cast<PipeInput*>(user);
    uint8_t* out = static_cast<uint8_t*>(data);
    sf_count_t done = 0;
    while (done < count) {
        size_t at = size_t(self->position - self->keptFrom);
        if (at < self->kept.size()) {
            const size_t n = std::min(size_t(count - done), self->kept.size() - at);
            std::memcpy(out + done, self->kept.data() + at, n);
            done += sf_count_t(n);
            self->position += int64_t(n);
            continue;
        }
        if (self->ended)
            break;
        if (!self->keeping) {
            // The file is open: what lies behind the position goes.
            self->keptFrom += int64_t(self->kept.size());
            self->kept.clear();
            at = size_t(self->position - self->keptFrom);
        }
        self->Fill(at + size_t(count - done));
    }
    return done;
}

sf_count_t PipeInput::Tell(void* user) { return static_cast<PipeInput*>(user)->position; }

SF_VIRTUAL_IO PipeInput::Calls()
{
    SF_VIRTUAL_IO calls = {};
    calls.get_filelen = Length;
    calls.seek = Seek;
    calls.read = Read;
    calls.tell = Tell;
    return calls;
}

} // namespace platform
