#include "common/interrupted_writes.h"

#include <atomic>
#include <cstring>

namespace common {
namespace {

// A few fixed places: a signal handler may read them, which it could not do with a container
// that allocates. One save writes one temporary file at a time.
constexpr int Places = 8;
constexpr std::size_t LongestPath = 4096;

struct Place {
    std::atomic<bool> held{false};   // taken by a writer
    std::atomic<bool> noted{false};  // its path is complete and may be removed
    char path[LongestPath];
};

Place places[Places];

}  // namespace

int noteTemporaryFile(const std::string& path) {
    if (path.size() >= LongestPath) return -1;
    for (int i = 0; i < Places; ++i) {
        bool free = false;
        if (!places[i].held.compare_exchange_strong(free, true)) continue;
        std::memcpy(places[i].path, path.c_str(), path.size() + 1);
        places[i].noted.store(true, std::memory_order_release);
        return i;
    }
    return -1;
}

void removeNotedTemporaryFiles() {
    for (Place& place : places) {
        if (place.noted.load(std::memory_order_acquire)) removeFileAtInterruption(place.path);
    }
}

void forgetTemporaryFile(int note) {
    if (note < 0 || note >= Places) return;
    places[note].noted.store(false, std::memory_order_release);
    places[note].held.store(false, std::memory_order_release);
}

}  // namespace common
