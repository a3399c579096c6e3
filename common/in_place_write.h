#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/atomic_file.h"

namespace common {

// How a finished temporary file takes the place of a file that has other hard links: a rename
// would give the name a new file and leave the other names with the old contents, so the
// contents are copied into the file itself instead, which keeps every name and the file's
// owner and permissions.

// Copies all of `from` over the contents of the existing file `to`. Room for the new contents
// is taken on the disk first, so that a full disk stops the copy before `to` changes. The
// fault names the step; `changed` tells whether `to` may have been partly overwritten.
struct InPlaceFault {
    WriteFault fault;
    bool changed = false;
};
std::optional<InPlaceFault> copyInPlace(const std::string& from, const std::string& to);

// How many names the existing file `path` has; 1 when it has no other or cannot be asked (the
// standard library's count is always 1 on Windows).
std::uint64_t hardLinkCount(const std::string& path);

}  // namespace common
