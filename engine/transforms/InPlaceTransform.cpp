// Encrypting and decrypting a file where it lies, through a recovery journal,
// and finishing a transform that was interrupted.

#include "transforms/InPlaceTransform.h"

#include "cipher/BlockCipher.h"
#include "gate/FileGate.h"
#include "journal/InPlaceJournal.h"
#include "journal/JournaledWindows.h"
#include "journal/ResumeProof.h"
#include "layout/FileLayout.h"
#include "platform/FileAttributes.h"
#include "platform/FileMark.h"
#include "platform/FileRecord.h"
#include "platform/FileSystem.h"
#include "transforms/FileTransforms.h"
#include "transforms/InPlaceOutcome.h"

#include <algorithm>
#include <atomic>
#include <optional>

namespace tarvoss {

namespace {

std::atomic<std::size_t> windowBytes{kDefaultInPlaceWindowBytes};

// Sets `report` and returns `failure` (for the run's error box and log).
Status Report(InPlaceReport& report, InPlaceOutcome outcome, const Status& failure,
              Direction pending = Direction::Encrypt) {
    report = {outcome, pending, ErrorOf(failure), {}};
    return failure;
}

// Reserves real disk space for the first `length` bytes of the file, now
// `currentLength` long, before its bytes change. When that fails (full disk,
// file size limit) the file keeps its length.
Status ReserveLength(FileRecord& file, std::uint64_t currentLength, std::uint64_t length) {
    const Status reserved = file.Allocate(length);
    if (reserved) return {};
    std::uint64_t now = 0;
    // The failure returned is the reservation's; a length that cannot be put
    // back is the journal's to undo (no window was written: its journal has
    // the first length, and the run cuts the file back to it).
    if (file.Size(now) && now != currentLength) static_cast<void>(file.Truncate(currentLength));
    return reserved;
}

// Sets the mark of a half-done run on the file and flushes it to the disk;
// where the file system keeps no marks, the journal alone tells.
Status MarkUnfinished(FileRecord& file, const std::string& journalPath) {
    const Status marked = SetUnfinishedMark(file, UnfinishedMarkText(journalPath));
    if (FailedWith(marked, ErrorCondition::NotSupported)) return {};
    if (!marked) return marked;
    return file.Sync();
}

// One file held for an in-place transform: locked from the first look to the
// end, open for writing with owner-write added for the run, its former
// permission bits put back on every way out.
class HeldFile {
public:
    ~HeldFile() {
        // On a failure: the bits go back, whatever state the file is in.
        // The failure being reported is the caller's; bits that cannot be put
        // back are the journal's (it keeps them, and the run that finishes
        // the file sets them).
        if (writable_ && saved_.ReadOnly()) static_cast<void>(RestoreFileAttributes(path_, saved_));
    }

    // Opens `path` and asks the gate, which locks it for the run; `identity`,
    // `birth` and `attributes` describe what was locked.
    Status Lock(const std::string& path, GateAnswer& answer) {
        path_ = path;
        guard_.access = FileAccess::Read;
        if (Status opened = guard_.Open(path); !opened) return opened;
        answer = AskGate(guard_, FileUse::TransformInPlace, path);
        identity = answer.identity;
        birth = answer.birth;
        return guard_.Attributes(attributes);
    }

    // The locked file, open for reading: what is checked before anything is written.
    FileRecord& Reader() { return guard_; }

    // Opens the locked file for writing; `saved` are the bits to put back.
    Status OpenForWriting(FileAttributes saved) {
        saved_ = saved;
        writable_ = true;
        if (Status writable = SetFileAttributesNormal(path_); !writable) return writable;
        file.access = FileAccess::ReadWrite;
        FileIdentity opened;
        Status status = file.Open(path_);
        if (status) status = file.Identity(opened);
        if (!status) return status;
        // The name was given to another file since it was locked.
        if (opened != identity) return Failed(ErrorCondition::Busy);
        return {};
    }

