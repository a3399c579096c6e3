#include "common/atomic_file.h"

#include <cerrno>
#include <filesystem>

#include "common/in_place_write.h"
#include "common/interrupted_writes.h"
#include "common/platform.h"
#include "common/system_error_text.h"

namespace common {
namespace {

Error failure(const std::string& path, const WriteFault& fault) {
    std::string message = "Не удалось записать файл «" + path + "» (" + fault.step +
                          "): " + writeFailureReason(fault.error) + ".";
    std::error_code ec;
    if (!fault.keptIn.empty()) {
        message += " Файл мог измениться; его новое содержимое целиком сохранено в «" +
                   fault.keptIn + "».";
    } else if (std::filesystem::exists(pathFromUtf8(path), ec)) {
        message += " Прежнее содержимое файла не изменено.";
    }
    return Error{message};
}

// The file a save of `path` writes: `path` itself, or the end of its chain of symbolic links
// (which need not exist yet), so that the links stay links and their file gets the contents.
std::optional<WriteFault> followLinks(const std::string& path, std::string& target) {
    constexpr int MostLinks = 40;  // as the system follows them before it gives up (ELOOP)
    std::filesystem::path current = pathFromUtf8(path);
    for (int hop = 0; hop < MostLinks; ++hop) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(current, ec)) {
            target = utf8FromPath(current);
            return std::nullopt;
        }
        const std::filesystem::path next = std::filesystem::read_symlink(current, ec);
        if (ec) return WriteFault{"чтение символической ссылки", ec.value()};
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return WriteFault{"чтение символической ссылки", ELOOP};
}

// The system calls take a name only up to its first NUL, which would name another file.
Status checkName(const std::string& path) {
    const std::size_t nul = path.find('\0');
    if (nul == std::string::npos) return success();
    return Error{"Не удалось записать файл «" + path.substr(0, nul) +
                 "…»: имя файла содержит недопустимый символ (NUL)."};
}

// Writes each piece to the temporary file, remembering the first failure.
class TemporaryFileSink : public ByteSink {
  public:
    // The descriptor is only borrowed; `writeTemporary` closes it.
    explicit TemporaryFileSink(int fd) : fd_(fd) {}

    bool write(std::string_view bytes) override {
        while (error_ == 0 && !bytes.empty()) {
            // A write may take only part of the piece: if 6 of 10 bytes go out, the loop comes
            // back with the other 4. One interrupted by a signal before it took anything is simply
            // repeated.
            const long n = fileSystemCalls().write(fd_, bytes.data(), bytes.size());
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                error_ = n < 0 ? errno : ENOSPC;  // a write that takes nothing: the disk is full
                break;
            }
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return error_ == 0;
    }
    int error() const { return error_; }

