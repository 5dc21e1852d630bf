#pragma once

// Jobs spread over threads whose results are taken in the order of the jobs: a batch computes
// its stations side by side and still prints their messages, and draws their PDFs, in the order
// the files were given; a large report forms blocks of rows side by side and writes them in order.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace platform {

// The threads a batch uses by default: one per processor the system reports, at least one.
inline unsigned DefaultJobs() {
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs work(i) for every i in [0, count) on `jobs` threads, and calls take(i, result) on the
// calling thread for i = 0, 1, 2, ... in that order, each as soon as its work is done. Workers
// run at most a few jobs ahead of the one taken last, so that waiting results stay few. With
// jobs <= 1 or a single job, everything runs on the calling thread, work then take, one job
// after the other. work runs on any thread and must touch nothing that another job touches; an
// exception it throws is thrown again by RunInOrder, on the calling thread, when its turn comes
// (the workers finish the jobs they hold and stop).
// Example: RunInOrder<std::string>(3, 2, Compute, Print) prints the results of jobs 0, 1, 2.
template <typename Result>
void RunInOrder(std::size_t count, unsigned jobs, const std::function<Result(std::size_t)>& work,
                const std::function<void(std::size_t, Result&)>& take) {
    if (jobs <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            Result result = work(i);
            take(i, result);
        }
        return;
    }
    struct Slot {
        std::optional<Result> result;
        std::exception_ptr error;
        bool done = false;
    };
    const std::size_t threads = std::min<std::size_t>(jobs, count);
    const std::size_t ahead = 4 * threads;  // jobs started beyond the one taken last
    std::vector<Slot> slots(count);
    std::mutex mutex;
    std::condition_variable jobDone;
    std::condition_variable jobTaken;
    std::size_t next = 0;   // the next job to start
    std::size_t taken = 0;  // jobs taken so far
    bool stop = false;

    auto worker = [&] {
        for (;;) {
            std::size_t i = 0;
            {
                std::unique_lock<std::mutex> lock(mutex);
                jobTaken.wait(lock, [&] { return stop || next >= count || next < taken + ahead; });
                if (stop || next >= count) {
                    return;
                }
                i = next++;
            }
            Slot slot;
            try {
                slot.result.emplace(work(i));
            } catch (...) {
                slot.error = std::current_exception();
            }
            slot.done = true;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                slots[i] = std::move(slot);
            }
            jobDone.notify_all();
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (std::size_t t = 0; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    auto finish = [&] {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            stop = true;
        }
        jobTaken.notify_all();
        for (std::thread& thread : pool) {
            thread.join();
        }
    };
    try {
        for (std::size_t i = 0; i < count; ++i) {
            Slot slot;
            {
                std::unique_lock<std::mutex> lock(mutex);
                jobDone.wait(lock, [&] { return slots[i].done; });
                slot = std::move(slots[i]);
            }
            if (slot.error) {
                std::rethrow_exception(slot.error);
            }
            take(i, *slot.result);
            {
                const std::lock_guard<std::mutex> lock(mutex);
                taken = i + 1;
            }
            jobTaken.notify_all();
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

}  // namespace platform
