#pragma once

namespace common {

// While one lives, whatever is written to the standard error stream is dropped: for a library
// that prints its own raw diagnostics there ("[ERROR][packager.c:…]") where the program words
// the failure itself, once. Only for a command-line tool's one thread at a time.
class QuietStandardError {
  public:
    QuietStandardError();
    ~QuietStandardError();
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace common