  private:
    int fd_;
    int error_ = 0;
};

// A hidden name beside `path` whose last six X are made unique when the file is created.
std::string temporaryNameTemplate(const std::string& path) {
    const std::filesystem::path target = pathFromUtf8(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    return utf8FromPath(folder / pathFromUtf8("." + utf8FromPath(target.filename()) + ".XXXXXX"));
}

// A temporary file's name, noted while it exists so that an interrupted program removes it.
struct Temporary {
    std::string name;
    int note = -1;

    Temporary() = default;
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() { forgetTemporaryFile(note); }

    void made(const std::string& path) {
        name = path;
        note = noteTemporaryFile(path);
    }
    const char* c_str() const { return name.c_str(); }
};

// Writes what `produce` gives into a new temporary file beside `path`, named in `temporary`.
std::optional<WriteFault> writeTemporary(const std::string& path, const ByteProducer& produce,
                                         Temporary& temporary) {
    FileSystemCalls& calls = fileSystemCalls();
    std::string templ = temporaryNameTemplate(path);
    const int fd = calls.makeTemporary(templ.data());
    if (fd < 0) return WriteFault{"создание временного файла", errno};
    temporary.made(templ);
    giveUsualPermissions(fd, path);

    TemporaryFileSink sink(fd);
    try {
        produce(sink);
    } catch (...) {  // out of memory while producing, say: leave nothing behind
        calls.close(fd);
        calls.unlink(temporary.c_str());
        throw;
    }
    if (sink.error() != 0) {
        calls.close(fd);
        calls.unlink(temporary.c_str());
        return WriteFault{"запись", sink.error()};
    }
    if (calls.sync(fd) != 0) {
        const int error = errno;
        calls.close(fd);
        calls.unlink(temporary.c_str());
        return WriteFault{"сброс на диск", error};
    }
    if (calls.close(fd) != 0) {
        const int error = errno;
        calls.unlink(temporary.c_str());
        return WriteFault{"закрытие", error};
    }
    return std::nullopt;
}

// The finished temporary file takes the place of `target`: by a rename, or, for a file with
// other hard links, by copying it into the file, which keeps them all.
std::optional<WriteFault> putInPlace(const Temporary& temporary, const std::string& target) {
    if (hardLinkCount(target) > 1) {
        const std::optional<InPlaceFault> copied = copyInPlace(temporary.name, target);
        if (copied && copied->changed) {
            WriteFault kept = copied->fault;
            kept.keptIn = temporary.name;
            return kept;
        }
        fileSystemCalls().unlink(temporary.c_str());
        if (copied) return copied->fault;
        return std::nullopt;
    }
    if (fileSystemCalls().rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        fileSystemCalls().unlink(temporary.c_str());
        return WriteFault{"замена файла", error};
    }
    return std::nullopt;
}

std::optional<WriteFault> replaceWith(const std::string& path, const ByteProducer& produce) {
    std::string target;
    if (auto fault = followLinks(path, target)) return fault;
    Temporary temporary;
    if (auto fault = writeTemporary(target, produce, temporary)) return fault;
    return putInPlace(temporary, target);
}

// The temporary file of a PathWriter beside `path`, named in `temporary`: made, filled by
// `write` and flushed to the disk, or removed again on any failure. Messages name `shown`.
Status writeTemporaryThrough(const std::string& path, const std::string& shown,
                             const PathWriter& write, Temporary& temporary) {
    FileSystemCalls& calls = fileSystemCalls();
    std::string templ = temporaryNameTemplate(path);
    const int fd = calls.makeTemporary(templ.data());
    if (fd < 0) return failure(shown, {"создание временного файла", errno});
    temporary.made(templ);
    giveUsualPermissions(fd, path);
    calls.close(fd);
    Status written = Error{};
    try {
        written = write(templ);
    } catch (...) {
        calls.unlink(templ.c_str());
        throw;
    }
    if (!written) {
        calls.unlink(templ.c_str());
        // The writer's reason ends the sentence, as every other message's does.
        std::string reason = written.error().message;
        if (!reason.empty() && reason.back() != '.') reason += '.';
        return Error{"Не удалось записать файл «" + shown + "»: " + reason};
    }
    const int again = openFileForFlush(templ);
    if (again < 0 || calls.sync(again) != 0) {
        const int error = errno;
        if (again >= 0) calls.close(again);
        calls.unlink(templ.c_str());
        return failure(shown, {"сброс на диск", error});
    }
    calls.close(again);
    return success();
}

// The producer holds a view, not a copy, so it must be run while the caller's bytes exist. The
// result of `write` can be dropped because the sink remembers a failure.
ByteProducer wholeBytes(std::string_view bytes) {
    return [bytes](ByteSink& sink) { sink.write(bytes); };
}

Status refuseExisting(const std::string& path) {
    std::error_code ec;
    const std::filesystem::path name = pathFromUtf8(path);
    // A folder is no file that "already exists": the user named the wrong thing.
    if (std::filesystem::is_directory(name, ec)) {
        return Error{"Не удалось записать файл «" + path + "»: это папка, а не файл."};
    }
    if (std::filesystem::exists(std::filesystem::symlink_status(name, ec))) {
        return Error{"Файл «" + path + "» уже существует; он не будет перезаписан."};
    }
    return success();
}

// A hard link puts the finished temporary file in place only if the name is still free.
Status linkInPlace(const std::string& path, const Temporary& temporary) {
    const int linked = fileSystemCalls().link(temporary.c_str(), path.c_str());
    const int error = errno;
    fileSystemCalls().unlink(temporary.c_str());
    if (linked != 0) {
        if (error == EEXIST) {
            return Error{"Файл «" + path + "» уже существует; он не будет перезаписан."};
        }
        return failure(path, {"создание файла", error});
    }
    return success();
}

}  // namespace

// Returns a reference to the single table, so assigning to it changes the calls for whatever is
// written afterwards.
FileSystemCalls& fileSystemCalls() {
    static FileSystemCalls calls = realFileSystemCalls();
    return calls;
}

Status replaceFileContents(const std::string& path, std::string_view bytes) {
    return replaceFileContents(path, wholeBytes(bytes));
}

Status replaceFileContents(const std::string& path, const ByteProducer& produce) {
    if (Status name = checkName(path); !name) return name;
    if (const auto fault = replaceWith(path, produce)) return failure(path, *fault);
    return success();
}

Status replaceFileThrough(const std::string& path, const PathWriter& write) {
    if (Status name = checkName(path); !name) return name;
    std::string target;
    if (auto fault = followLinks(path, target)) return failure(path, *fault);
    Temporary temporary;
    if (Status written = writeTemporaryThrough(target, path, write, temporary); !written) {
        return written;
    }
    if (auto fault = putInPlace(temporary, target)) return failure(path, *fault);
    return success();
}

Status createNewFileThrough(const std::string& path, const PathWriter& write) {
    if (Status name = checkName(path); !name) return name;
    if (Status free = refuseExisting(path); !free) return free;
    Temporary temporary;
    if (Status written = writeTemporaryThrough(path, path, write, temporary); !written)
        return written;
    return linkInPlace(path, temporary);
}

std::optional<WriteFault> replaceFile(const std::string& path, std::string_view bytes) {
    return replaceWith(path, wholeBytes(bytes));
}

std::string writeFailureReason(int error) {
    switch (error) {
        case EACCES:
        case EPERM:
            return "нет доступа";
        case ENOSPC:
            return "нет места на диске";
        case ENOENT:
        case ENOTDIR:
            return "папка не существует";
        case EROFS:
            return "диск только для чтения";
        case EEXIST:
            return "файл уже существует";
        case EISDIR:
            return "это папка, а не файл";
        case ENAMETOOLONG:
            return "слишком длинное имя файла";
        case EBUSY:
        case ETXTBSY:
            return "файл занят другой программой";
        default:
            return systemErrorText(error);
    }
}

Status createNewFile(const std::string& path, std::string_view bytes) {
    if (Status name = checkName(path); !name) return name;
    if (Status free = refuseExisting(path); !free) return free;
    Temporary temporary;
    if (const auto fault = writeTemporary(path, wholeBytes(bytes), temporary)) {
        return failure(path, *fault);
    }
    return linkInPlace(path, temporary);
}

}  // namespace common
