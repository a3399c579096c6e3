#pragma once

#include "common/atomic_file.h"
#include "result.h"

namespace sorvel2 {

using common::ByteProducer;
using common::ByteSink;
using common::createNewFile;
using common::createNewFileThrough;
using common::FileSystemCalls;
using common::fileSystemCalls;
using common::PathWriter;
using common::realFileSystemCalls;
using common::replaceFileContents;
using common::replaceFileThrough;

}  // namespace sorvel2
