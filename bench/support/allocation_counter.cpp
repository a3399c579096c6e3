/*
 * Replaces the global operator new and delete, so that every block passing through them adds its
 * size to a live total on allocation, raises the peak if needed, and is subtracted again on
 * release.
 */
#include "bench/support/allocation_counter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace allocation_counter {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

}  // namespace allocation_counter

namespace {

using allocation_counter::liveBytes;
using allocation_counter::peakBytes;

void* counted(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    // malloc_usable_size gives the same figure here and in uncounted, so the total balances
    // without storing a size beside each block.
    const std::size_t now = liveBytes += malloc_usable_size(p);
    std::size_t peak = peakBytes.load();
    // A failed exchange reloads peak, so the loop ends once this thread or another has recorded at
    // least now.
    while (now > peak && !peakBytes.compare_exchange_weak(peak, now)) {
    }
    return p;
}

void uncounted(void* p) noexcept {
    if (!p) return;
    liveBytes -= malloc_usable_size(p);
    std::free(p);
}

}  // namespace

void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, std::size_t) noexcept { uncounted(p); }
void operator delete[](void* p, std::size_t) noexcept { uncounted(p); }
