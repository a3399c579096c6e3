#include "common/documents/zip_stream.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>

#include "common/atomic_file.h"
#include "common/platform.h"

namespace documents {

namespace {

// Room for a few pieces in flight: enough to keep every thread busy, little memory.
constexpr std::size_t MaxQueued = 4;
constexpr std::size_t MaxSpare = 4;
// Level 2 takes no longer than zlib's fastest level 1 on a sheet's XML and packs it a sixth
// smaller: it finds more of the markup's repeats, and each repeat found saves work.
constexpr int CompressionLevel = 2;
constexpr std::uint64_t ZipLimit = std::numeric_limits<std::uint32_t>::max();
constexpr std::uint32_t LocalHeaderSignature = 0x04034b50;
constexpr std::uint32_t DirectorySignature = 0x02014b50;
constexpr std::uint32_t DirectoryEndSignature = 0x06054b50;
constexpr std::uint16_t VersionNeeded = 20;  // deflate
constexpr std::uint16_t Deflated = 8;
constexpr std::uint16_t Stored = 0;
// Where a local header keeps its checksum and sizes, filled in once the entry is written.
constexpr std::uint64_t LocalSizesAt = 14;
// The last block of a deflate stream, empty: its pieces end on a byte, so it can follow them.
constexpr std::string_view FinalBlock("\x03\x00", 2);

void put16(std::string& out, std::uint16_t value) {
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>(value >> 8);
}

void put32(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xff);
}

// The time of writing as the zip format keeps it: local time in two-second steps from 1980.
void dosDateTime(std::uint16_t& date, std::uint16_t& time) {
    const std::time_t now = std::time(nullptr);
    const std::optional<std::tm> moment = common::localTime(now);
    if (!moment || moment->tm_year < 80) {
        date = (1 << 5) | 1;  // 1980-01-01
        time = 0;
        return;
    }
    const std::tm& local = *moment;
    date = static_cast<std::uint16_t>(((local.tm_year - 80) << 9) | ((local.tm_mon + 1) << 5) |
                                      local.tm_mday);
    time = static_cast<std::uint16_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                      (local.tm_sec / 2));
}

// A thread per core, up to three: more than the one that produces the bytes can keep busy.
unsigned compressorCount() { return std::clamp(std::thread::hardware_concurrency(), 1u, 3u); }

}  // namespace

// One thread's compressor: each piece is deflated on its own, without the pieces before it, and
// ends with a sync flush, so that the pieces of an entry, put one after another, are one
// deflate stream.
class ZipStream::Deflater {
  public:
    Deflater() {
        // Raw deflate (negative window bits): the zip headers carry what zlib's would.
        ready_ = deflateInit2(&stream_, CompressionLevel, Z_DEFLATED, -MAX_WBITS, 8,
                              Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~Deflater() {
        if (ready_) deflateEnd(&stream_);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    // `bytes` deflated into `packed`; false when zlib has no memory for it.
    bool compress(const std::string& bytes, std::string& packed) {
        if (!ready_ || deflateReset(&stream_) != Z_OK) return false;
        // A sheet's XML packs to a sixth or so; a piece that packs worse gets more room below.
        packed.resize(bytes.size() / 4 + 1024);
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream_.avail_in = static_cast<uInt>(bytes.size());
        std::size_t made = 0;
        do {
            if (made == packed.size()) packed.resize(2 * packed.size());
            stream_.next_out = reinterpret_cast<Bytef*>(packed.data() + made);
            stream_.avail_out = static_cast<uInt>(packed.size() - made);
            if (deflate(&stream_, Z_SYNC_FLUSH) == Z_STREAM_ERROR) return false;
            made = packed.size() - stream_.avail_out;
        } while (stream_.avail_out == 0);
        packed.resize(made);
        return true;
    }

  private:
    z_stream stream_{};
    bool ready_ = false;
};

ZipStream::ZipStream(const std::string& path) {
    dosDateTime(dosDate_, dosTime_);
    fd_ = common::openFileForWriting(path);
    if (fd_ < 0) fail(common::writeFailureReason(errno));
    for (unsigned i = 0; i < compressorCount(); ++i) {
        threads_.emplace_back([this] { compressLoop(); });
    }
}

ZipStream::~ZipStream() {
    if (!finished_) {
        // Nothing more is worth compressing.
        failed_.store(true, std::memory_order_relaxed);
        submit({Job::Kind::Abandon, {}});
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return done_; });
    }
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
    if (fd_ >= 0) common::closeFile(fd_);
}

void ZipStream::beginEntry(std::string name) { submit({Job::Kind::Begin, std::move(name)}); }

void ZipStream::addStoredEntry(std::string name, std::string_view bytes) {
    Job job{Job::Kind::Stored, std::move(name)};
    job.stored.assign(bytes);
    submit(std::move(job));
}

void ZipStream::write(std::string& bytes) {
    if (bytes.empty()) return;
    std::string next;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return queue_.size() < MaxQueued; });
        queue_.push_back({Job::Kind::Data, std::move(bytes)});
        if (!spare_.empty()) {
            next = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    changed_.notify_all();
    next.clear();
    bytes = std::move(next);
}

