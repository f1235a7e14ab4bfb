// A recovery journal is applied only when it is whole and its file proves to
// be in a state it describes. Whatever the damage to the journal or the change
// to the file, a finish that says success leaves the file exactly as the
// finished result, and one that fails leaves the file (and the journal) as it
// found them.

#include "gate/DropUnfinishedRun.h"
#include "journal/InPlaceJournal.h"
#include "journal/PendingJournals.h"
#include "transforms/InPlaceOutcome.h"
#include "transforms/InPlaceTransform.h"

#include "InPlaceTestSupport.h"
#include "LayoutReference.h"
#include "platform/FileMark.h"
#include "platform/FileRecord.h"
#include "platform/FileSteps.h"
#include "platform/FileSystem.h"
#include "support/DyingChild.h"
#include "support/StateHome.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace tarvoss {
namespace {

namespace fs = std::filesystem;
using test::Exists;
using test::JournalOf;
using test::Transform;
using testing::ReadFile;
using testing::StateHome;
using testing::TempDir;
using testing::WriteFile;

using test::kSampleKey;
using test::kTinyWindow;
// The journal starts with one page for its header, and a record's data starts one page after its
// head; `DamagesOf` places its flips and cuts by these offsets.
constexpr std::uint64_t kPage = 4096;

// `Interrupt` sets `direction`, `original`, `expected`, `halfway`, `journal` and `kept`, which
// `Finish` and `ExpectLeftAlone` read afterwards, so a test that uses them calls `Interrupt` first
// or sets `direction` and `journal` itself.
class JournalTrust : public ::testing::Test {
public:
    // With two 16-byte blocks per window, the 200-byte sample encrypts to 1 + 13 × 16 = 209 bytes
    // and crosses several 32-byte windows, so a run dies with some windows done and some not.
    void SetUp() override { SetInPlaceWindowBytes(kTinyWindow); }
    // The hook and the window size are set through free functions rather than the fixture, so they
    // are put back here or they would carry into the next test.
    void TearDown() override {
        SetFileStepHook({});
        SetInPlaceWindowBytes(kDefaultInPlaceWindowBytes);
    }

    // A transform of `direction` killed at `fraction` of its steps.
    void Interrupt(Direction d, double fraction) {
        // Both `Finish` and `BytesAppended...` read the saved direction to run the transform
        // again.
        direction = d;
        std::error_code ignored;
        // Journals of earlier calls are cleared so that a listing sees only this run's journal;
        // the error is ignored because the folder may not exist yet.
        fs::remove_all(home.JournalFolder(), ignored);
        original = d == Direction::Encrypt ? plain : encrypted;
        expected = d == Direction::Encrypt ? encrypted : plain;
        WriteFile(file, original);
        std::atomic<int> steps{0};
        SetFileStepHook([&](const FileStepEvent&) { return ++steps, 0; });
        // A first, whole run counts the steps. It finishes the file, so the bytes are written
        // again before the run that is killed.
        ASSERT_TRUE(Transform(d, progress, file));
        SetFileStepHook({});
        WriteFile(file, original);
        // The child dies before step `steps × fraction`, rounded down: with 50 steps and 0.6,
        // before step 30.
        ASSERT_TRUE(testing::RunDyingAtStep(static_cast<int>(steps * fraction),
                                            [&] { static_cast<void>(Transform(d, progress, file)); }));
        journal = JournalOf(file);
        // Both checks prove that the death landed mid-run: a journal was left and the file's bytes
        // had already changed.
        ASSERT_TRUE(Exists(journal));
        // These snapshots let each case restore the exact interrupted state before it changes the
        // file or the journal.
        halfway = ReadFile(file);
        kept = ReadFile(journal);
        ASSERT_NE(halfway, original);
    }

    // Finishes by `recover` or by running the transform again.
    InPlaceResult Finish(bool byRecover) {
        // The `wasPending` result is not looked at here; only the outcome and the bytes matter.
        bool wasPending = false;
        return byRecover ? FinishPendingInPlace(progress, file, kSampleKey, wasPending)
                         : Transform(direction, progress, file);
    }