    // The file's final length, its bits back, all of it on disk, closed.
    // Only what the run itself added is cut: a length that is neither
    // `workingLength`, which the run gave the file, nor the final one was
    // changed by another program meanwhile (bytes appended), and the file
    // keeps every byte then (`lengthChanged`).
    Status Complete(std::uint64_t length, std::uint64_t workingLength, bool& lengthChanged) {
        std::uint64_t now = 0;
        lengthChanged = false;
        if (Status sized = file.Size(now); !sized) return sized;
        if (now != length && now != workingLength) {
            lengthChanged = true;
            return Failed(ErrorCondition::BadData);
        }
        Status status;
        if (now != length) status = file.Truncate(length);
        // The mark goes while the file may still be written; the flush below
        // takes it to the disk with the file's last bytes.
        if (status) status = ClearUnfinishedMark(file);
        if (status && saved_.ReadOnly()) status = CopyFileAttributes(saved_, file);
        if (status) status = file.Sync();
        if (status) status = file.Close();
        if (!status) return status;
        writable_ = false;
        return {};
    }

    FileIdentity identity;
    FileBirth birth;
    FileAttributes attributes;
    FileRecord file;

private:
    std::string path_;
    FileRecord guard_;
    FileAttributes saved_;
    bool writable_ = false;
};

// Both directions work within the encrypted length: encryption grows the
// file to it first, decryption cuts the file down from it at the end.
Status FinishWithJournal(HeldFile& held, InPlaceJournal& journal, const WindowPlan& plan, InPlaceReport& report) {
    const Direction direction = plan.GetDirection();
    bool lengthChanged = false;
    if (const Status completed = held.Complete(plan.FinalLength(), plan.Layout().encryptedLength, lengthChanged);
        !completed)
        return Report(report, lengthChanged ? InPlaceOutcome::LengthChanged : InPlaceOutcome::Unfinished, completed,
                      direction);
    // The file is finished and on disk: whatever befalls the journal now,
    // the file is never called partly transformed.
    if (const Status removed = journal.Remove(); !removed)
        return Report(report, InPlaceOutcome::JournalNotRemoved, removed, direction);
    return {};
}

// Whether the locked file is the one the journal serves, in a state the
// journal describes (see ResumeProof.h); checked through the reading handle,
// before the file is opened for writing or anything of it changes.
Status ProveFile(HeldFile& held, InPlaceJournal& journal, const WindowPlan& plan, const ResumePoint& point,
                 FileProgress& progress, const CipherKey& key, bool& matches) {
    const JournalHeader& header = journal.Header();
    // A file made anew on the freed inode has another birth.
    matches = !header.birth.known || held.birth == header.birth;
    if (!matches) return {};
    JournaledWindows proving(plan, held.Reader(), journal, progress, key);
    if (Status prepared = proving.Prepare(); !prepared) return prepared;
    const auto computeFromFile = [&](const Window& window, std::uint64_t& checksum) {
        return proving.ChecksumFromFile(window, point, checksum);
    };
    return FileIsAsJournalSays(plan, held.Reader(), point, journal.Seal(), kCipherDelta, key, computeFromFile, matches);
}

// Finishes the transform the journal records.
Status Resume(HeldFile& held, InPlaceJournal& journal, bool foundByPath, FileProgress& progress, const CipherKey& key,
              InPlaceReport& report) {
    const JournalHeader& header = journal.Header();
    const Direction pending = header.direction;
    // A journal is named after its file's device and inode: one whose header
    // names others is damaged, unless the gate found it by the file's path and
    // birth (the device number or inode changed since).
    if (header.identity != held.identity && !foundByPath)
        return Report(report, InPlaceOutcome::JournalDamaged, Failed(ErrorCondition::BadData), pending);
    const WindowPlan plan(pending, header.layout, static_cast<std::size_t>(header.windowBytes));
    ResumePoint point;
    bool intact = false;
    if (const Status found = journal.FindResumePoint(plan, point, intact); !found)
        return Report(report, InPlaceOutcome::JournalUnreadable, found, pending);
    if (!intact) return Report(report, InPlaceOutcome::JournalDamaged, Failed(ErrorCondition::BadData), pending);
    if (!KeyMatches(header, kCipherDelta, key))
        return Report(report, InPlaceOutcome::WrongKey, Failed(ErrorCondition::AccessDenied), pending);
    bool matches = false;
    if (Status proved = ProveFile(held, journal, plan, point, progress, key, matches); !proved) return proved;
    if (!matches) return Report(report, InPlaceOutcome::FileChanged, Failed(ErrorCondition::BadData), pending);

    if (Status opened = held.OpenForWriting(FileAttributes{header.permissions}); !opened) return opened;
    JournaledWindows windows(plan, held.file, journal, progress, key);
    if (Status prepared = windows.Prepare(); !prepared) return prepared;
    if (const Status resumed = windows.Resume(point); !resumed)
        return Report(report, InPlaceOutcome::Unfinished, resumed, pending);
    return FinishWithJournal(held, journal, plan, report);
}

// A transform from the start: the journal is made durable before the first
// change to the file.
Status Start(Direction direction, HeldFile& held, const std::string& path, FileProgress& progress, const CipherKey& key,
             std::int32_t n, InPlaceReport& report) {
    FileRecord& file = held.file;
    std::uint64_t length = 0;
    Status status = held.OpenForWriting(held.attributes);
    if (status) status = file.Size(length);
    if (!status) return status;
    FileLayout layout;
    status = direction == Direction::Encrypt ? LayoutOfPlainFile(length, n, layout)
                                             : LayoutOfEncryptedFile(file, length, kCipherDelta, key, n, layout);
    if (!status) return status;
    // A file smaller than a window gets a window (and a journal) of its size.
    const std::uint64_t dataBytes = std::max<std::uint64_t>(layout.blockBytes, layout.encryptedLength - 1);
    const WindowPlan plan(direction, layout,
                          static_cast<std::size_t>(std::min<std::uint64_t>(InPlaceWindowBytes(), dataBytes)));
    JournalHeader header;
    header.direction = direction;
    header.blockWords = n;
    header.identity = held.identity;
    header.birth = held.birth;
    header.path = ResolvedPath(path);
    header.layout = layout;
    header.windowBytes = plan.WindowBytes();
    header.permissions = held.attributes.bits;
    MakeKeyCheck(header, kCipherDelta, key);

    InPlaceJournal journal;
    JournaledWindows windows(plan, file, journal, progress, key);
    if (status = windows.Prepare(); !status) return status;
    const std::string journalPath = JournalPathFor(held.identity);
    status = journalPath.empty() ? Status(Failed(ErrorCondition::NotFound)) : journal.Create(journalPath, header);
    if (!status) return Report(report, InPlaceOutcome::JournalUnwritable, status);
    // The file carries the mark of a half-done run, on the disk, before its
    // first byte changes: whoever reaches it without this journal knows.
    if (status = MarkUnfinished(file, journalPath); !status) {
        // Nothing of the file changed. The mark goes, on the disk, and then
        // the journal; where either fails, both stay: a journal of an
        // unchanged file, which the next run on the file finishes as a no-op.
        if (ClearUnfinishedMark(file) && file.Sync()) static_cast<void>(journal.Remove());
        return Report(report, InPlaceOutcome::JournalUnwritable, status);
    }
    // Growing the file is its first change, so it comes after the first
    // record: a journal without a record then proves that the file still has
    // its first length.
    windows.BeforeFirstWrite([&]() -> Status {
        if (direction == Direction::Decrypt) return {};
        return ReserveLength(file, length, layout.encryptedLength);
    });
    const Status ran = windows.RunAll();
    if (ran) return FinishWithJournal(held, journal, plan, report);
    if (windows.FileWritten()) return Report(report, InPlaceOutcome::Unfinished, ran);
    // Nothing of the file changed but perhaps its length: it is put back as it
    // was, and only then the journal goes.
    std::uint64_t now = 0;
    status = file.Size(now);
    if (status && now != length) status = file.Truncate(length);
    // The mark goes, on the disk, before the journal it names.
    if (status) status = ClearUnfinishedMark(file);
    if (status) status = file.Sync();
    if (status) status = journal.Remove();
    if (!status) return Report(report, InPlaceOutcome::Unfinished, ran);
    return windows.JournalFailed() ? Report(report, InPlaceOutcome::JournalUnwritable, ran) : ran;
}

// Where the gate refuses the file: the outcome the user reads.
Status Refusal(const GateAnswer& answer, InPlaceReport& report) {
    report = RefusalReport(answer);
    return Failure<SystemError>{report.error};
}

// `direction` empty: only finish what is pending.
Status Transform(std::optional<Direction> direction, FileProgress& progress, const std::string& path,
                 const CipherKey& key, std::int32_t n, bool& wasPending, InPlaceReport& report) {
    wasPending = false;
    HeldFile held;
    GateAnswer gate;
    if (Status locked = held.Lock(path, gate); !locked) return locked;
    const GateVerdict verdict = gate.For(FileUse::TransformInPlace);
    if (verdict == GateVerdict::Refuse) return Refusal(gate, report);
    InPlaceJournal journal;
    if (verdict == GateVerdict::FinishFirst) {
        if (const Status opened = journal.Open(gate.journalPath, FileAccess::ReadWrite); !opened)
            return Report(report,
                          FailedWith(opened, ErrorCondition::BadData) ? InPlaceOutcome::JournalDamaged
                                                                      : InPlaceOutcome::JournalUnreadable,
                          opened);
        wasPending = true;
        const Direction pending = journal.Header().direction;
        if (Status resumed = Resume(held, journal, gate.foundByPath, progress, key, report); !resumed) return resumed;
        if (direction && *direction != pending)
            return Report(report, InPlaceOutcome::FinishedOtherWay, Failed(ErrorCondition::AlreadyDone), pending);
        return {};
    }
    // A journal whose creation a crash cut short never got as far as the
    // first change of the file: it is of no use.
    if (const std::string journalPath = JournalPathFor(held.identity); !journalPath.empty()) {
        const std::string creation = JournalCreationPath(journalPath);
        if (PathIsTaken(creation))
            if (const Status deleted = DeleteFile(creation); !deleted)
                return Report(report, InPlaceOutcome::JournalUnreadable, deleted);
    }
    if (!direction) return {};
    return Start(*direction, held, path, progress, key, n, report);
}

// The failure of a transform that stopped at `report`: a failure with no
// outcome of its own carries the system's error that ended it.
InPlaceResult FailedAt(InPlaceReport report, const SystemError& failure) {
    if (report.outcome == InPlaceOutcome::Done) report.error = failure;
    return Failed(report);
}

InPlaceResult TransformInPlace(Direction direction, FileProgress& progress, const std::string& path,
                               const CipherKey& key, std::int32_t n) {
    bool wasPending = false;
    InPlaceReport report;
    if (const Status done = Transform(direction, progress, path, key, n, wasPending, report); !done)
        return FailedAt(report, done.Error());
    progress.store(100);
    return {};
}

}  // namespace

InPlaceResult FinishPendingInPlace(FileProgress& progress, const std::string& path, const CipherKey& key,
                                   bool& wasPending) {
    InPlaceReport report;
    if (const Status done = Transform(std::nullopt, progress, path, key, 4, wasPending, report); !done)
        return FailedAt(report, done.Error());
    progress.store(100);
    return {};
}

std::size_t InPlaceWindowBytes() { return windowBytes.load(); }

void SetInPlaceWindowBytes(std::size_t bytes) { windowBytes.store(bytes); }

InPlaceResult EncryptFileInPlace(FileProgress& progress, const std::string& path, const CipherKey& key,
                                 std::int32_t n) {
    return TransformInPlace(Direction::Encrypt, progress, path, key, n);
}

InPlaceResult DecryptFileInPlace(FileProgress& progress, const std::string& path, const CipherKey& key,
                                 std::int32_t n) {
    return TransformInPlace(Direction::Decrypt, progress, path, key, n);
}

}  // namespace tarvoss
