// The gate's rules as one table: each state a file can be in, made for real,
// asked for each use, with the verdict the rules give. And what the rules
// rest on: the lock a reader shares, and the mark a half-done file carries
// from before its first change to after its last.

#include "gate/FileGate.h"

#include "journal/InPlaceJournal.h"
#include "platform/FileMark.h"
#include "platform/FileRecord.h"
#include "platform/FileSteps.h"
#include "transforms/InPlaceTransform.h"

#include "engine/transforms/InPlaceTestSupport.h"
#include "support/StateHome.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>

namespace tarvoss {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::StateHome;
using testing::TempDir;
using testing::WriteFile;

// Its order matches the verdict columns of the table below (inPlace, read, replace, drop), which
// the test indexes with the same number.
constexpr FileUse kUses[] = {FileUse::TransformInPlace, FileUse::ReadForCopy, FileUse::ReplaceByCopy,
                             FileUse::DropJournal};

class FileGate : public ::testing::Test {
public:
    // Windows of 32 bytes over a 200-byte file give several windows, so a write that fails partway
    // leaves the file half transformed.
    void SetUp() override {
        SetInPlaceWindowBytes(32);
        WriteFile(file, test::RandomBytes(200, 4));
    }
    // TearDown is also called between table rows, so it must undo the hook and the window size
    // that SetUp or a row set.
    void TearDown() override {
        SetFileStepHook({});
        SetInPlaceWindowBytes(kDefaultInPlaceWindowBytes);
    }

    // An in-place encryption that a failing disk stopped halfway: the file
    // partly transformed, its journal whole.
    void LeaveHalfDone() {
        std::atomic<int> writes{0};
        // The sixth write fails with an I/O error and those before it go through, so the transform
        // stops with part of the file changed and its journal left behind.
        SetFileStepHook([&](const FileStepEvent& event) {
            return event.step == FileStep::Write && ++writes == 6 ? ErrorCode(ErrorCondition::InputOutput) : 0;
        });
        FileProgress progress{0};
        ASSERT_FALSE(test::Transform(Direction::Encrypt, progress, file));
        SetFileStepHook({});
        ASSERT_TRUE(test::Exists(test::JournalOf(file)));
    }

    // Opens a record of its own on each call, so the gate sees the file as a separate run would,
    // beside any hold kept in `holder`.
    GateAnswer Ask(FileUse use) {
        FileRecord record;
        record.access = FileAccess::Read;
        EXPECT_TRUE(record.Open(file));
        return AskGate(record, use, file);
    }

