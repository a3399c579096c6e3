#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "common/result.h"

namespace documents {

using common::Status;

// A zip archive written to a file as its entries are produced: a workbook of a million rows is
// never held in memory. Each piece written is deflated on its own by one of a few threads, so
// that compressing, the costliest part of a workbook, runs beside the work that produces the
// bytes and on every core; the pieces are joined into one deflate stream per entry (each ends
// on a byte, as a sync flush leaves it) and written in order. It is the one zip writer of
// the documents: workbooks and ODF text alike. Sizes are limited to 4 GiB (no
// zip64); a larger archive is refused.
class ZipStream {
  public:
    // Opens `path` for writing (creating or emptying it); a failure shows in finish().
    explicit ZipStream(const std::string& path);
    // Stops the threads; an archive not finished is left incomplete for the caller to remove.
    ~ZipStream();
    ZipStream(const ZipStream&) = delete;
    ZipStream& operator=(const ZipStream&) = delete;

    // Starts the entry `name`, deflated, ending the one before.
    void beginEntry(std::string name);
    // Adds the whole entry `name` stored as it is, ending the one before: an OpenDocument
    // package's first entry, "mimetype", must be stored so that its type can be read at a fixed
    // place of the file.
    void addStoredEntry(std::string name, std::string_view bytes);
    // Adds `bytes` to the current entry. `bytes` is taken and left empty, with the room of an
    // earlier buffer, so that a producer appends into the same few buffers again and again.
    void write(std::string& bytes);
    void write(std::string_view bytes);

    // True once something failed: what is written after it is dropped, so a producer may stop.
    bool failed() const { return failed_.load(std::memory_order_relaxed); }

    // Ends the last entry, writes the archive's directory and closes the file. The error says
    // why the archive is not complete, in the user's words.
    Status finish();

  private:
    struct Job {
        enum class Kind { Begin, Stored, Data, Finish, Abandon } kind;
        std::string bytes = {};   // the entry's name for Begin and Stored
        std::string stored = {};  // a stored entry's bytes
        enum class State { Waiting, Compressing, Done } state = State::Waiting;
        std::string packed = {};
        std::uint32_t crc = 0;  // of `bytes`
    };
    struct Entry {
        std::string name;
        std::uint64_t offset = 0;
        std::uint32_t crc = 0;
        std::uint64_t packedSize = 0;
        std::uint64_t size = 0;
        std::uint16_t method = 0;
    };
    class Deflater;

    void submit(Job job);
    void compressLoop();
    // Writes the finished jobs at the front of the queue, in order; one thread at a time.
    void writeFinishedJobs(std::unique_lock<std::mutex>& lock);
    bool writeJob(Job& job);
    void startEntry(const std::string& name);
    void writeStoredEntry(const Job& job);
    void addToEntry(const Job& job);
    void endEntry();
    void writeDirectory();
    void writeOut(std::string_view bytes);
    void patch(std::uint64_t offset, std::string_view bytes);
    void fail(const std::string& reason);

    // Shared by the producer and the threads, under the mutex.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> queue_;                 // in the order written, each job until it is written
    std::vector<std::string> spare_;        // buffers for the producer's bytes
    std::vector<std::string> sparePacked_;  // and for the compressed ones
    bool writing_ = false;                  // a thread is writing the front of the queue
    bool done_ = false;                     // the last job is written, the threads may end
    std::atomic<bool> failed_{false};

    // The first failure, from whichever thread met it.
    std::mutex errorMutex_;
    std::string error_;

    // The file, touched only by the one thread that writes (and by finish() once all ended).
    int fd_ = -1;
    std::uint64_t written_ = 0;
    std::vector<Entry> entries_;
    bool inEntry_ = false;
    std::uint16_t dosTime_ = 0;
    std::uint16_t dosDate_ = 0;

    std::vector<std::thread> threads_;
    bool finished_ = false;
};

}  // namespace documents
