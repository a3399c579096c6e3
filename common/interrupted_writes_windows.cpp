#include <io.h>
#include <windows.h>

#include "common/interrupted_writes.h"
#include "common/platform.h"

namespace common {

// Windows removes a file only once no one holds it open without sharing its deletion, so a
// file the writer still holds may stay; every other way out removes it.
void removeFileAtInterruption(const char* path) { ::_wunlink(pathFromUtf8(path).c_str()); }

namespace {

// Runs on a thread of its own; returning FALSE lets the system end the program as it would.
BOOL WINAPI removeAndEnd(DWORD event) {
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT || event == CTRL_CLOSE_EVENT) {
        removeNotedTemporaryFiles();
    }
    return FALSE;
}

}  // namespace

void removeTemporaryFilesOnInterruption() { ::SetConsoleCtrlHandler(removeAndEnd, TRUE); }

}  // namespace common
