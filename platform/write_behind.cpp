// The queue of output calls that the writer thread makes behind the program.
//
// The program's thread queues each call of a file that writes behind; a batch
// of queued calls runs either on the writer thread, woken once enough calls
// wait, or on the program's thread itself at the next look at the file system
// or the console (write_behind_finish), whichever comes first. One batch runs
// at a time, in queue order, so the calls reach the system in the order the
// program made them.
//
// The calls and their bytes lie in two rings of fixed size that the program's
// thread fills and the batches empty in the same order; the writer thread
// allocates nothing, and the memory the queue holds never grows with the run.
// A ring without room for the next call is emptied on the program's thread.
//
// A call that fails stops the queue where it stands: the calls after it are
// not made (a close still cuts and closes its file, so that no file written
// over keeps old bytes behind its new ones), and the program's thread ends the
// run at its next queued call or look, with the console's text cut back to
// what it held when the failed call was made.
#include "platform/write_behind.h"

#include <malloc.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>

#include "platform/console.h"
#include "platform/out_target.h"

namespace platform {

namespace behind_detail {

struct File {
    Out_Target target;
    bool append = false;
    bool make_new = false;
    Behind_Failure failure;  // without its name: the target's name is the file's
    File* next_free = nullptr;

    void Take_Failure(const Behind_Failure& f) {
        failure.module = f.module;
        failure.line = f.line;
        failure.write_checked = f.write_checked;
    }
};

}  // namespace behind_detail

namespace {

using behind_detail::File;

struct Call {
    enum class Kind : unsigned char { Open, Write, Close };
    Kind kind = Kind::Open;
    bool checked = false;  // a close whose result the caller acts on
    File* file = nullptr;
    std::uint64_t at = 0;    // a write's bytes: their place in the byte ring, counted from the start
    std::size_t size = 0;
    Console_Mark mark;       // what the console had been given when the call was made
};

class Queue {
public:
    Queue() {
        // The files' records are made here, at the start of the run, with
        // room for a usual name: made later, among a program's memory at its
        // height, they would hold the heap up for the rest of the run.
        for (File& f : files_) {
            f.target.name.reserve(kNameRoom);
            f.next_free = free_files_;
            free_files_ = &f;
        }
    }

    void Start(Behind_Report report) {
        report_ = report;
        if (thread_tried_) return;
        thread_tried_ = true;
        Start_Thread();
    }

    File* New_File() {
        if (free_files_ == nullptr) Finish();  // the files closed since come back
        File* f = free_files_;
        if (f == nullptr) return new File();  // more files open at once than records: kept once closed
        free_files_ = f->next_free;
        f->next_free = nullptr;
        return f;
    }

    // Queues a call; a write's bytes are copied into the byte ring.
    void Push(const Call& call, const char* bytes = nullptr) {
        bool wake = false;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (!Room_For(call.size)) {
                lock.unlock();
                Finish();
                lock.lock();
            }
            // The slot's last call is taken back before the slot is used again.
            Reclaim();
            Call& slot = calls_[pushed_ % kCalls];
            slot = call;
            if (call.size > 0) {
                std::uint64_t at = bytes_pushed_;
                if (at % kBytes + call.size > kBytes) at += kBytes - at % kBytes;  // a write's bytes lie in one piece
                std::memcpy(byte_ring_ + at % kBytes, bytes, call.size);
                slot.at = at;
                bytes_pushed_ = at + call.size;
            }
            ++pushed_;
            const bool enough = Enough();
            wake = enough && sleeping_ && !busy_;
        }
        if (wake) work_.notify_one();
        // A failure ends the run at once.
        if (failed_.load(std::memory_order_acquire)) Finish();
    }

    void Finish() {
        for (;;) {
            std::unique_lock<std::mutex> lock(mutex_);
            while (busy_) done_cv_.wait(lock);
            if (done_ == pushed_) {
                Reclaim();
                break;
            }
            const std::uint64_t end = Take_Batch();
            lock.unlock();
            Run(end);
            lock.lock();
            End_Batch(end);
        }
        if (failed_.load(std::memory_order_acquire) && !reporting_) Report();
    }

