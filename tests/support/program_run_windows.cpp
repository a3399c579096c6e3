/*
 * Runs a program with CreateProcessW, its standard streams tied to files in a temporary folder.
 * The arguments are joined into one quoted command line, the files are opened as inheritable
 * handles, and the captured files are read once the process has ended and the handles are closed.
 */
#include <windows.h>

#include "common/platform.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_folder.h"

namespace sorvel2::testing {

namespace {

// One argument as the C runtime's command-line parser reads it back: in quotes, with the
// backslashes before a quote doubled.
std::wstring quoted(const std::wstring& argument) {
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        // Backslashes are held back until the next character shows what they mean: before an
        // ordinary one they are written as they stand.
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // One backslash before a quote becomes three: two that read back as one, and one that
        // escapes the quote.
        if (c == L'"') backslashes = backslashes * 2 + 1;
        text.append(backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    // The closing quote comes next, so a trailing backslash is written twice; a single one would
    // turn that quote into text.
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

HANDLE inheritableFile(const std::string& path, DWORD access, DWORD disposition) {
    // TRUE makes the handle inheritable, without which the child could not use it as a standard
    // stream.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(common::pathFromUtf8(path).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args) {
    return runProgram(program, args, ProgramStreams{});
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args,
                      const ProgramStreams& streams) {
    TempFolder capture("program_run");
    const std::string inPath = capture.file("stdin");
    writeBytes(inPath, streams.input);
    const std::string outPath =
        streams.outputFile.empty() ? capture.file("stdout") : streams.outputFile;
    const std::string errPath = capture.file("stderr");
    // The program's own path comes first, as the child's argv[0].
    std::wstring commandLine = quoted(common::pathFromUtf8(program).wstring());
    for (const std::string& argument : args) {
        commandLine += L" " + quoted(common::pathFromUtf8(argument).wstring());
    }
    const HANDLE in = inheritableFile(inPath, GENERIC_READ, OPEN_EXISTING);
    // A caller's outputFile must exist already, while the capture file is created.
    const HANDLE out = inheritableFile(outPath, GENERIC_WRITE,
                                       streams.outputFile.empty() ? CREATE_ALWAYS : OPEN_EXISTING);
    const HANDLE err = inheritableFile(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    ProgramRun result;
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    if (::CreateProcessW(common::pathFromUtf8(program).c_str(), commandLine.data(), nullptr,
                         nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = 0;
        if (::GetExitCodeProcess(process.hProcess, &status))
            result.status = static_cast<int>(status);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    ::CloseHandle(in);
    ::CloseHandle(out);
    ::CloseHandle(err);
    if (streams.outputFile.empty()) result.out = readBytes(outPath);
    result.err = readBytes(errPath);
    return result;
}

}  // namespace sorvel2::testing
