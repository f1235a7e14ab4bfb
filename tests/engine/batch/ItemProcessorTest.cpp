// One file of a run: failure reports, deletion of the source and the cases in
// which a source must stay.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BatchTestSupport.h"

namespace tarvoss::testing {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Runs the same row for a missing file once with showErrors on and once with it off. Both passes
// must log the reason. Only the pass with showErrors on may raise the message box.
TEST(ItemProcessor, FailureIsLoggedAlwaysWithItsReasonAndBoxedOnlyWhenErrorsAreShown) {
    for (const bool showErrors : {true, false}) {
        // Each pass makes a fresh folder and host, so the second pass's log and events hold none
        // of the first pass's lines.
        TempDir dir;
        FakeRunHost host;
        host.showErrors = showErrors;
        host.rows = {FakeRunHost::FileRow(dir.folder(), "missing.txt")};

        EXPECT_EQ(RunBatch(host, Direction::Encrypt).failedItems, 1u);
        const std::string path = dir / "missing.txt";
        // A failed item is its "Encrypting" line ending in "Error:", then the system's reason on a
        // line of its own, then a blank line before the closing line.
        EXPECT_THAT(host.Log(), ElementsAre(Line("Encrypting", path) + "Error:", "No such file or directory", "",
                                            "Encrypting is finished"));
        // Contains compares whole events, so this text must match exactly, including the two
        // spaces before the quoted path and the "\r\n" line ends.
        const std::string box = "box Error: An error has occurred while encrypting file  \"" + path +
                                "\":\r\nNo such file or directory\r\n";
        if (showErrors)
            EXPECT_THAT(host.Events(), Contains(box));
        else
            EXPECT_THAT(host.Events(), Not(Contains(box)));
    }
}

// The copy into out/ is made before the source is deleted, so a failed deletion still leaves the
// copy in place. The run counts the item as failed all the same.
TEST(ItemProcessor, FailedDeletionGivesTheSystemsDescription) {
    TempDir dir;
    MakeFile(dir / "src/f.txt", Content("f"));
    fs::create_directory(dir / "out");
    FakeRunHost host;
    host.mode = ProcessingMode::Copy;
    host.deleteSources = true;
    host.showErrors = true;
    host.destination = dir / "out/";
    host.rows = {FakeRunHost::FileRow(dir / "src/", "f.txt")};
    const std::string source = dir / "src/f.txt";
    // Just before the deletion, a folder that cannot be unlinked takes the file's place.
    host.onLogLine = [&](const std::string& line) {
        // The hook sees every log line. rfind(prefix, 0) is a prefix test, so only the "-
        // Deleting" line triggers the swap.
        if (line.rfind("- Deleting", 0) != 0) return;
        fs::remove(source);
        // Writing "inner" under the source's path creates a non-empty folder with the file's name.
        // Deleting it as a file then fails with the system's "Is a directory".
        MakeFile(fs::path(source) / "inner", "x");
    };

    EXPECT_EQ(RunBatch(host, Direction::Encrypt).failedItems, 1u);
    EXPECT_THAT(host.Log(), ElementsAre(Line("Encrypting", source) + "OK", Line("Deleting", source) + "Error:",
                                        "Is a directory", "", "Encrypting is finished"));
    EXPECT_THAT(host.Events(),
                Contains("box Error: Cannot delete source file \"" + source + "\":\r\nIs a directory\r\n"));
    EXPECT_TRUE(fs::is_regular_file(dir / "out/f.txt"));
}

TEST(ItemProcessor, InPlaceRunNeverDeletesWhateverTheOption) {
    TempDir dir;
    MakeFile(dir / "f.txt", Content("f"));
    FakeRunHost host;
    host.deleteSources = true;  // left over from copy mode
    host.rows = {FakeRunHost::FileRow(dir.folder(), "f.txt")};

    // No destination is set here, and the file still exists afterwards, so deleteSources changed
    // nothing in this run.
    EXPECT_EQ(RunBatch(host, Direction::Encrypt).failedItems, 0u);
    EXPECT_THAT(host.Log(), ElementsAre(Line("Encrypting", dir / "f.txt") + "OK", "", "Encrypting is finished"));
    EXPECT_TRUE(fs::exists(dir / "f.txt"));
}

TEST(ItemProcessor, FileReachedThreeTimesInOneRunIsTransformedOnce) {
    TempDir dir;
    const std::string plain = Content("f");
    MakeFile(dir / "a/f.txt", plain);
    fs::create_symlink(dir / "a/f.txt", dir / "link");
    FakeRunHost host;
    // Its folder, itself, and a link to it.
    host.rows = {FakeRunHost::FolderRow(dir.folder(), "a"), FakeRunHost::FileRow(dir / "a/", "f.txt"),
                 FakeRunHost::FileRow(dir.folder(), "link")};

    // Three rows lead to one file. The folder row "a" reaches f.txt first and transforms it. The
    // direct file row and the link row are each refused, which gives 2 failed items.
    EXPECT_EQ(RunBatch(host, Direction::Encrypt).failedItems, 2u);
    const std::string again =
        "The file was already transformed in this run (it was reached again through another row, folder or link). "
        "It was not transformed twice.";
    // The folder row and the file row are both logged under the file's real path. The link row is
    // logged under the link's own name, not its target.
    EXPECT_THAT(host.Log(),
                ElementsAre(Line("Encrypting", dir / "a/f.txt") + "OK", Line("Encrypting", dir / "a/f.txt") + "Error:",
                            again, Line("Encrypting", dir / "link") + "Error:", again, "", "Encrypting is finished"));
    const std::string copy = dir / "check";
    FileProgress progress{0};
    // A single decryption with the host's key gives back the plain bytes. That holds only if the
    // file was encrypted exactly once.
    ASSERT_TRUE(DecryptFileToCopy(progress, dir / "a/f.txt", copy, KeyOf(host), 4));
    EXPECT_EQ(ReadFile(copy), plain);
}

// The plain bytes of the copy at `path`, decrypted with the host's key.
std::string DecryptedCopy(const FakeRunHost& host, const std::string& path) {
    // The plain bytes go to a ".check" file beside the copy, so the copy itself is never
    // overwritten.
    const std::string plain = path + ".check";
    FileProgress progress{0};
    // This uses EXPECT_TRUE rather than ASSERT_TRUE because gtest's ASSERT macros can only be used
    // in functions returning void.
    EXPECT_TRUE(DecryptFileToCopy(progress, path, plain, KeyOf(host), 4));
    return ReadFile(plain);
}

// Two items of one run whose copies reach one file: the second is refused
// with the run's own reason and the first one's copy is kept, whether copies
// wait to be named as a group or are named at once before their sources go,
// and whatever name leads to the file.
TEST(ItemProcessor, SecondItemNeverReplacesACopyOfTheRun) {
    struct Case {
        const char* name;
        bool deleteSources;
        bool throughLinkedFolder;  // the second folder's copies reach the first's through a link
    };
    // On Windows only the first two cases are built, so the loop runs twice there and four times
    // elsewhere.
    const Case cases[] = {
        {"one name, copies named as a group", false, false},
        {"one name, sources deleted", true, false},
#ifndef _WIN32  // Wine makes no symbolic links
        {"a linked folder, copies named as a group", false, true},
        {"a linked folder, sources deleted", true, true},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string first = Content("first"), second = Content("second");
        MakeFile(dir / "one/same.txt", first);
        MakeFile(dir / "two/same.txt", second);
        fs::create_directory(dir / "out");
        FakeRunHost host;
        host.mode = ProcessingMode::Copy;
        host.deleteSources = c.deleteSources;
        host.destination = dir / "out";
        std::string firstCopy = dir / "out/same.txt";
        if (c.throughLinkedFolder) {
            fs::create_directory(dir / "out/one");
            // out/two is a link to out/one. The copy of two/same.txt therefore lands on the same
            // file as out/one/same.txt, even though its name differs.
            fs::create_directory_symlink(dir / "out/one", dir / "out/two");
            host.rows = {FakeRunHost::FolderRow(dir.folder(), "one"), FakeRunHost::FolderRow(dir.folder(), "two")};
            firstCopy = dir / "out/one/same.txt";
        } else {
            host.rows = {FakeRunHost::FileRow(dir / "one/", "same.txt"),
                         FakeRunHost::FileRow(dir / "two/", "same.txt")};
        }

        // Only the second item fails; the first item's copy is made normally.
        EXPECT_EQ(RunBatch(host, Direction::Encrypt).failedItems, 1u);
        const std::vector<std::string> log = host.Log();
        EXPECT_THAT(log, Contains(Line("Encrypting", dir / "two/same.txt") + "Error:"));
        EXPECT_THAT(log, Contains(RunTexts().copiedToSameName));
        // The first source disappears only when sources are deleted. The second source stays in
        // both cases because its copy was refused.
        EXPECT_EQ(fs::exists(dir / "one/same.txt"), !c.deleteSources);
        EXPECT_EQ(ReadFile(dir / "two/same.txt"), second);
        // The surviving copy decrypts to the first file's bytes, so the second item never
        // overwrote it.
        EXPECT_EQ(DecryptedCopy(host, firstCopy), first);
    }
}

// Two names a destination folder takes for one, as one that ignores case
// takes "Foo.txt" and "foo.txt": one copy, the first one's.
TEST(ItemProcessor, NamesTheDestinationTakesForOneGiveOneCopy) {
    TempDir dir;
    fs::create_directory(dir / "out");
    // The probe is created in lower case and looked up in upper case. Finding it means the
    // destination folder ignores case. The probe is removed straight away so it cannot show up
    // among the copies.
    MakeFile(dir / "out/probe", "");
    const bool ignoresCase = fs::exists(dir / "out/PROBE");
    fs::remove(dir / "out/probe");
    if (!ignoresCase) GTEST_SKIP() << "the destination folder tells case apart here";
    const std::string first = Content("first"), second = Content("second");
    for (const bool deleteSources : {false, true}) {
        SCOPED_TRACE(deleteSources ? "sources deleted" : "copies named as a group");
        // out/ is recreated on each pass, so the first pass's Foo.txt is not an old copy when the
        // second pass runs.
        fs::remove_all(dir / "out");
        fs::create_directory(dir / "out");
        MakeFile(dir / "one/Foo.txt", first);
        MakeFile(dir / "two/foo.txt", second);
        FakeRunHost host;
        host.mode = ProcessingMode::Copy;
        host.deleteSources = deleteSources;
        host.destination = dir / "out";
        host.rows = {FakeRunHost::FileRow(dir / "one/", "Foo.txt"), FakeRunHost::FileRow(dir / "two/", "foo.txt")};

        EXPECT_EQ(RunBatch(host, Direction::Encrypt).failedItems, 1u);
        EXPECT_THAT(host.Log(), Contains(RunTexts().copiedToSameName));
        EXPECT_EQ(ReadFile(dir / "two/foo.txt"), second);
        // The single copy keeps the first item's spelling, "Foo.txt", and holds the first item's
        // bytes.
        EXPECT_EQ(DecryptedCopy(host, dir / "out/Foo.txt"), first);
    }
}

TEST(ItemProcessor, NameWithControlCharactersStaysOneLogLine) {
    TempDir dir;
    // The name holds a newline, a tab and an escape sequence, each of which would break or alter a
    // log line if written raw.
    const std::string name = "two\nlines\tand \x1b[2J.txt";
    MakeFile(dir.path() / name, Content("n"));
    FakeRunHost host;
    host.rows = {FakeRunHost::FileRow(dir.folder(), name)};
    std::vector<std::string> shownNames;
    host.onCurrentFile = [&](const std::string& shown) { shownNames.push_back(shown); };

    EXPECT_EQ(RunBatch(host, Direction::Encrypt).failedItems, 0u);
    // Control characters are shown as backslash escapes, with ESC written as "\x1B" in upper-case
    // hex. The printable "[2J" that follows it stays as it is.
    const std::string shown = "two\\nlines\\tand \\x1B[2J.txt";
    EXPECT_THAT(host.Log(), ElementsAre(Line("Encrypting", dir.folder() + shown) + "OK", "", "Encrypting is finished"));
    // The name passed to onCurrentFile is escaped the same way as the log line.
    EXPECT_THAT(shownNames, Contains(shown));
    // The file itself kept its name and was transformed.
    EXPECT_NE(ReadFile((dir.path() / name).string()), Content("n"));
}

TEST(ItemProcessor, ReadOnlyOldCopyIsReplaced) {
    TempDir dir;
    MakeFile(dir / "src/f.txt", Content("f"));
    MakeFile(dir / "out/f.txt", "old copy");
    // The old copy is made owner-read-only before the run, so replacing it requires more than a
    // plain write.
    fs::permissions(dir / "out/f.txt", fs::perms::owner_read);
    FakeRunHost host;
    host.mode = ProcessingMode::Copy;
    host.destination = dir / "out/";
    host.rows = {FakeRunHost::FileRow(dir / "src/", "f.txt")};

    EXPECT_EQ(RunBatch(host, Direction::Encrypt).failedItems, 0u);
    const std::string plain = dir / "check";
    FileProgress progress{0};
    // The copy decrypts to the new source's bytes, which shows the read-only "old copy" was
    // replaced rather than kept.
    ASSERT_TRUE(DecryptFileToCopy(progress, dir / "out/f.txt", plain, KeyOf(host), 4));
    EXPECT_EQ(ReadFile(plain), Content("f"));
}

}  // namespace
}  // namespace tarvoss::testing