    // A failed finish left the file and the journal as it found them.
    void ExpectLeftAlone(const InPlaceResult& finished, const std::string& fileBefore, const std::string& journalBefore,
                         InPlaceOutcome outcome) {
        // A fatal assertion in a helper ends only the helper, so the caller's loop goes on with
        // the next case.
        ASSERT_FALSE(finished);
        EXPECT_EQ(finished.Error().outcome, outcome);
        EXPECT_TRUE(ReadFile(file) == fileBefore);
        EXPECT_TRUE(ReadFile(journal) == journalBefore);
    }

    // Members are built in declaration order, so `file` can be built from `dir`, which is declared
    // before it.
    StateHome home;
    TempDir dir;
    std::string file = dir / "file";
    FileProgress progress{0};
    std::string plain = test::RandomBytes(200, 5);
    std::string encrypted = test::ReferenceEncrypt(plain, kSampleKey);
    Direction direction = Direction::Encrypt;
    std::string original, expected, halfway, journal, kept;
};

// Deletes the file and makes new ones until one gets its inode back; false
// where the file system does not hand it out again soon.
bool MakeAnewOnTheSameInode(const std::string& file, const TempDir& dir, const std::string& content) {
    // The whole identity is compared, so a new file counts only if it has the old device and
    // inode.
    FileIdentity old;
    if (!GetFileIdentity(file, old)) return false;
    fs::remove(file);
    // Each miss leaves its file in the folder, so the freed inode is not handed out again to a
    // later attempt.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string other = dir / ("other" + std::to_string(attempt));
        WriteFile(other, content);
        FileIdentity now;
        if (GetFileIdentity(other, now) && now == old) {
            // A rename keeps the inode, so the file's old name now points to the same inode with
            // the same bytes.
            fs::rename(other, file);
            return true;
        }
    }
    return false;
}

TEST_F(JournalTrust, FileChangedSinceTheInterruptionIsLeftAloneUntilItsJournalIsDropped) {
    struct FileChange {
        const char* name;
        std::function<bool(JournalTrust&)> apply;  // false: cannot be arranged here
    };
    const FileChange changes[] = {
        {"put back from a backup", [](JournalTrust& t) { return WriteFile(t.file, t.plain), true; }},
        {"rewritten at the same length",
         [](JournalTrust& t) { return WriteFile(t.file, test::RandomBytes(t.halfway.size(), 99)), true; }},
        {"one byte of the finished part changed",
         [](JournalTrust& t) {
             std::string changed = t.halfway;
             // Byte 5 lies in the first 32-byte window, which a run killed at 60% has already
             // finished.
             changed[5] ^= 1;
             return WriteFile(t.file, changed), true;
         }},
        {"one byte of the window in work changed",
         [](JournalTrust& t) {
             std::string changed = t.halfway;
             changed[changed.size() / 2] ^= 1;
             return WriteFile(t.file, changed), true;
         }},
        {"the same bytes made anew on the freed inode",
         [](JournalTrust& t) { return MakeAnewOnTheSameInode(t.file, t.dir, t.halfway); }},
    };
    for (const FileChange& change : changes) {
        for (const bool byRecover : {true, false}) {
            SCOPED_TRACE(::testing::Message() << change.name << (byRecover ? ", by recover" : ", by a run"));
            Interrupt(Direction::Encrypt, 0.6);
            // A change that cannot be made here is reported and skipped, not failed.
            if (!change.apply(*this)) {
                std::printf("not arranged here: %s\n", change.name);
                fs::remove(journal);
                continue;
            }
            // The file is read back after the change because each change gives different bytes,
            // and the refusal must keep them exactly.
            const std::string changed = ReadFile(file);
            ExpectLeftAlone(Finish(byRecover), changed, kept, InPlaceOutcome::FileChanged);
            // Dropped by the user who has dealt with the file: the next run
            // takes the file as it is.
            bool found = false;
            // Once the journal is dropped, the changed bytes count as plain input, so the next run
            // must give their reference encryption.
            ASSERT_TRUE(DropUnfinishedRun(file, found));
            EXPECT_TRUE(found);
            EXPECT_TRUE(Transform(Direction::Encrypt, progress, file));
            EXPECT_TRUE(ReadFile(file) == test::ReferenceEncrypt(changed, kSampleKey));
        }
    }
}

