#pragma once

// Bytes handed on, in order, to a writing function that runs on a thread of its own, so that
// forming the next piece of a large report and writing the last one (the copy into the system's
// file cache) overlap.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace ortix::cli {

// Put copies a piece and returns; the thread passes the pieces to `write` in the order they were
// put. At most kQueued pieces wait at a time (Put then waits), so the memory held is a few
// pieces whatever the size of the whole. The thread starts only with the second piece: a text
// of one piece is written by Finish on the calling thread, as a plain call would write it.
// A failure of `write` is thrown again by the next Put or by Finish, on the calling thread; no
// piece after the failed one is written. Destroyed without Finish, the writer drops the pieces
// still waiting and stops its thread after the piece it is writing.
// Example: WriterThread w([&file](std::string_view b) { file.Write(b); }); w.Put(a); w.Put(b);
// w.Finish(); file.Commit();
class WriterThread {
  public:
    static constexpr std::size_t kQueued = 4;

    explicit WriterThread(std::function<void(std::string_view)> write) : write_(std::move(write)) {}
    ~WriterThread() {
        if (thread_.joinable()) {
            {
                const std::lock_guard lock(mutex_);
                pending_.clear();
                closing_ = true;
            }
            changed_.notify_all();
            thread_.join();
        }
    }
    WriterThread(const WriterThread&) = delete;
    WriterThread& operator=(const WriterThread&) = delete;

    void Put(std::string_view bytes) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return pending_.size() < kQueued || error_; });
        if (error_) {
            std::rethrow_exception(error_);
        }
        std::string piece;
        if (!spare_.empty()) {
            piece = std::move(spare_.back());
            spare_.pop_back();
        }
        piece.assign(bytes);
        pending_.push_back(std::move(piece));
        if (!thread_.joinable() && pending_.size() > 1) {
            thread_ = std::thread([this] { Run(); });
        }
        lock.unlock();
        changed_.notify_all();
    }

    // Returns when every piece is written; throws the failure of `write`, if any.
    void Finish() {
        if (!thread_.joinable()) {
            for (const std::string& piece : pending_) {
                write_(piece);
            }
            pending_.clear();
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            closing_ = true;
        }
        changed_.notify_all();
        thread_.join();
        if (error_) {
            std::rethrow_exception(error_);
        }
    }

  private:
    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return !pending_.empty() || closing_; });
            if (pending_.empty()) {
                return;
            }
            std::string piece = std::move(pending_.front());
            lock.unlock();
            std::exception_ptr failure;
            try {
                write_(piece);
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            // The piece leaves the queue only once written, so that Put waits for it too.
            if (!pending_.empty()) {
                pending_.pop_front();
            }
            if (failure) {
                error_ = failure;
                pending_.clear();
                changed_.notify_all();
                return;
            }
            piece.clear();
            spare_.push_back(std::move(piece));
            changed_.notify_all();
        }
    }

    std::function<void(std::string_view)> write_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> pending_;  // front: the piece being written, once the thread runs
    std::vector<std::string> spare_;   // written pieces whose memory is used again
    std::exception_ptr error_;
    bool closing_ = false;
    std::thread thread_;
};

}  // namespace ortix::cli
