#include "journal/JournaledWindows.h"

#include "cipher/BlockCipher.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

namespace tarvoss {

namespace {

// Runs `work` on a thread of its own while the caller goes on; Wait() gives
// its result. Where no thread can be started, the work runs at once on the
// caller's thread.
class Background {
public:
    template <typename Work>
    explicit Background(Work work) {
        const auto run = [this, work] { result_ = work(); };
        try {
            thread_ = std::thread(run);
        } catch (const std::system_error&) {
            run();
        }
    }
    ~Background() {
        if (thread_.joinable()) thread_.join();
    }

    Status Wait() {
        if (thread_.joinable()) thread_.join();
        return result_;
    }

private:
    std::thread thread_;
    Status result_;
};

// Below this many blocks per half, starting a thread costs more than it saves.
constexpr std::size_t kBlocksWorthAThread = 4096;

}  // namespace

JournaledWindows::JournaledWindows(const WindowPlan& plan, FileRecord& file, InPlaceJournal& journal,
                                   FileProgress& progress, const CipherKey& key)
    : plan_(plan), file_(file), journal_(journal), progress_(progress), key_(key), writer_(file, journal) {}

Status JournaledWindows::Prepare() {
    for (Computed& buffer : buffers_)
        if (Status status = buffer.bytes.Allocate(plan_.BufferBytes()); !status) return status;
    return {};
}

Status JournaledWindows::RunAll() { return RunFrom(0); }

Status JournaledWindows::Resume(const ResumePoint& point) {
    if (!point.started) return RunFrom(0);
    const std::uint64_t newest = point.newest;
    if (newest > 0)
        if (Status status = Redo(newest - 1, point.previousData); !status) return status;
    if (Status status = Redo(newest, point.newestData); !status) return status;
    finished_ = point.newestHead.finishedChecksum;
    recent_.clear();
    if (newest > 0) recent_.emplace_back(newest - 1, point.previousHead.outputChecksum);
    recent_.emplace_back(newest, point.newestHead.outputChecksum);
    return RunFrom(newest + 1);
}

Status JournaledWindows::ChecksumFromFile(const Window& window, const ResumePoint& point,
                                          std::uint64_t& outputChecksum) {
    carry_.clear();
    if (point.started) CarryFrom(point.newest, point.newestData);
    Computed& computed = buffers_[0];
    if (Status status = Compute(window, computed); !status) return status;
    outputChecksum = computed.outputChecksum;
    return {};
}

void JournaledWindows::CarryFrom(std::uint64_t index, const std::vector<std::uint8_t>& record) {
    const Window window = plan_.At(index);
    carry_.assign(record.begin() + static_cast<std::ptrdiff_t>(window.outputLength), record.end());
}

Status JournaledWindows::Redo(std::uint64_t index, const std::vector<std::uint8_t>& record) {
    const Window window = plan_.At(index);
    if (record.size() != window.outputLength + window.carryLength) return Failed(ErrorCondition::BadData);
    if (Status status = WriteOut(window, record.data()); !status) return status;
    CarryFrom(index, record);
    return {};
}

Status JournaledWindows::RunFrom(std::uint64_t first) {
    const std::uint64_t count = plan_.Count();
    if (first == 0) {
        finished_ = NothingFinished(journal_.Seal());
        recent_.clear();
    }
    if (first >= count) return {};
    const auto bufferOf = [&](std::uint64_t index) -> Computed& { return buffers_[(index - first) % kInFlight]; };
    Window current = plan_.At(first);
    if (Status status = Compute(current, bufferOf(first)); !status) return status;
    // The window after the newest recorded, computed meanwhile on a thread
    // of its own into the buffer of a window already in the file; the second
    // window while the first is recorded, since nothing is written to the
    // file before that.
    std::optional<Background> computing;
    const auto computeAhead = [&](std::uint64_t index) {
        if (index >= count) return;
        computing.emplace(
            [this, window = plan_.At(index), &computed = bufferOf(index)] { return Compute(window, computed); });
    };
    computeAhead(first + 1);
    if (Status status = Record(current, bufferOf(first)); !status) return status;
    for (std::uint64_t index = first; index < count; ++index) {
        if (!fileWritten_ && beforeFirstWrite_)
            if (Status status = beforeFirstWrite_(); !status) return status;
        fileWritten_ = true;
        Background writing([&, current, result = bufferOf(index).bytes.Data()] { return WriteOut(current, result); });
        // Meanwhile the next window goes into the journal: window index - 1
        // is on disk, and nothing of the next one is read again.
        Status recorded;
        Window next;
        if (index + 1 < count) {
            next = plan_.At(index + 1);
            recorded = computing->Wait();
            computing.reset();
            if (recorded) {
                computeAhead(index + 2);
                recorded = Record(next, bufferOf(index + 1));
            }
        }
        if (Status status = writing.Wait(); !status) return status;
        if (!recorded) return recorded;
        current = next;
        // 100 only once the file is complete, cut to length and closed.
        progress_.store(static_cast<std::uint32_t>(std::min<std::uint64_t>(99, 100 * (index + 1) / count)));
    }
    return {};
}

Status JournaledWindows::Compute(const Window& window, Computed& computed) {
    std::uint8_t* buffer = computed.bytes.Data();
    const FileLayout& layout = plan_.Layout();
    if (window.writesHeader) buffer[0] = layout.tail;
    if (window.takesCarry) {
        if (carry_.size() != layout.blockBytes) return Failed(ErrorCondition::BadData);
        std::memcpy(buffer, carry_.data(), carry_.size());
    }
    if (window.readLength > 0)
        if (Status read = file_.ReadAt(window.readOffset, buffer + window.readInto, window.readLength); !read)
            return read;
    const std::size_t cipherBytes = window.cipherBlocks * layout.blockBytes;
    std::memset(buffer + window.readInto + window.readLength, 0, cipherBytes - window.readLength);
    Encipher(buffer + window.readInto, window.cipherBlocks);
    carry_.assign(buffer + window.outputLength, buffer + window.outputLength + window.carryLength);
    const std::uint64_t seal = journal_.Seal();
    computed.outputChecksum = OutputChecksum(seal, buffer, window.outputLength);
    computed.carryChecksum = CarryChecksum(seal, window.index, buffer + window.outputLength, window.carryLength);
    return {};
}

Status JournaledWindows::Record(const Window& window, const Computed& computed) {
    // Windows up to the one before the preceding are on disk by now: they
    // join the finished part.
    while (!recent_.empty() && recent_.front().first + 2 <= window.index) {
        finished_ = AddFinished(finished_, recent_.front().first, recent_.front().second);
        recent_.erase(recent_.begin());
    }
    RecordHead head;
    head.window = window.index;
    head.outputLength = window.outputLength;
    head.carryLength = window.carryLength;
    head.outputChecksum = computed.outputChecksum;
    head.carryChecksum = computed.carryChecksum;
    head.finishedChecksum = finished_;
    recent_.emplace_back(window.index, head.outputChecksum);
    const Status recorded = journal_.WriteRecord(head, window.outputOffset, computed.bytes.Data());
    if (!recorded) journalFailed_ = true;
    return recorded;
}

void JournaledWindows::Encipher(std::uint8_t* blocks, std::size_t count) {
    const std::uint32_t blockBytes = plan_.Layout().blockBytes;
    const auto transform = [&](std::uint8_t* from, std::size_t piece) {
        TransformBlocks(plan_.GetDirection(), kCipherDelta, key_, static_cast<std::int32_t>(blockBytes / 4), from,
                        piece);
    };
    // Large windows are shared with a second thread: the cipher is the larger
    // part of the processor's work here.
    const std::size_t half = count / 2;
    if (half < kBlocksWorthAThread) {
        transform(blocks, count);
        return;
    }
    Background second([&]() -> Status {
        transform(blocks + half * blockBytes, count - half);
        return {};
    });
    transform(blocks, half);
    // Enciphering cannot fail: the wait only joins the second thread.
    static_cast<void>(second.Wait());
}

Status JournaledWindows::WriteOut(const Window& window, const std::uint8_t* result) {
    return writer_.Write(window, result);
}

}  // namespace tarvoss