// Flips, cuts and replacements of the journal, each on a fresh copy of it.
struct Damage {
    std::string name;
    std::function<void(const std::string& journal)> apply;
    // A flipped data byte may look like a record torn by a crash, so a finish may still succeed on
    // it.
    bool surelyDamaged;  // false: a torn record that a crash may leave too
};

void Flip(const std::string& path, std::uint64_t at) {
    // The stream is opened for reading and writing without truncation, so only the one byte
    // changes. Reading and writing each seek to `at` because the read moves the position.
    std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
    io.seekg(static_cast<std::streamoff>(at));
    const char byte = static_cast<char>(io.get() ^ 0x10);
    io.seekp(static_cast<std::streamoff>(at));
    io.put(byte);
}

std::vector<Damage> DamagesOf(const std::string& kept, std::uint64_t headerLength) {
    // `slot` splits what follows the header page evenly across `kJournalSlots`: if there were 2
    // slots and a 12288-byte journal, each slot would be 4096 bytes, with heads at 4096 and 8192.
    const std::uint64_t size = kept.size(), slot = (size - kPage) / kJournalSlots;
    std::vector<Damage> damages;
    // Every byte of the encoded header is flipped, one at a time.
    for (std::uint64_t at = 0; at < headerLength; ++at)
        damages.push_back({"header byte " + std::to_string(at), [at](auto& j) { Flip(j, at); }, true});
    for (int s = 0; s < kJournalSlots; ++s) {
        const std::uint64_t head = kPage + s * slot;
        for (std::uint64_t at = head; at < head + kRecordHeadBytes; ++at)
            damages.push_back({"record head byte " + std::to_string(at), [at](auto& j) { Flip(j, at); }, true});
        // Data flips fall a page past each head, at offsets 0, 17 and 48 into the record's data.
        for (const std::uint64_t at : {head + kPage, head + kPage + 17, head + kPage + 48})
            damages.push_back({"record data byte " + std::to_string(at), [at](auto& j) { Flip(j, at); }, false});
        // Cuts fall inside the head, at its end and inside the data, so a record is left torn at
        // every part.
        for (const std::uint64_t cut : {head, head + 1, head + kRecordHeadBytes, head + kPage, head + kPage + 20})
            damages.push_back({"cut at " + std::to_string(cut), [cut](auto& j) { fs::resize_file(j, cut); }, true});
    }
    // Cuts at 0, 1 and `headerLength - 1` leave no whole header; a cut at `size - 1` drops only
    // the last byte.
    for (const std::uint64_t cut : {std::uint64_t{0}, std::uint64_t{1}, headerLength - 1, size - 1})
        damages.push_back({"cut at " + std::to_string(cut), [cut](auto& j) { fs::resize_file(j, cut); }, true});
    damages.push_back({"one byte more", [size](auto& j) { fs::resize_file(j, size + 1); }, true});
    // The zeroed copy keeps the exact length, so only the content shows the damage.
    damages.push_back({"zeroed", [kept](auto& j) { WriteFile(j, std::string(kept.size(), '\0')); }, true});
    damages.push_back({"a link to a copy in its place",
                       [](auto& j) {
                           // The link points to an identical copy, so only the path being a link
                           // marks it as damaged.
                           fs::rename(j, j + ".copy");
                           fs::create_symlink(j + ".copy", j);
                       },
                       true});
    // A second hard link leaves the journal's bytes unchanged, but it then has two names.
    damages.push_back({"a second name", [](auto& j) { fs::create_hard_link(j, j + ".other"); }, true});
    return damages;
}

