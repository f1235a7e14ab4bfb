#pragma once
// The windows of one in-place transform, each through the recovery journal:
// the window's result (and the block it carries on) is computed from the
// file, written into the journal and flushed; only then is it written over
// the file and the file flushed.
//
// Three windows are in flight at once: while window w is written into the
// file and flushed (on a second thread), the record of window w + 1 is
// written into the journal and flushed, and window w + 2 is computed from
// the file (on a third). None of them touches bytes another writes: every
// window reads only past what the windows before it write, and computing
// only reads. The record of w + 1 is begun only once window w - 1 is on
// disk, so at any instant the newest whole record s has every window before
// s - 1 on disk, and writing windows s - 1 and s again from the journal and
// going on with s + 1 finishes the transform exactly. Each record also keeps
// the checksum of the results of every window before the one preceding it,
// so that a file can prove to be the one the journal serves (see
// ResumeProof.h).

#include "journal/InPlaceJournal.h"
#include "journal/WindowWriter.h"
#include "layout/FileProgress.h"
#include "layout/WindowPlan.h"
#include "platform/LargeBuffer.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace tarvoss {

class JournaledWindows {
public:
    JournaledWindows(const WindowPlan& plan, FileRecord& file, InPlaceJournal& journal, FileProgress& progress,
                     const CipherKey& key);

    // Takes the memory of three windows. Fails with OutOfMemory.
    Status Prepare();
    // Called once, before the first write to the file; a failure stops the
    // run with the file untouched.
    void BeforeFirstWrite(std::function<Status()> step) { beforeFirstWrite_ = std::move(step); }
    // Runs every window from the first.
    Status RunAll();
    // Writes the windows of the journal's two newest records again and runs
    // the windows after them; runs all when the journal has no record yet.
    // The file must have proved to be as the journal says first.
    Status Resume(const ResumePoint& point);
    // Computes `window` from the file as the run would after `point`,
    // without writing anything: the checksum of its result.
    Status ChecksumFromFile(const Window& window, const ResumePoint& point, std::uint64_t& outputChecksum);

    // Whether the file was written to (false: a failure left it untouched).
    bool FileWritten() const { return fileWritten_; }
    // Whether the failure was in writing the journal.
    bool JournalFailed() const { return journalFailed_; }

private:
    // A window's result with its carried block, and their checksums.
    struct Computed {
        LargeBuffer bytes;
        std::uint64_t outputChecksum = 0;
        std::uint64_t carryChecksum = 0;
    };
    static constexpr std::size_t kInFlight = 3;

    Status RunFrom(std::uint64_t first);
    // The window's result and carried block, from the file and the block
    // carried from the window before; keeps the block it carries on.
    Status Compute(const Window& window, Computed& computed);
    // Writes the computed window into the journal and flushes it.
    Status Record(const Window& window, const Computed& computed);
    Status WriteOut(const Window& window, const std::uint8_t* result);
    void Encipher(std::uint8_t* blocks, std::size_t count);
    // Writes a window again from its record; keeps its carried block.
    Status Redo(std::uint64_t index, const std::vector<std::uint8_t>& record);
    // The block carried on by `index`, from its record.
    void CarryFrom(std::uint64_t index, const std::vector<std::uint8_t>& record);

    const WindowPlan& plan_;
    FileRecord& file_;
    InPlaceJournal& journal_;
    FileProgress& progress_;
    const CipherKey& key_;
    WindowWriter writer_;
    Computed buffers_[kInFlight];
    std::vector<std::uint8_t> carry_;
    std::function<Status()> beforeFirstWrite_;
    // The finished part's checksum up to the window before the last two
    // recorded, and the result checksums of those two (oldest first).
    std::uint64_t finished_ = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> recent_;
    bool fileWritten_ = false;
    bool journalFailed_ = false;
};

}  // namespace tarvoss
