/*
 * Makes the pipe with mkfifo, open at most to its owner.
 */
#include <sys/stat.h>

#include "tests/support/named_pipe.h"

namespace sorvel2::testing {

bool makeNamedPipe(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

}  // namespace sorvel2::testing