TEST_F(JournalTrust, DamagedJournalIsKeptAndItsFileLeftAlone) {
    for (const Direction d : {Direction::Encrypt, Direction::Decrypt}) {
        SCOPED_TRACE(d == Direction::Encrypt ? "encryption" : "decryption");
        Interrupt(d, 0.6);
        InPlaceJournal opened;
        ASSERT_TRUE(opened.Open(journal, FileAccess::Read));
        // The header's length is found by encoding the header again, so the flips cover exactly
        // its bytes.
        const std::uint64_t headerLength = EncodeJournalHeader(opened.Header()).size();
        opened.Close();
        int finished = 0;
        for (const Damage& damage : DamagesOf(kept, headerLength)) {
            SCOPED_TRACE(damage.name);
            // The journal is removed before it is rewritten because a link left by an earlier case
            // would otherwise send the write to the copy.
            for (const std::string& extra : {journal + ".copy", journal + ".other"}) fs::remove(extra);
            fs::remove(journal);
            WriteFile(journal, kept);
            WriteFile(file, halfway);
            damage.apply(journal);
            const std::string damaged = ReadFile(journal);
            // A surely damaged journal must already be listed as damaged, before any key is given.
            // Listing shows only this run's journal because `Interrupt` cleared the folder.
            if (damage.surelyDamaged) {
                const std::vector<PendingJournal> listed = ListPendingJournals();
                ASSERT_FALSE(listed.empty());
                EXPECT_EQ(listed.front().state, JournalState::Damaged);
            }
            // Damages alternate between a finish by `recover` and one by running again.
            const InPlaceResult done = Finish(finished++ % 2 == 0);
            if (done) {
                EXPECT_FALSE(damage.surelyDamaged);
                EXPECT_TRUE(ReadFile(file) == expected);
                EXPECT_FALSE(Exists(journal));
            } else {
                // A refused finish must leave both files untouched. For damage a crash could also
                // leave, whatever outcome it reports is accepted.
                ExpectLeftAlone(done, halfway, damaged,
                                damage.surelyDamaged ? InPlaceOutcome::JournalDamaged : done.Error().outcome);
            }
        }
    }
}

TEST_F(JournalTrust, BytesAppendedDuringTheRunAreKeptWithTheJournal) {
    for (const Direction d : {Direction::Encrypt, Direction::Decrypt}) {
        SCOPED_TRACE(d == Direction::Encrypt ? "encryption" : "decryption");
        direction = d;
        WriteFile(file, d == Direction::Encrypt ? plain : encrypted);
        std::atomic<int> writes{0};
        SetFileStepHook([&](const FileStepEvent& event) {
            // On the eighth write, bytes are appended while the run is still working.
            if (event.step == FileStep::Write && ++writes == 8)
                std::ofstream(file, std::ios::binary | std::ios::app) << "appended";
            return 0;
        });
        const InPlaceResult done = Transform(d, progress, file);
        SetFileStepHook({});
        ASSERT_FALSE(done);
        EXPECT_EQ(done.Error().outcome, InPlaceOutcome::LengthChanged);
        const std::string now = ReadFile(file);
        // In both directions the file is refused at 209 + 8 = 217 bytes, with the appended text
        // kept at the end.
        EXPECT_EQ(now.size(), encrypted.size() + 8);
        EXPECT_EQ(now.substr(encrypted.size()), "appended");
        journal = JournalOf(file);
        ASSERT_TRUE(Exists(journal));
        // Nor is the journal applied to the longer file afterwards.
        const std::string appendedRun = ReadFile(journal);
        ExpectLeftAlone(Finish(true), now, appendedRun, InPlaceOutcome::FileChanged);
        bool found = false;
        // The journal is dropped so that the next direction starts with no pending run.
        ASSERT_TRUE(DropUnfinishedRun(file, found));
    }
}

TEST_F(JournalTrust, HalfDoneFileIsNeverTransformedAgainWhereItsJournalCannotBeReached) {
    Interrupt(Direction::Encrypt, 0.6);
    {
        // Another state folder: what another user, another HOME or another
        // XDG_STATE_HOME gives. The file's mark says it is half done.
        StateHome elsewhere;
        for (const Direction d : {Direction::Encrypt, Direction::Decrypt}) {
            // The file's mark shows it is half done, so neither direction transforms it without
            // its journal, and the refusal names the journal's path.
            const InPlaceResult again = Transform(d, progress, file);
            ASSERT_FALSE(again);
            EXPECT_EQ(again.Error().outcome, InPlaceOutcome::JournalElsewhere);
            EXPECT_NE(InPlaceFailureText(again.Error()).find(journal), std::string::npos)
                << "names where the journal was made";
        }
        bool wasPending = true;
        const InPlaceResult finished = FinishPendingInPlace(progress, file, kSampleKey, wasPending);
        ASSERT_FALSE(finished);
        EXPECT_EQ(finished.Error().outcome, InPlaceOutcome::JournalElsewhere);
        EXPECT_TRUE(ReadFile(file) == halfway);
    }
    // Where the journal is, the file is finished.
    EXPECT_TRUE(Finish(true));
    EXPECT_TRUE(ReadFile(file) == expected);
}

