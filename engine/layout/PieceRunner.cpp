/*
 * Runs pieces on the calling thread plus helper threads, each claiming the next index from an
 * atomic counter until the count runs out, a cancel comes or the first failure occurs. One mutex
 * and condition variable carry three things: the start signal, that first failure, and the write
 * turn, which passes in piece order.
 */
#include "layout/PieceRunner.h"

#include <algorithm>
#include <new>
#include <system_error>

namespace tarvoss {

namespace {

// Enough threads to keep the disk and the cipher busy at once; each holds one
// piece buffer, so this also bounds the memory of a transform.
constexpr unsigned kMaxWorkers = 4;

}  // namespace

// hardware_concurrency may report 0, hence the floor of 2; with 8 cores and 3 pieces the result is
// min(3, min(8, 4)) = 3 workers.
unsigned PieceRunner::WorkersFor(std::uint64_t pieceCount) {
    if (pieceCount < 2) return 1;
    const unsigned cores = std::max(2u, std::min(std::thread::hardware_concurrency(), kMaxWorkers));
    return static_cast<unsigned>(std::min<std::uint64_t>(pieceCount, cores));
}

Status PieceRunner::Run(std::uint64_t pieceCount, unsigned workers, const Work& work) {
    pieceCount_ = pieceCount;
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(workers);
    } catch (const std::bad_alloc&) {
        return Failed(ErrorCondition::OutOfMemory);
    }
    // Fewer helpers than asked still run; only none at all fails, and then the calling thread
    // claims no piece either.
    if (!StartHelpers(workers, work, helpers)) Fail({ErrorCode(ErrorCondition::NoThreads)});
    Start();
    if (!failed_.load()) Worker(0, work);
    for (std::thread& helper : helpers) helper.join();
    if (failed_.load()) return Failure<SystemError>{error_};
    return {};
}

bool PieceRunner::StartHelpers(unsigned workers, const Work& work, std::vector<std::thread>& helpers) {
    for (unsigned worker = 1; worker < workers; ++worker) {
        try {
            helpers.emplace_back(&PieceRunner::Helper, this, worker, std::cref(work));
        } catch (const std::system_error&) {
            break;
        }
    }
    return workers == 1 || !helpers.empty();
}

void PieceRunner::Start() {
    {
        std::lock_guard lock(mutex_);
        started_ = true;
    }
    changed_.notify_all();
}

void PieceRunner::Helper(unsigned worker, const Work& work) {
    {
        std::unique_lock lock(mutex_);
        // Helpers hold back until every thread start has been tried, so no piece runs before the
        // run has everything it takes.
        changed_.wait(lock, [&] { return started_; });
    }
    Worker(worker, work);
}

void PieceRunner::Worker(unsigned worker, const Work& work) {
    while (!failed_.load(std::memory_order_relaxed)) {
        if (abandon_ != nullptr && abandon_->load(std::memory_order_relaxed)) {
            Fail({ErrorCode(ErrorCondition::Canceled)});
            return;
        }
        // fetch_add hands out each index exactly once, in increasing order.
        const std::uint64_t piece = next_.fetch_add(1);
        if (piece >= pieceCount_) return;
        if (const Status done = work(worker, piece); !done) {
            // A work that failed without the system's code failed its bytes.
            Fail(done.Error().code != 0 ? done.Error() : SystemError{ErrorCode(ErrorCondition::InputOutput)});
            return;
        }
    }
}

void PieceRunner::Fail(const SystemError& error) {
    {
        std::lock_guard lock(mutex_);
        // Only the first failure is kept. failed_ is set under the mutex, so a waiter in
        // WaitTurnToWrite cannot miss the wake-up.
        if (!failed_.load()) {
            error_ = error;
            failed_.store(true);
        }
    }
    changed_.notify_all();
}

bool PieceRunner::WaitTurnToWrite(std::uint64_t piece) {
    std::unique_lock lock(mutex_);
    // Piece k writes only after piece k - 1 has called Written.
    changed_.wait(lock, [&] { return failed_.load() || writtenBelow_ == piece; });
    return !failed_.load();
}

void PieceRunner::Written(std::uint64_t piece) {
    {
        std::lock_guard lock(mutex_);
        writtenBelow_ = piece + 1;
    }
    changed_.notify_all();
}

}  // namespace tarvoss
