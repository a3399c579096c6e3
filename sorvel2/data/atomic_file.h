#pragma once

#include "common/atomic_file.h"
#include "result.h"

namespace sorvel2 {

using common::ByteProducer;
using common::ByteSink;
using common::createNewFile;
using common::FileSystemCalls;
using common::fileSystemCalls;
using common::realFileSystemCalls;
using common::replaceFileContents;

}  // namespace sorvel2