TEST_F(JournalTrust, JournalIsFoundByPathAndBirthWhenTheFileIsNoLongerWhereItsNameSays) {
    FileRecord probe;
    probe.access = FileAccess::Read;
    FileBirth birth;
    WriteFile(file, plain);
    ASSERT_TRUE(probe.Open(file) && probe.Birth(birth));
    // Without a birth time the journal cannot be found once its name no longer matches the file,
    // so the test does not apply here.
    if (!birth.known) GTEST_SKIP() << "this file system keeps no birth times";
    for (const bool byRecover : {true, false}) {
        SCOPED_TRACE(byRecover ? "by recover" : "by a run");
        Interrupt(Direction::Encrypt, 0.6);
        // As after the disk came back under another device number: the
        // journal is named after the device and inode the file had.
        FileIdentity identity;
        ASSERT_TRUE(GetFileIdentity(file, identity));
        // The journal is renamed as if the file's device number had changed; the finish must still
        // find and remove it under that name.
        ++identity.device;
        fs::rename(journal, JournalPathFor(identity));
        const InPlaceResult finished = Finish(byRecover);
        ASSERT_TRUE(finished) << InPlaceFailureText(finished.Error());
        EXPECT_TRUE(ReadFile(file) == expected);
        EXPECT_FALSE(Exists(JournalPathFor(identity)));
    }
}

TEST_F(JournalTrust, JournalOfARunInProgressIsNotDropped) {
    WriteFile(file, plain);
    std::atomic<int> writes{0};
    Status dropped;
    bool found = false;
    SetFileStepHook([&](const FileStepEvent& event) {
        // Halfway through the run, the user asks to give it up.
        if (event.step == FileStep::Write && ++writes == 6) dropped = DropUnfinishedRun(file, found);
        return 0;
    });
    const InPlaceResult done = Transform(Direction::Encrypt, progress, file);
    SetFileStepHook({});
    EXPECT_TRUE(FailedWith(dropped, ErrorCondition::Locked));
    ASSERT_TRUE(done) << InPlaceFailureText(done.Error());
    EXPECT_TRUE(ReadFile(file) == encrypted);
}

TEST_F(JournalTrust, CreationCutShortIsRemovedAndNeverListed) {
    WriteFile(file, plain);
    const std::string creation = JournalCreationPath(JournalOf(file));
    // The folder may not exist yet, since no run has made one.
    fs::create_directories(home.JournalFolder());
    WriteFile(creation, "");
    {
        // One that a run is making at this moment is left out altogether.
        FileRecord held;
        held.access = FileAccess::Read;
        // Holding the exclusive lock looks like a run that is still creating its journal, and
        // listing must skip it.
        ASSERT_TRUE(held.Open(creation) && held.TryLockExclusive());
        EXPECT_TRUE(ListPendingJournals().empty());
    }
    const std::vector<PendingJournal> listed = ListPendingJournals();
    ASSERT_EQ(listed.size(), 1u);
    // Once released, the empty creation file is listed as never started, and the notice of
    // interrupted runs stays empty.
    EXPECT_EQ(listed.front().state, JournalState::NeverStarted);
    EXPECT_EQ(PendingJournalsNotice(SortInterruptedRuns(listed)), "");
    // The next run removes the leftover creation file and transforms the file from the start.
    EXPECT_TRUE(Transform(Direction::Encrypt, progress, file));
    EXPECT_TRUE(ReadFile(file) == encrypted);
    EXPECT_FALSE(Exists(creation));
    EXPECT_TRUE(ListPendingJournals().empty());
}

}  // namespace
}  // namespace tarvoss
