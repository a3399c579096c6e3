#pragma once

#include <string>

namespace common {

// The temporary files being written at this moment (by the atomic save), so that a program
// interrupted in the middle of a long write leaves none of them behind.

// Notes `path` as a temporary file being written; the value names the note for forget().
// Paths beyond the few places kept are not noted (-1): their writer still removes them on
// every way out but an interruption.
int noteTemporaryFile(const std::string& path);
void forgetTemporaryFile(int note);

// Removes every noted temporary file. Safe inside a signal handler: no allocation, no lock.
void removeNotedTemporaryFiles();
// The system's own removal of one file, as removeNotedTemporaryFiles calls it (one
// implementation per system).
void removeFileAtInterruption(const char* path);

// For the command-line tools: on an interruption (POSIX: SIGINT, SIGTERM, SIGHUP; Windows:
// Ctrl+C, Ctrl+Break, the console closed) the noted temporary files are removed before the
// program ends as the interruption would end it. A window program leaves on its own quit path
// instead, where every write is finished or abandoned and so cleans up after itself.
void removeTemporaryFilesOnInterruption();

}  // namespace common
