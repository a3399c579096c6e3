#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>

// Every allocation of the program is counted, once this file's object is linked in, so that a
// benchmark can read the memory held now and the most held since it last set the peak.
namespace allocation_counter {

extern std::atomic<std::size_t> liveBytes;
extern std::atomic<std::size_t> peakBytes;

// The memory that what `make()` gives holds while it lives.
template <class Make>
std::size_t bytesHeldBy(const Make& make) {
    const std::size_t before = liveBytes;
    const auto held = std::make_unique<std::invoke_result_t<const Make&>>(make());
    return liveBytes - before;
}

// The most memory `run()` holds at once above what was held when it started.
template <class Run>
std::size_t peakDuring(const Run& run) {
    const std::size_t base = liveBytes;
    peakBytes = base;
    run();
    return peakBytes - base;
}

}  // namespace allocation_counter
