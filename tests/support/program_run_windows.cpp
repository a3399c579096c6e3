#include <windows.h>

#include "common/platform.h"
#include "program_run.h"
#include "temp_folder.h"

namespace sorvel2::testing {

namespace {

// One argument as the C runtime's command-line parser reads it back: in quotes, with the
// backslashes before a quote doubled.
std::wstring quoted(const std::wstring& argument) {
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        if (c == L'"') backslashes = backslashes * 2 + 1;
        text.append(backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

HANDLE inheritableFile(const std::string& path) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return ::CreateFileW(common::pathFromUtf8(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                         &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args) {
    TempFolder capture("program_run");
    const std::string outPath = capture.file("stdout");
    const std::string errPath = capture.file("stderr");
    std::wstring commandLine = quoted(common::pathFromUtf8(program).wstring());
    for (const std::string& argument : args) {
        commandLine += L" " + quoted(common::pathFromUtf8(argument).wstring());
    }
    const HANDLE out = inheritableFile(outPath);
    const HANDLE err = inheritableFile(errPath);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    ProgramRun result;
    if (::CreateProcessW(common::pathFromUtf8(program).c_str(), commandLine.data(), nullptr,
                         nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = 0;
        if (::GetExitCodeProcess(process.hProcess, &status)) result.status = static_cast<int>(status);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    ::CloseHandle(out);
    ::CloseHandle(err);
    result.out = readBytes(outPath);
    result.err = readBytes(errPath);
    return result;
}

}  // namespace sorvel2::testing