void ZipStream::write(std::string_view bytes) {
    std::string copy(bytes);
    write(copy);
}

Status ZipStream::finish() {
    if (finished_) return common::Error{"архив уже закончен"};
    submit({Job::Kind::Finish, {}});
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return done_; });
    }
    finished_ = true;
    for (std::thread& thread : threads_) thread.join();
    if (fd_ >= 0 && common::closeFile(fd_) != 0 && error_.empty()) {
        error_ = common::writeFailureReason(errno);
    }
    fd_ = -1;
    if (!error_.empty()) return common::Error{error_};
    return common::success();
}

// Queues a job; one that needs no compressing is ready to be written at once.
void ZipStream::submit(Job job) {
    if (job.kind != Job::Kind::Data) job.state = Job::State::Done;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return queue_.size() < MaxQueued; });
        queue_.push_back(std::move(job));
    }
    changed_.notify_all();
}

void ZipStream::compressLoop() {
    Deflater deflater;
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto waiting = [this] {
            return std::find_if(queue_.begin(), queue_.end(),
                                [](const Job& job) { return job.state == Job::State::Waiting; });
        };
        const auto writable = [this] {
            return !writing_ && !queue_.empty() && queue_.front().state == Job::State::Done;
        };
        changed_.wait(lock, [&] { return done_ || writable() || waiting() != queue_.end(); });
        if (done_) return;
        if (writable()) {
            writeFinishedJobs(lock);
            continue;
        }
        // A job stays in the queue, where it is not moved, until it is written.
        Job& job = *waiting();
        job.state = Job::State::Compressing;
        if (!sparePacked_.empty()) {
            job.packed = std::move(sparePacked_.back());
            sparePacked_.pop_back();
        }
        lock.unlock();
        if (!failed()) {
            job.crc = static_cast<std::uint32_t>(
                crc32(0, reinterpret_cast<const Bytef*>(job.bytes.data()),
                      static_cast<uInt>(job.bytes.size())));
            if (!deflater.compress(job.bytes, job.packed)) fail("не хватает памяти");
        }
        lock.lock();
        job.state = Job::State::Done;
        changed_.notify_all();
    }
}

void ZipStream::writeFinishedJobs(std::unique_lock<std::mutex>& lock) {
    writing_ = true;
    while (!done_ && !queue_.empty() && queue_.front().state == Job::State::Done) {
        Job job = std::move(queue_.front());
        queue_.pop_front();
        changed_.notify_all();
        lock.unlock();
        const bool more = writeJob(job);
        lock.lock();
        if (job.kind == Job::Kind::Data) {
            if (spare_.size() < MaxSpare) spare_.push_back(std::move(job.bytes));
            if (sparePacked_.size() < MaxSpare) sparePacked_.push_back(std::move(job.packed));
        }
        if (!more) done_ = true;
    }
    writing_ = false;
    changed_.notify_all();
}

// Writes one job to the file; false after the last.
bool ZipStream::writeJob(Job& job) {
    switch (job.kind) {
        case Job::Kind::Begin:
            if (inEntry_) endEntry();
            startEntry(job.bytes);
            return true;
        case Job::Kind::Stored:
            if (inEntry_) endEntry();
            writeStoredEntry(job);
            return true;
        case Job::Kind::Data:
            if (inEntry_) addToEntry(job);
            return true;
        case Job::Kind::Finish:
            if (inEntry_) endEntry();
            writeDirectory();
            return false;
        case Job::Kind::Abandon:
            break;
    }
    return false;
}

void ZipStream::startEntry(const std::string& name) {
    if (failed()) return;
    entries_.push_back({name, written_, 0, 0, 0, Deflated});
    inEntry_ = true;
    std::string header;
    put32(header, LocalHeaderSignature);
    put16(header, VersionNeeded);
    put16(header, 0);  // flags: the sizes are in this header, filled in afterwards
    put16(header, Deflated);
    put16(header, dosTime_);
    put16(header, dosDate_);
    put32(header, 0);  // checksum
    put32(header, 0);  // packed size
    put32(header, 0);  // size
    put16(header, static_cast<std::uint16_t>(name.size()));
    put16(header, 0);  // no extra field
    header += name;
    writeOut(header);
}