    // True when calls are queued or running: a look may have to wait for them.
    bool Pending() {
        std::lock_guard<std::mutex> lock(mutex_);
        return done_ != pushed_;
    }

private:
    // The rings: calls, and the bytes of their writes; a longer write comes
    // in pieces of at most kPiece bytes. The writer thread wakes for a quarter
    // of either ring. Small rings: a run's result files are mostly small, and
    // a ring's pages count in the run's memory once it has gone round.
    static constexpr std::size_t kCalls = 128;
    static constexpr std::size_t kBytes = 16 * 1024;
    // Records of files queued or open, each with room for a name of this length.
    static constexpr std::size_t kFiles = 64;
    static constexpr std::size_t kNameRoom = 64;

public:
    static constexpr std::size_t kPiece = kBytes / 4;

private:
    static constexpr std::size_t kWakeCalls = kCalls / 4;
    static constexpr std::size_t kWakeBytes = kBytes / 4;

    // Under the lock: whether the rings have room for one more call with size
    // bytes, counting the end of the byte ring that a write passes over to lie
    // in one piece.
    bool Room_For(std::size_t size) const {
        if (pushed_ - done_ >= kCalls) return false;
        if (size == 0) return true;
        const std::uint64_t skip = bytes_pushed_ % kBytes + size > kBytes ? kBytes - bytes_pushed_ % kBytes : 0;
        return bytes_pushed_ + skip + size - bytes_done_ <= kBytes;
    }

    // Under the lock: whether the thread has calls enough to wake for.
    bool Enough() const {
        return pushed_ - taken_ >= kWakeCalls || bytes_pushed_ - taken_bytes_ >= kWakeBytes;
    }

    // Under the lock: the calls queued so far become the batch; its end.
    std::uint64_t Take_Batch() {
        busy_ = true;
        taken_ = pushed_;
        taken_bytes_ = bytes_pushed_;
        return pushed_;
    }
    void End_Batch(std::uint64_t end) {
        busy_ = false;
        done_ = end;
        bytes_done_ = taken_bytes_;
        done_cv_.notify_all();
    }

    void Run(std::uint64_t end) {
        for (std::uint64_t i = done_; i < end; ++i) Make(calls_[i % kCalls]);
    }

    // Under the lock: files whose close was made go back to the free files;
    // after a failure none does, since the report reads the failed file's own.
    void Reclaim() {
        if (failed_.load(std::memory_order_relaxed)) return;
        for (; reclaimed_ < done_; ++reclaimed_) {
            Call& c = calls_[reclaimed_ % kCalls];
            if (c.kind == Call::Kind::Close) {
                c.file->next_free = free_files_;
                free_files_ = c.file;
            }
        }
    }

    // Makes one call; after a failure only the closes are made.
    void Make(const Call& c) {
        Out_Target& target = c.file->target;
        const bool stopped = failed_.load(std::memory_order_relaxed);
        switch (c.kind) {
        case Call::Kind::Open:
            if (!stopped && !Open_Target(target, c.file->append, c.file->make_new)) Fail(c, true);
            return;
        case Call::Kind::Write:
            if (!stopped) Write_Target(target, byte_ring_ + c.at % kBytes, c.size);
            return;
        case Call::Kind::Close: {
            const bool written = !target.failed;
            const bool closed = Close_Target(target);
            if (!stopped && !(written && closed) && c.checked && c.file->failure.write_checked) Fail(c, false);
            return;
        }
        }
    }

    void Fail(const Call& c, bool open_failed) {
        failure_ = c.file;
        failure_open_ = open_failed;
        failure_mark_ = c.mark;
        failed_.store(true, std::memory_order_release);
    }

    void Report() {
        reporting_ = true;
        // The console shows nothing the program wrote after the failed call.
        console_drop_since(failure_mark_);
        Behind_Failure failure = failure_->failure;
        failure.name = failure_->target.name;
        if (report_ != nullptr) report_(failure, failure_open_);
    }

    static void* Thread_Main(void* self) {
        static_cast<Queue*>(self)->Serve();
        return nullptr;
    }

