#pragma once

#include <string>

namespace sorvel2::testing {

// Makes a named pipe (FIFO) at `path`, which no reader may wait on; false where the file
// system has none (Windows keeps its pipes out of the folders).
bool makeNamedPipe(const std::string& path);

}  // namespace sorvel2::testing
