/*
 * Makes nothing and answers false, whatever the path.
 */
#include "tests/support/named_pipe.h"

namespace sorvel2::testing {

bool makeNamedPipe(const std::string&) { return false; }

}  // namespace sorvel2::testing
