#pragma once

#include <atomic>
#include <cstddef>

// Every allocation of the program is counted, once this file's object is linked in, so that a
// benchmark can read the memory held now and the most held since it last set the peak.
namespace allocation_counter {

extern std::atomic<std::size_t> liveBytes;
extern std::atomic<std::size_t> peakBytes;

}  // namespace allocation_counter