    void Start_Thread() {
        // What the thread allocates (a folder search when it makes a file)
        // comes from the program's own heap, not from an arena of its own.
        ::mallopt(M_ARENA_MAX, 1);
        pthread_attr_t attr;
        if (::pthread_attr_init(&attr) != 0) return;
        // A small stack: the thread makes system calls and a folder search.
        ::pthread_attr_setstacksize(&attr, 256 * 1024);
        ::pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
        pthread_t thread;
        // Without a thread every call runs on the program's thread.
        ::pthread_create(&thread, &attr, &Queue::Thread_Main, this);
        ::pthread_attr_destroy(&attr);
    }

    void Serve() {
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            while (busy_ || !Enough()) {
                sleeping_ = true;
                work_.wait(lock);
                sleeping_ = false;
            }
            const std::uint64_t end = Take_Batch();
            lock.unlock();
            Run(end);
            lock.lock();
            End_Batch(end);
        }
    }

    // The rings, filled by the program's thread only; a batch reads the
    // calls it took and their bytes.
    Call calls_[kCalls];
    char byte_ring_[kBytes];
    File files_[kFiles];
    File* free_files_ = nullptr;       // of the program's thread

    std::mutex mutex_;                 // guards what follows
    std::uint64_t bytes_pushed_ = 0;   // the end of the bytes queued
    std::uint64_t reclaimed_ = 0;      // calls whose files were taken back
    std::condition_variable work_;     // calls wait for the thread
    std::condition_variable done_cv_;  // a batch has run
    std::uint64_t pushed_ = 0;         // calls queued
    std::uint64_t taken_ = 0;          // calls taken into a batch
    std::uint64_t taken_bytes_ = 0;
    std::uint64_t done_ = 0;           // calls made
    std::uint64_t bytes_done_ = 0;     // the end of the bytes of the calls made
    bool busy_ = false;          // a batch is running
    bool sleeping_ = false;      // the thread waits for calls
    bool thread_tried_ = false;  // the thread was started (or could not be)

    bool reporting_ = false;     // the failure is being reported: the run ends
    std::atomic<bool> failed_{false};
    const File* failure_ = nullptr;  // the failed call's file, set once before failed_
    bool failure_open_ = false;
    Console_Mark failure_mark_;
    Behind_Report report_ = nullptr;
};

// Made when writing behind starts; lives until process exit, since the thread
// may still wait on it then.
Queue* started_queue = nullptr;

Queue& The_Queue() { return *started_queue; }

}  // namespace

void write_behind_start(Behind_Report report) {
    if (started_queue == nullptr) started_queue = new Queue();
    The_Queue().Start(report);
}

bool write_behind_active() { return started_queue != nullptr; }

void write_behind_finish() {
    if (started_queue != nullptr) The_Queue().Finish();
}

namespace behind_detail {

bool Pending() { return started_queue != nullptr && The_Queue().Pending(); }

namespace {

Call New_Call(Call::Kind kind, File* file) {
    Call c;
    c.kind = kind;
    c.file = file;
    c.mark = console_mark();
    return c;
}

}  // namespace

File* Open(const std::string& name, bool append, bool make_new, const Behind_Failure& failure) {
    Queue& queue = The_Queue();
    File* file = queue.New_File();
    file->target.name = name;
    file->append = append;
    file->make_new = make_new;
    file->Take_Failure(failure);
    queue.Push(New_Call(Call::Kind::Open, file));
    return file;
}

File* Adopt(const Out_Target& target, const Behind_Failure& failure) {
    Queue& queue = The_Queue();
    File* file = queue.New_File();
    file->target = target;
    file->Take_Failure(failure);
    return file;
}

void Write(File* file, const char* bytes, std::size_t size) {
    while (size > 0) {
        Call c = New_Call(Call::Kind::Write, file);
        c.size = std::min(size, Queue::kPiece);
        The_Queue().Push(c, bytes);
        bytes += c.size;
        size -= c.size;
    }
}

void Close(File* file, bool checked) {
    Call c = New_Call(Call::Kind::Close, file);
    c.checked = checked;
    The_Queue().Push(c);
}

}  // namespace behind_detail

}  // namespace platform
