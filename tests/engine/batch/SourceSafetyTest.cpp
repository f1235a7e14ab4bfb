// Copies and deletions that would put a file at risk: a file whose in-place
// run was interrupted is neither copied, nor deleted, nor replaced by a copy;
// a refused copy changes nothing of the file it would have replaced; a
// decrypted source that no trash can take stays; and a failed item names the
// system's reason.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "BatchTestSupport.h"
#include "journal/InPlaceJournal.h"
#include "platform/FileSteps.h"
#include "support/ScopedDataHome.h"
#include "support/ScratchMount.h"
#include "support/StateHome.h"
#include "transforms/InPlaceTransform.h"

namespace tarvoss::testing {
namespace {

using ::testing::ElementsAre;

const RunTexts kTexts;

// Puts something where the journal of `path` lies: any entry there, whole,
// damaged or a link, stands for an interrupted in-place run.
void LeaveJournalFor(const std::string& path, bool asLink) {
    FileIdentity identity;
    ASSERT_TRUE(GetFileIdentity(path, identity));
    const std::string journal = JournalPathFor(identity);
    fs::create_directories(fs::path(journal).parent_path());
    if (asLink)
        fs::create_symlink("/nowhere", journal);
    else
        WriteFile(journal, "not a whole journal");
}

TEST(SourceSafety, FileWithAnInterruptedInPlaceRunIsNeitherCopiedNorDeleted) {
    const struct {
        bool deleteSources;
        bool walked;  // reached through a folder row rather than as a file row
        bool journalIsLink;
    } cases[] = {{false, false, false}, {true, false, false}, {false, true, true}, {true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "delete " << c.deleteSources << " walked " << c.walked);
        StateHome home;
        TempDir dir;
        MakeFile(dir / "src/half", Content("half"));
        MakeFile(dir / "src/whole", Content("whole"));
        fs::create_directory(dir / "out");
        LeaveJournalFor(dir / "src/half", c.journalIsLink);
        FakeRunHost host;
        host.mode = ProcessingMode::Copy;
        host.deleteSources = c.deleteSources;
        host.destination = dir / "out/";
        if (c.walked)
            host.rows = {FakeRunHost::FolderRow(dir.folder(), "src")};
        else
            host.rows = {FakeRunHost::FileRow(dir / "src/", "half"), FakeRunHost::FileRow(dir / "src/", "whole")};

        EXPECT_EQ(RunBatch(host, Direction::Encrypt).failedItems, 1u);
        const std::vector<std::string> log = host.Log();
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log[0], Line("Encrypting", dir / "src/half") + "Error:");
        // Neither a text nor a link is a whole journal: it is named as damaged.
        EXPECT_EQ(log[1], kTexts.inPlaceJournalDamaged);
        EXPECT_EQ(ReadFile(dir / "src/half"), Content("half"));
        const fs::path copies = c.walked ? fs::path(dir / "out/src") : fs::path(dir / "out");
        EXPECT_FALSE(fs::exists(copies / "half"));
        // The check is per file: the other one goes on as usual.
        EXPECT_TRUE(fs::is_regular_file(copies / "whole"));
        EXPECT_EQ(fs::exists(dir / "src/whole"), !c.deleteSources);
    }
}

TEST(SourceSafety, HalfDoneDestinationIsNeverReplacedByACopy) {
    StateHome home;
    TempDir dir;
    FakeRunHost host;
    // An in-place encryption of out/a.bin that a failing disk stopped halfway:
    // only its journal can finish it, and the journal holds just its last windows.
    MakeFile(dir / "out/a.bin", Content("a", 2000));
    SetInPlaceWindowBytes(256);
    std::atomic<int> writes{0};
    SetFileStepHook(
        [&](const FileStepEvent& event) { return event.step == FileStep::Write && ++writes == 4 ? EIO : 0; });
    FileProgress progress{0};
    const bool stopped = !EncryptFileInPlace(progress, dir / "out/a.bin", KeyOf(host), 4);
    SetFileStepHook({});
    SetInPlaceWindowBytes(kDefaultInPlaceWindowBytes);
    ASSERT_TRUE(stopped);
    const std::string halfDone = ReadFile(dir / "out/a.bin");
    MakeFile(dir / "other/a.bin", Content("other"));
    host.mode = ProcessingMode::Copy;
    host.destination = dir / "out/";
    host.rows = {FakeRunHost::FileRow(dir / "other/", "a.bin")};

    EXPECT_EQ(RunBatch(host, Direction::Encrypt).failedItems, 1u);
    EXPECT_THAT(host.Log(), ElementsAre(Line("Encrypting", dir / "other/a.bin") + "Error:",
                                        kTexts.destinationUnfinished, "", "Encrypting is finished"));
    EXPECT_TRUE(ReadFile(dir / "out/a.bin") == halfDone);
    EXPECT_EQ(ReadFile(dir / "other/a.bin"), Content("other"));
    // It is still the journal's file, and is finished from it.
    bool wasPending = false;
    EXPECT_TRUE(FinishPendingInPlace(progress, dir / "out/a.bin", KeyOf(host), wasPending));
    EXPECT_TRUE(wasPending);
}

TEST(SourceSafety, RefusedCopyLeavesTheDestinationByteForByteAndBitForBit) {
    TempDir dir;
    FakeRunHost host;
    MakeFile(dir / "src.txt", Content("never encrypted"));
    MakeFile(dir / "out/src.txt", Content("older copy"));
    fs::permissions(dir / "out/src.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    host.mode = ProcessingMode::Copy;
    host.destination = dir / "out/";
    host.rows = {FakeRunHost::FileRow(dir.folder(), "src.txt")};

    EXPECT_EQ(RunBatch(host, Direction::Decrypt).failedItems, 1u);
    EXPECT_EQ(ReadFile(dir / "out/src.txt"), Content("older copy"));
    EXPECT_EQ(fs::status(dir / "out/src.txt").permissions(),
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST(SourceSafety, DecryptedSourceThatNoTrashCanTakeStays) {
    TempDir dir;
    ScratchMount stick(dir);
    if (!stick.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
    // The home trash lies on another file system; the stick's own trash
    // cannot be made: its name is taken by a file, or by a link.
    const ScopedDataHome dataHome(dir.path() / "data");
    const std::string trash = stick.point() + "/.Trash-" + std::to_string(::geteuid());
    for (const bool asLink : {false, true}) {
        SCOPED_TRACE(asLink ? "link" : "file");
        fs::remove_all(trash);
        if (asLink)
            fs::create_directory_symlink(dir.path(), trash);
        else
            WriteFile(trash, "");
        const std::string source = stick.point() + "/f.txt";
        MakeFile(dir / "plain", Content("f"));
        FakeRunHost host;
        FileProgress progress{0};
        ASSERT_TRUE(EncryptFileToCopy(progress, dir / "plain", source, KeyOf(host), 4));
        const std::string encrypted = ReadFile(source);
        fs::remove_all(dir / "out");
        fs::create_directory(dir / "out");
        host.mode = ProcessingMode::Copy;
        host.deleteSources = true;
        host.destination = dir / "out/";
        host.rows = {FakeRunHost::FileRow(stick.point() + "/", "f.txt")};

        EXPECT_EQ(RunBatch(host, Direction::Decrypt).failedItems, 1u);
        EXPECT_THAT(host.Log(), ElementsAre(Line("Decrypting", source) + "OK", Line("Deleting", source) + "Error:",
                                            kTexts.noTrashForSource, "", "Decrypting is finished"));
        EXPECT_EQ(ReadFile(source), encrypted);
        EXPECT_EQ(ReadFile(dir / "out/f.txt"), Content("f"));
    }
}

// Fails the first step of `kind` that moves more than one block, so that the
// layout check of a decryption passes and the failure comes amid the pieces
// (which run on several threads).
class FailingStep {
public:
    FailingStep(FileStep kind, int code) {
        SetFileStepHook(
            [kind, code](const FileStepEvent& event) { return event.step == kind && event.length > 16 ? code : 0; });
    }
    ~FailingStep() { SetFileStepHook({}); }
    FailingStep(const FailingStep&) = delete;
    FailingStep& operator=(const FailingStep&) = delete;
};

TEST(SourceSafety, FailedCopyNamesTheSystemsReasonAndAFailedReadAsSuch) {
    const struct {
        Direction direction;
        FileStep step;
        int code;
        std::string detail;
    } cases[] = {
        // A read that fails is never taken for a file that was not encrypted.
        {Direction::Decrypt, FileStep::Read, EIO, "Read error: Input/output error"},
        {Direction::Encrypt, FileStep::Read, EIO, "Read error: Input/output error"},
        {Direction::Decrypt, FileStep::Write, ENOSPC, "No space left on device"},
        {Direction::Encrypt, FileStep::Write, EFBIG, "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        TempDir dir;
        FakeRunHost host;
        const std::string plain = Content("p", 3 << 20);  // several pieces
        MakeFile(dir / "plain", plain);
        const std::string source = dir / "src";
        FileProgress progress{0};
        if (c.direction == Direction::Decrypt)
            ASSERT_TRUE(EncryptFileToCopy(progress, dir / "plain", source, KeyOf(host), 4));
        else
            MakeFile(source, plain);
        const std::string before = ReadFile(source);
        fs::create_directory(dir / "out");
        host.mode = ProcessingMode::Copy;
        host.deleteSources = true;
        host.destination = dir / "out/";
        host.rows = {FakeRunHost::FileRow(dir.folder(), "src")};

        RunResult result;
        {
            const FailingStep failing(c.step, c.code);
            result = RunBatch(host, c.direction);
        }
        EXPECT_EQ(result.failedItems, 1u);
        const char* verb = c.direction == Direction::Encrypt ? "Encrypting" : "Decrypting";
        EXPECT_THAT(host.Log(),
                    ElementsAre(Line(verb, source) + "Error:", c.detail, "", std::string(verb) + " is finished"));
        EXPECT_EQ(ReadFile(source), before);
        EXPECT_TRUE(fs::is_empty(dir / "out"));
    }
}

// In place, the failure travels in the transform's report: a read that fails
// before the file changes is still named as a read, the file kept as it was.
TEST(SourceSafety, FailedReadInPlaceIsNamedAsARead) {
    StateHome home;
    TempDir dir;
    FakeRunHost host;
    const std::string plain = Content("p", 1 << 20);
    MakeFile(dir / "src", plain);
    host.mode = ProcessingMode::InPlace;
    host.rows = {FakeRunHost::FileRow(dir.folder(), "src")};

    RunResult result;
    {
        const FailingStep failing(FileStep::Read, EIO);
        result = RunBatch(host, Direction::Encrypt);
    }
    EXPECT_EQ(result.failedItems, 1u);
    EXPECT_THAT(host.Log(), ElementsAre(Line("Encrypting", dir / "src") + "Error:", "Read error: Input/output error",
                                        "", "Encrypting is finished"));
    EXPECT_EQ(ReadFile(dir / "src"), plain);
}

}  // namespace
}  // namespace tarvoss::testing