    StateHome home;
    TempDir dir;
    std::string file = dir / "file";
    FileRecord holder;  // another run's hold on the file
};

TEST_F(FileGate, EachStateGivesEachUseTheVerdictOfTheRules) {
    using V = GateVerdict;
    const struct {
        const char* name;
        std::function<bool(FileGate&)> make;  // false: this system cannot make the state
        FileState state;
        // Expected verdicts, one for each use, in the order of kUses.
        GateVerdict inPlace, read, replace, drop;
    } table[] = {
        {"clear", [](FileGate&) { return true; }, FileState::Clear, V::Go, V::Go, V::Go, V::Go},
        {"transformed by another run now",
         [](FileGate& t) {
             t.holder.access = FileAccess::Read;
             // An exclusive lock held through a record opened for reading stands for an in-place
             // run under way.
             return t.holder.Open(t.file) && t.holder.TryLockExclusive();
         },
         FileState::InUse, V::Refuse, V::Refuse, V::Refuse, V::Refuse},
        {"half done, its journal whole",
         [](FileGate& t) {
             t.LeaveHalfDone();
             return true;
         },
         FileState::Unfinished, V::FinishFirst, V::Refuse, V::Refuse, V::Go},
        {"a damaged journal",
         [](FileGate& t) {
             fs::create_directories(t.home.JournalFolder());
             WriteFile(test::JournalOf(t.file), "not a whole journal");
             return true;
         },
         FileState::JournalDamaged, V::Refuse, V::Refuse, V::Refuse, V::Go},
        {"a journal folder that cannot be looked in",
         [](FileGate& t) {
             // The journal folder is a link to itself: whether a journal is
             // there cannot be known.
             const fs::path folder = t.home.JournalFolder();
             fs::create_directories(folder.parent_path());
             std::error_code made;
             // The link's target is its own name, so following it loops; where the link cannot be
             // made, the row is skipped.
             fs::create_symlink(folder.filename(), folder, made);
             return !made;
         },
         FileState::JournalUnreadable, V::Refuse, V::Refuse, V::Refuse, V::Refuse},
        {"marked half done, its journal out of reach",
         [](FileGate& t) {
             FileRecord record;
             record.access = FileAccess::Read;
             // The mark names a journal outside the state home, which the gate cannot reach, yet
             // DropJournal still goes.
             return record.Open(t.file) && SetUnfinishedMark(record, MarkTextOf("/elsewhere/x.journal", "someone"));
         },
         FileState::JournalElsewhere, V::Refuse, V::Refuse, V::Refuse, V::Go},
    };
    // Each row starts afresh: the journal folder removed, the holder replaced by a fresh record,
    // and the fixture run again so the file is rewritten.
    for (const auto& row : table) {
        SCOPED_TRACE(row.name);
        std::error_code ignored;
        fs::remove_all(home.JournalFolder(), ignored);
        holder = FileRecord();
        TearDown();
        SetUp();
        if (!row.make(*this)) {
            std::printf("not made on this system: %s\n", row.name);
            continue;
        }
        const GateVerdict verdicts[] = {row.inPlace, row.read, row.replace, row.drop};
        // The bytes of the file are compared around each ask to show that the gate only reads it.
        for (std::size_t use = 0; use < std::size(kUses); ++use) {
            const std::string before = ReadFile(file);
            const GateAnswer answer = Ask(kUses[use]);
            EXPECT_EQ(answer.state, row.state) << "use " << use;
            EXPECT_EQ(answer.For(kUses[use]), verdicts[use]) << "use " << use;
            EXPECT_TRUE(ReadFile(file) == before) << "asking changes nothing";
        }
    }
}

// The holder's own ask as a reader takes the shared lock; further readers and a replacing copy
// still see Clear, while an in-place run and a journal drop need the file alone and see InUse.
TEST_F(FileGate, ReadersShareTheLockThatInPlaceTakesAlone) {
    holder.access = FileAccess::Read;
    ASSERT_TRUE(holder.Open(file));
    ASSERT_EQ(AskGate(holder, FileUse::ReadForCopy, file).state, FileState::Clear);
    // A copy reading the file: another reader goes on, an in-place run waits its turn.
    EXPECT_EQ(Ask(FileUse::ReadForCopy).state, FileState::Clear);
    EXPECT_EQ(Ask(FileUse::ReplaceByCopy).state, FileState::Clear);
    EXPECT_EQ(Ask(FileUse::TransformInPlace).state, FileState::InUse);
    EXPECT_EQ(Ask(FileUse::DropJournal).state, FileState::InUse);
}

TEST_F(FileGate, HalfDoneFileCarriesTheMarkOfItsJournalUntilItIsFinished) {
    FileRecord record;
    record.access = FileAccess::Read;
    ASSERT_TRUE(record.Open(file));
    const SystemResult<std::optional<std::string>> none = ReadUnfinishedMark(record);
    // Skipped only where reading a mark reports NotSupported; any other failure fails the test.
    if (!none && IsError(none.Error().code, ErrorCondition::NotSupported))
        GTEST_SKIP() << "files carry no marks on this file system";
    ASSERT_TRUE(none);
    EXPECT_FALSE(none.Value().has_value());

    LeaveHalfDone();
    const SystemResult<std::optional<std::string>> marked = ReadUnfinishedMark(record);
    ASSERT_TRUE(marked && marked.Value().has_value());
    // The mark carries the journal's path and a user's name, read back through JournalOfMark and
    // UserOfMark.
    EXPECT_EQ(JournalOfMark(*marked.Value()), test::JournalOf(file));
    EXPECT_FALSE(UserOfMark(*marked.Value()).empty());

    FileProgress progress{0};
    bool wasPending = false;
    // Finishing from the journal clears the mark, read again through the record opened before the
    // run was stopped.
    ASSERT_TRUE(FinishPendingInPlace(progress, file, test::kSampleKey, wasPending));
    EXPECT_TRUE(wasPending);
    const SystemResult<std::optional<std::string>> cleared = ReadUnfinishedMark(record);
    ASSERT_TRUE(cleared);
    EXPECT_FALSE(cleared.Value().has_value());
}

}  // namespace
}  // namespace tarvoss