void ZipStream::writeStoredEntry(const Job& job) {
    if (failed()) return;
    const auto crc =
        static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(job.stored.data()),
                                         static_cast<uInt>(job.stored.size())));
    const auto size = static_cast<std::uint32_t>(job.stored.size());
    entries_.push_back({job.bytes, written_, crc, size, size, Stored});
    std::string header;
    put32(header, LocalHeaderSignature);
    put16(header, VersionNeeded);
    put16(header, 0);
    put16(header, Stored);
    put16(header, dosTime_);
    put16(header, dosDate_);
    put32(header, crc);
    put32(header, size);
    put32(header, size);
    put16(header, static_cast<std::uint16_t>(job.bytes.size()));
    put16(header, 0);
    header += job.bytes;
    writeOut(header);
    writeOut(job.stored);
}

void ZipStream::addToEntry(const Job& job) {
    if (failed()) return;
    Entry& entry = entries_.back();
    entry.crc = static_cast<std::uint32_t>(
        crc32_combine(entry.crc, job.crc, static_cast<z_off_t>(job.bytes.size())));
    entry.size += job.bytes.size();
    entry.packedSize += job.packed.size();
    writeOut(job.packed);
}

void ZipStream::endEntry() {
    inEntry_ = false;
    if (failed()) return;
    Entry& entry = entries_.back();
    writeOut(FinalBlock);
    entry.packedSize += FinalBlock.size();
    if (entry.size > ZipLimit || entry.packedSize > ZipLimit || entry.offset > ZipLimit) {
        fail("файл больше 4 ГБ, такой не записать");
        return;
    }
    std::string sizes;
    put32(sizes, entry.crc);
    put32(sizes, static_cast<std::uint32_t>(entry.packedSize));
    put32(sizes, static_cast<std::uint32_t>(entry.size));
    patch(entry.offset + LocalSizesAt, sizes);
}

void ZipStream::writeDirectory() {
    if (failed()) return;
    const std::uint64_t start = written_;
    std::string directory;
    for (const Entry& entry : entries_) {
        put32(directory, DirectorySignature);
        put16(directory, (3 << 8) | VersionNeeded);  // made on Unix
        put16(directory, VersionNeeded);
        put16(directory, 0);
        put16(directory, entry.method);
        put16(directory, dosTime_);
        put16(directory, dosDate_);
        put32(directory, entry.crc);
        put32(directory, static_cast<std::uint32_t>(entry.packedSize));
        put32(directory, static_cast<std::uint32_t>(entry.size));
        put16(directory, static_cast<std::uint16_t>(entry.name.size()));
        put16(directory, 0);               // extra field
        put16(directory, 0);               // comment
        put16(directory, 0);               // disk
        put16(directory, 0);               // internal attributes
        put32(directory, 0100644u << 16);  // a plain file, rw-r--r--
        put32(directory, static_cast<std::uint32_t>(entry.offset));
        directory += entry.name;
    }
    if (start > ZipLimit || entries_.size() > 0xffff) {
        fail("файл больше 4 ГБ, такой не записать");
        return;
    }
    const auto directorySize = static_cast<std::uint32_t>(directory.size());
    put32(directory, DirectoryEndSignature);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, static_cast<std::uint16_t>(entries_.size()));
    put16(directory, static_cast<std::uint16_t>(entries_.size()));
    put32(directory, directorySize);
    put32(directory, static_cast<std::uint32_t>(start));
    put16(directory, 0);  // comment
    writeOut(directory);
}

void ZipStream::writeOut(std::string_view bytes) {
    while (!bytes.empty() && !failed()) {
        const long done = common::writeToFile(fd_, bytes.data(), bytes.size());
        if (done < 0) {
            if (errno == EINTR) continue;
            fail(common::writeFailureReason(errno));
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
        written_ += static_cast<std::uint64_t>(done);
    }
}

void ZipStream::patch(std::uint64_t offset, std::string_view bytes) {
    while (!bytes.empty() && !failed()) {
        const long done = common::writeToFileAt(fd_, bytes.data(), bytes.size(), offset);
        if (done < 0) {
            if (errno == EINTR) continue;
            fail(common::writeFailureReason(errno));
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(done));
        offset += static_cast<std::uint64_t>(done);
    }
}

void ZipStream::fail(const std::string& reason) {
    {
        const std::lock_guard lock(errorMutex_);
        if (error_.empty()) error_ = reason;
    }
    failed_.store(true, std::memory_order_relaxed);
}

}  // namespace documents
