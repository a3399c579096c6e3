#pragma once

class QCommandLineParser;

namespace common {

// Answers --help or --version and ends the program, or returns when neither was given. It runs
// before the application connects to a display, so that both work on a terminal without one;
// the core application made for them is gone when the windows start. `describeOptions` sets up
// the parser as the program's own parsing does later.
void answerHelpOrVersion(int argc, char* argv[], void (*describeOptions)(QCommandLineParser&));

}  // namespace common
