#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "common/interrupted_writes.h"
#include "common/platform.h"
#include "common/quiet_standard_error.h"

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

QuietStandardError::QuietStandardError() {
    std::fflush(stderr);
    saved_ = ::_dup(2);
    const int null = ::_open("NUL", _O_WRONLY);
    if (saved_ >= 0 && null >= 0) ::_dup2(null, 2);
    if (null >= 0) ::_close(null);
}

QuietStandardError::~QuietStandardError() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::_dup2(saved_, 2);
    ::_close(saved_);
}

}  // namespace common
