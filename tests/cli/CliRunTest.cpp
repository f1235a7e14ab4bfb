// tarvoss-cli on real trees: round trips, failures, walks with links and
// special files, a full disk with deletion on, and Ctrl+C.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "CliFiles.h"
#include "CliProcess.h"
#include "support/ScratchMount.h"

namespace tarvoss::testing {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

const std::string kTextKey = "sixteen char key";

// Builds one expected log line, e.g. Line("Encrypting", "/t/a") gives `- Encrypting file "/t/a"...
// OK` and a newline; with end "Error:" the callers append the system's reason, which then stands
// on the next line of its own.
std::string Line(const char* verb, const std::string& path, const std::string& end = "OK") {
    return std::string("- ") + verb + " file \"" + path + "\"... " + end + "\n";
}

// A folder that cannot be opened, and an entry that cannot be looked at (its
// folder may be listed but not searched), are failed items with the system's
// reason; the run goes on with the rest.
TEST(CliRun, UnreadableSubFolderAndEntryAreFailedItems) {
    TempDir dir;
    Make(dir / "tree/ok.txt", "plain");
    Make(dir / "tree/locked/secret.txt", "secret");
    Make(dir / "tree/listed/inside.txt", "inside");
    // Root reads any folder: the run is made as an ordinary user then, who
    // may pass the scratch folder and write the file that is meant to work.
    const bool root = ::geteuid() == 0;
    // As root the run is made under a different, unprivileged uid; otherwise kSameUser keeps the
    // test's own user.
    const uid_t user = root ? 65534 : CliProcess::kSameUser;
    if (root) {
        // Opening the scratch folder, the tree and ok.txt to everyone lets that other user reach
        // and rewrite ok.txt, so its OK line is still expected.
        fs::permissions(dir.path(), fs::perms::all);
        fs::permissions(dir / "tree", fs::perms::all);
        fs::permissions(dir / "tree/ok.txt", fs::perms::all);
    }
    // With no permissions at all, the folder cannot be opened for listing.
    fs::permissions(dir / "tree/locked", fs::perms::none);
    // Read bits without execute: the folder lists, but its entries cannot be looked at.
    fs::permissions(dir / "tree/listed", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    // The empty string is standard input and 0 is the file size limit; the last argument picks the
    // user the run is made as.
    const CliResult run = RunCli({"encrypt", "--in-place", "--key", "1-2-3-4-5", dir / "tree"}, "", 0, user);
    // Owner permissions come back before the checks so that ReadFile can get in and TempDir can
    // remove the tree.
    fs::permissions(dir / "tree/locked", fs::perms::owner_all);
    fs::permissions(dir / "tree/listed", fs::perms::owner_all);
    // Any failed item turns the exit status into 1 even though ok.txt went through.
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_THAT(run.out,
                HasSubstr(Line("Encrypting", dir / "tree/listed/inside.txt", "Error:") + "Permission denied\n"));
    // The folder that could not be opened is named with a trailing slash, unlike a file.
    EXPECT_THAT(run.out, HasSubstr(Line("Encrypting", dir / "tree/locked/", "Error:") + "Permission denied\n"));
    EXPECT_THAT(run.out, HasSubstr(Line("Encrypting", dir / "tree/ok.txt")));
    // Failed items are left with their plain bytes.
    EXPECT_EQ(ReadFile(dir / "tree/locked/secret.txt"), "secret");
    EXPECT_EQ(ReadFile(dir / "tree/listed/inside.txt"), "inside");
}

TEST(CliRun, NamesWithLineBreaksStayOnOneLine) {
    TempDir dir;
    // A line break inside a name would split the log line if it were written out raw.
    Make(dir / "tree/evil\nname", "x");
    Make(dir / "tree/\x1b]0;title\x07", "y");
    const CliResult run = RunCli({"encrypt", "--in-place", "--key", "1-2-3-4-5", dir / "tree"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Control bytes in names come out as backslash escapes, so each item stays on one log line.
    EXPECT_EQ(run.out, Line("Encrypting", dir / "tree/\\x1B]0;title\\x07") +
                           Line("Encrypting", dir / "tree/evil\\nname") + "\nEncrypting is finished\n");
    // A missing path is reported on stderr, with the same escaping.
    const CliResult missing = RunCli({"encrypt", "--in-place", "--key", "1-2-3-4-5", dir / "gone\nfile"});
    EXPECT_THAT(missing.err, HasSubstr("gone\\nfile"));
}

TEST(CliRun, InPlaceAndCopyGiveTheSameBytesAndDecryptBack) {
    TempDir dir;
    // Sizes 0, 1, 15, 16 and 17 sit around the 16-byte block, and a separate file row follows the
    // folder row.
    const std::vector<std::pair<std::string, std::size_t>> files = {
        {"tree/f0", 0},  {"tree/f1", 1}, {"tree/sub/f15", 15}, {"tree/sub/f16", 16}, {"tree/sub/deep/f17", 17},
        {"single", 1000}};
    for (const auto& [name, size] : files) {
        // The same size and seed go to both trees, so a/ and b/ start with identical bytes.
        Make(dir / ("a/" + name), Bytes(size, static_cast<unsigned>(size)));
        Make(dir / ("b/" + name), Bytes(size, static_cast<unsigned>(size)));
    }
    fs::create_directory(dir / "out");

    // The text key is read from stdin; the trailing newline is part of what is sent.
    const CliResult inPlace =
        RunCli({"encrypt", "--in-place", "--key-type", "text", "--key-stdin", dir / "a/tree", dir / "a/single"},
               kTextKey + "\n");
    EXPECT_EQ(inPlace.status, 0) << inPlace.err;
    const std::string a = dir / "a/";
    // Items under a folder row come in path order, e.g. sub/deep/f17 before sub/f15; rows keep
    // their command-line order, so single comes last.
    EXPECT_EQ(inPlace.out, Line("Encrypting", a + "tree/f0") + Line("Encrypting", a + "tree/f1") +
                               Line("Encrypting", a + "tree/sub/deep/f17") + Line("Encrypting", a + "tree/sub/f15") +
                               Line("Encrypting", a + "tree/sub/f16") + Line("Encrypting", a + "single") +
                               "\nEncrypting is finished\n");

    // The copy run gives the key as an argument rather than on stdin; equal outputs below show
    // both routes yield the same key.
    const CliResult copy = RunCli(
        {"encrypt", "--to", dir / "out", "--key-type", "text", "--key", kTextKey, dir / "b/tree", dir / "b/single"});
    EXPECT_EQ(copy.status, 0) << copy.err;
    for (const auto& [name, size] : files) {
        // In-place and copy encryption with the same key give identical bytes for identical files.
        EXPECT_EQ(ReadFile(dir / ("out/" + name)), ReadFile(dir / ("a/" + name))) << name;
        // Encrypted size is one byte plus the length padded up to 16: 0 gives 1, 15 and 16 give
        // 17, 17 gives 33, 1000 gives 1009.
        EXPECT_EQ(ReadFile(dir / ("a/" + name)).size(), 1 + (size + 15) / 16 * 16) << name;
    }

    const CliResult back =
        RunCli({"decrypt", "--in-place", "--key-type", "text", "--key", kTextKey, dir / "a/tree", dir / "a/single"});
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_THAT(back.out, HasSubstr("\nDecrypting is finished\n"));
    for (const auto& [name, size] : files)
        EXPECT_EQ(ReadFile(dir / ("a/" + name)), Bytes(size, static_cast<unsigned>(size))) << name;
}

TEST(CliRun, NumericalKeyGroupsReachTheKeyAsTheWindowGivesThem) {
    TempDir dir;
    Make(dir / "f", Bytes(100, 7));
    // Each call writes into its own folder named after length and key, so no output overwrites
    // another; it returns the encrypted copy.
    auto encryptWith = [&](const std::string& length, const std::string& key) {
        const std::string out = dir / ("out-" + length + "-" + key);
        fs::create_directory(out);
        EXPECT_EQ(RunCli({"encrypt", "--to", out, "--key-length", length, "--key", key, dir / "f"}).status, 0);
        return ReadFile(out + "/f");
    };
    // The fifth group of a 96-bit key does not enter the key; a 64-bit key
    // with the same four groups is the same key; a 128-bit key is another.
    const std::string reference = encryptWith("96", "1-22-333-4444-5");
    // A different fifth group with the same length gives the same bytes, so that group has no
    // effect on a 96-bit key.
    EXPECT_EQ(encryptWith("96", "1-22-333-4444-999999"), reference);
    // Four groups at 64 bits match the 96-bit reference.
    EXPECT_EQ(encryptWith("64", "1-22-333-4444"), reference);
    EXPECT_NE(encryptWith("128", "1-22-333-4444-5"), reference);
    // Changing the fourth group changes the output, so that group does enter a 64-bit key.
    EXPECT_NE(encryptWith("64", "1-22-333-4445"), reference);
}

TEST(CliRun, FailedItemsGiveStatusOneAndQuietKeepsOnlyTheirLines) {
    TempDir dir;
    Make(dir / "good", "good bytes");
    Make(dir / "plain", "never encrypted");
    // Only good is encrypted beforehand; plain stays plain text.
    ASSERT_EQ(RunCli({"encrypt", "--in-place", "--key", "1-2-3-4-5", dir / "good"}).status, 0);

    const CliResult loud = RunCli({"decrypt", "--in-place", "--key", "1-2-3-4-5", dir / "good", dir / "plain"});
    EXPECT_EQ(loud.status, 1);
    // The good item succeeds and the plain one fails, yet the closing "is finished" line still
    // follows.
    EXPECT_EQ(loud.out, Line("Decrypting", dir / "good") + Line("Decrypting", dir / "plain", "Error:") +
                            "Read error. Maybe the file was never encrypted.\n\nDecrypting is finished\n");
    EXPECT_EQ(ReadFile(dir / "good"), "good bytes");
    // A failed decryption leaves the file as it was.
    EXPECT_EQ(ReadFile(dir / "plain"), "never encrypted");

    const CliResult quiet = RunCli({"decrypt", "--quiet", "--in-place", "--key", "1-2-3-4-5", dir / "plain"});
    EXPECT_EQ(quiet.status, 1);
    // With --quiet nothing goes to stdout; the failed item's lines move to stderr.
    EXPECT_EQ(quiet.out, "");
    EXPECT_EQ(quiet.err,
              Line("Decrypting", dir / "plain", "Error:") + "Read error. Maybe the file was never encrypted.\n");
}

TEST(CliRun, MountPointsAreDisksAndTrailingSlashesAreNot) {
    TempDir dir;
    Make(dir / "docs/a", "a");
    fs::create_directory(dir / "out");
    // With a trailing slash the row is the folder docs, copied under out/docs, not a disk root.
    ASSERT_EQ(RunCli({"encrypt", "--to", dir / "out", "--key", "1-2-3-4-5", dir / "docs/"}).status, 0);
    EXPECT_TRUE(fs::exists(dir / "out/docs/a"));
    // Exactly one entry in out shows no extra disk folder was made.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "out"), fs::directory_iterator()), 1);

    ScratchMount stick(dir);
    // Without root there is no mount, and the rest of the test is skipped.
    if (!stick.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
    Make(stick.point() + "/b", "b");
    fs::create_directory(dir / "out2");
    // The mount point itself is the row.
    const CliResult run = RunCli({"encrypt", "--to", dir / "out2", "--key", "1-2-3-4-5", stick.point()});
    EXPECT_EQ(run.status, 0) << run.err;
    // A mount point row is copied into a "[ Disk ... ]" folder rather than a folder named like a
    // plain directory.
    EXPECT_TRUE(fs::exists(dir / "out2/[ Disk stick ]/b"));
}

TEST(CliRun, FileTooLargeForTheLayoutIsRefusedWithItsReason) {
    // 2^32, i.e. 4294967296 bytes, the bound quoted in the message.
    constexpr std::uint64_t k4GiB = std::uint64_t{1} << 32;
    const struct {
        const char* action;
        const char* verb;
        std::uint64_t size;
    } cases[] = {
        {"encrypt", "Encrypting", k4GiB},
        {"encrypt", "Encrypting", k4GiB - 15},  // its encrypted form would reach 4 GiB
        {"decrypt", "Decrypting", k4GiB + 17},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string big = dir / "big";
        Make(big, "");
        // The file is extended with a hole, so no data blocks are written.
        fs::resize_file(big, c.size);  // sparse: takes no room
        const CliResult run = RunCli({c.action, "--in-place", "--key", "1-2-3-4-5", big});
        EXPECT_EQ(run.status, 1) << c.size;
        EXPECT_THAT(run.out, HasSubstr(Line(c.verb, big, "Error:") +
                                       "The file is too large for the encrypted layout: the file and its "
                                       "encrypted form must both stay below 4 GB (4294967296 bytes).\n"))
            << c.size;
        // The refusal leaves the size unchanged: nothing was reserved or truncated.
        EXPECT_EQ(fs::file_size(big), c.size);
    }
}

TEST(CliRun, WalkLeavesLinksFifosAndItsOwnCopiesAlone) {
    TempDir dir;
    const std::string outside = Bytes(300, 1);
    Make(dir / "outside/file", outside);
    Make(dir / "tree/real", Bytes(40, 2));
    // A file link, a folder link and a link to itself: none may be followed or processed.
    fs::create_symlink(dir / "outside/file", dir / "tree/to-file");
    fs::create_directory_symlink(dir / "outside", dir / "tree/to-folder");
    fs::create_symlink(dir / "tree/loop", dir / "tree/loop");
    ASSERT_EQ(::mkfifo((dir / "tree/fifo").c_str(), 0644), 0);
    // Copies written into tree/out must not be picked up by the same walk as new sources.
    fs::create_directory(dir / "tree/out");  // the destination lies inside the walked folder

    const CliResult run =
        RunCli({"encrypt", "--to", dir / "tree/out", "--delete-sources", "--key", "1-2-3-4-5", dir / "tree"});
    EXPECT_EQ(run.status, 0) << run.err;
    // Only tree/real is processed, and deleted once its copy exists; links, the fifo and out
    // produce no lines.
    EXPECT_EQ(run.out, Line("Encrypting", dir / "tree/real") + Line("Deleting", dir / "tree/real") +
                           "\nEncrypting is finished\n");
    EXPECT_TRUE(fs::is_regular_file(dir / "tree/out/tree/real"));
    EXPECT_FALSE(fs::exists(dir / "tree/real"));
    // The target of the file link is untouched, so the link was not followed.
    EXPECT_EQ(ReadFile(dir / "outside/file"), outside);
    EXPECT_TRUE(fs::is_fifo(dir / "tree/fifo"));
    EXPECT_TRUE(fs::is_symlink(dir / "tree/to-file"));
}

TEST(CliRun, FullDiskWithDeletionOnLosesNoSource) {
    TempDir dir;
    // Only the 300000-byte file exceeds the 100000-byte limit set below.
    const std::string small = Bytes(1000, 3), medium = Bytes(20000, 4), large = Bytes(300000, 5);
    Make(dir / "tree/a-small", small);
    Make(dir / "tree/b-large", large);
    Make(dir / "tree/c-medium", medium);
    fs::create_directory(dir / "out");

    // No file may grow beyond 100000 bytes, as on a disk that is full.
    const CliResult run =
        RunCli({"encrypt", "--to", dir / "out", "--delete-sources", "--key", "1-2-3-4-5", dir / "tree"}, "", 100000);
    EXPECT_EQ(run.status, 1);
    // Hitting the limit makes b-large a failed item carrying the system's reason.
    EXPECT_THAT(run.out, HasSubstr(Line("Encrypting", dir / "tree/b-large", "Error:") + "File too large\n"));
    // A source whose copy failed is never deleted.
    EXPECT_EQ(ReadFile(dir / "tree/b-large"), large);
    // The sources whose copies fit are deleted as asked.
    EXPECT_FALSE(fs::exists(dir / "tree/a-small"));
    EXPECT_FALSE(fs::exists(dir / "tree/c-medium"));
    std::vector<std::string> copies;
    for (const auto& entry : fs::directory_iterator(dir / "out/tree")) copies.push_back(entry.path().filename());
    // No partial copy of b-large is left in the destination.
    EXPECT_THAT(copies, ::testing::UnorderedElementsAre("a-small", "c-medium"));

    // The surviving copies decrypt back to the original bytes.
    ASSERT_EQ(RunCli({"decrypt", "--in-place", "--key", "1-2-3-4-5", dir / "out/tree"}).status, 0);
    EXPECT_EQ(ReadFile(dir / "out/tree/a-small"), small);
    EXPECT_EQ(ReadFile(dir / "out/tree/c-medium"), medium);
}

// Fills the file system of `folder` until nothing more fits.
void FillUp(const std::string& folder) {
    std::ofstream filler(folder + "/filler", std::ios::binary);
    const std::string block(4096, 'x');
    // Each 4096-byte block is flushed at once, so a full disk shows as a failed write or flush
    // instead of staying in the buffer; the loop ends on the first failure.
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {}
}

TEST(CliRun, FullDiskAndFileSizeLimitAreNamedInPlaceAndInCopies) {
    const struct {
        bool inPlace;
        bool fullDisk;  // otherwise a file size limit (ulimit -f)
        const char* reason;
    } cases[] = {
        // In place the journal meets the limit first; it says so with the reason.
        {true, false, "File too large"},
        {false, false, "File too large"},
        {true, true, "No space left on device"},
        {false, true, "No space left on device"},
    };
    // TempDir and ScratchMount are made anew for each case, so cases share no state.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.inPlace ? "in place, " : "copy, ") + c.reason);
        TempDir dir;
        ScratchMount stick(dir);
        // Limit cases run without the mount; only full-disk cases are skipped without root.
        if (c.fullDisk && !stick.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
        // 8192 is a multiple of 16, so the encrypted form is 8193 bytes, one byte into a third
        // 4096-byte page and over the 8192 limit.
        const std::string bytes = Bytes(8192, 7);  // its encrypted form needs one page more
        // In place on a full disk, the file must itself sit on the filled mount.
        const std::string file = (c.inPlace && c.fullDisk ? stick.point() : dir.path().string()) + "/f";
        Make(file, bytes);
        const std::string out = c.fullDisk ? stick.point() : dir / "out";
        fs::create_directories(out);
        // Filling comes after the source is written, so only the encryption lacks room.
        if (c.fullDisk) FillUp(stick.point());

        std::vector<std::string> arguments{"encrypt", "--in-place", "--key", "1-2-3-4-5", file};
        // For copies the second argument, --in-place, is swapped for the destination option.
        if (!c.inPlace) arguments[1] = "--to=" + out;
        // A full disk needs no size limit (0); the other cases cap files at 8192 bytes.
        const CliResult run = RunCli(arguments, "", c.fullDisk ? 0 : 8192);
        EXPECT_EQ(run.status, 1);
        EXPECT_THAT(run.out, HasSubstr(Line("Encrypting", file, "Error:")));
        EXPECT_THAT(run.out, HasSubstr(c.reason));
        // The specific system reason must appear instead of a generic message.
        EXPECT_THAT(run.out, Not(HasSubstr("System error has occurred.")));
        // In both modes the source keeps its plain bytes after the failure.
        EXPECT_EQ(ReadFile(file), bytes);
        if (!c.inPlace) {
            // A failed copy leaves nothing under the copy's name.
            EXPECT_FALSE(fs::exists(out + "/f"));
        }
    }
}

TEST(CliRun, DecryptedSourceStaysWhereNoTrashCanTakeIt) {
    TempDir dir;
    ScratchMount stick(dir);
    if (!stick.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
    // An ordinary user's folder on a file system whose top folder is not
    // theirs to write: no trash can be made there.
    const uid_t user = 65534;
    fs::permissions(dir.path(), fs::perms::all);
    // The top of the mount is writable only by its owner, while others may pass through it.
    fs::permissions(stick.point(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const std::string folder = stick.point() + "/mine";
    fs::create_directory(folder);
    fs::create_directory(dir / "out");
    const std::string plain = Bytes(1000, 8);
    Make(dir / "plain", plain);
    // Still run as root to produce an encrypted source before ownership is handed over.
    ASSERT_EQ(RunCli({"encrypt", "--to", folder, "--key", "1-2-3-4-5", dir / "plain"}).status, 0);
    for (const std::string& path : {folder, folder + "/plain", dir / "out"})
        ASSERT_EQ(::chown(path.c_str(), user, user), 0);
    const std::string source = folder + "/plain";
    const std::string encrypted = ReadFile(source);

    const CliResult run =
        RunCli({"decrypt", "--to", dir / "out", "--delete-sources", "--key", "1-2-3-4-5", source}, "", 0, user);
    EXPECT_EQ(run.status, 1) << run.err;
    // Decryption itself succeeds; only the deletion fails, which still makes the status 1.
    EXPECT_EQ(run.out, Line("Decrypting", source) + Line("Deleting", source, "Error:") +
                           "No trash can take this file on its file system, so it was kept: a decrypted source is "
                           "never deleted for good.\n\nDecrypting is finished\n");
    // The encrypted source is kept intact.
    EXPECT_EQ(ReadFile(source), encrypted);
    EXPECT_EQ(ReadFile(dir / "out/plain"), plain);
}

TEST(CliRun, RunningProcessHidesItsKey) {
    TempDir dir;
    const std::string large = dir / "large";
    // A large input keeps the process running long enough to be inspected.
    MakeLarge(large);
    fs::create_directory(dir / "out");
    // Run as an ordinary user where possible: its /proc entries stop being
    // that user's once it has made itself non-dumpable (they go to root, or
    // to the overflow user inside a user namespace), which shows from outside.
    const bool root = ::geteuid() == 0;
    if (root) {
        fs::permissions(dir.path(), fs::perms::all);
        fs::permissions(dir / "out", fs::perms::all);
        fs::permissions(large, fs::perms::all);
    }
    const uid_t user = root ? 4242 : CliProcess::kSameUser;
    // The distinctive first group lets the test see whether the key value is still in the command
    // line.
    CliProcess cli({"encrypt", "--to", dir / "out", "--key", "31415926-2-3-4-5", large}, "", 0, user);
    // While the run goes on, its arguments no longer show the key, and (seen
    // from root) its /proc entries have changed hands: it cannot be dumped.
    const std::string proc = "/proc/" + std::to_string(cli.Pid());
    std::string commandLine;
    const auto keyHidden = [&] {
        commandLine = ReadFile(proc + "/cmdline");
        struct stat info {};
        // Ownership of /proc entries can only be checked as root; otherwise this part is taken as
        // met.
        const bool undumpable = !root || (::stat((proc + "/status").c_str(), &info) == 0 && info.st_uid != user);
        // The option name must remain while its value is gone, so the arguments were rewritten
        // rather than removed.
        return commandLine.find("--key") != std::string::npos && commandLine.find("31415926") == std::string::npos &&
               undumpable;
    };
    // On timeout the last command line read is printed.
    EXPECT_TRUE(WaitUntil(keyHidden)) << commandLine;
    const CliResult run = cli.Wait();
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(CliRun, CtrlCInPlaceFinishesTheFileInWorkThenStops) {
    TempDir dir;
    const std::string large = dir / "large", next = dir / "next";
    MakeLarge(large);
    Make(next, "the next file");

    CliProcess cli({"encrypt", "--in-place", "--key", "1-2-3-4-5", large, next});
    // Encryption reserves the grown length first: the file in work has begun.
    ASSERT_TRUE(WaitUntil([&] { return fs::file_size(large) != kLargeSize; }));
    cli.Signal(SIGINT);
    const CliResult run = cli.Wait();

    EXPECT_EQ(run.status, 1);
    // The file in work still ends OK, and the stop message replaces "is finished".
    EXPECT_EQ(run.out, Line("Encrypting", large) + "Encrypting was terminated by user\n");
    // The next file is never started after the stop.
    EXPECT_EQ(ReadFile(next), "the next file");
    ASSERT_EQ(RunCli({"decrypt", "--in-place", "--key", "1-2-3-4-5", large}).status, 0);
    // The interrupted file was encrypted whole, since it decrypts back to the large content.
    EXPECT_TRUE(IsLarge(large));
}

// Ctrl+C during the last file: that file is finished, and the run ends as a
// stopped run does, not as one that went through.
TEST(CliRun, CtrlCDuringTheLastFileEndsTheRunAsStopped) {
    TempDir dir;
    const std::string large = dir / "large";
    MakeLarge(large);
    fs::create_directory(dir / "out");

    CliProcess cli({"encrypt", "--to", dir / "out", "--key", "1-2-3-4-5", large});
    // The signal is sent only once the copy is open in out/.
    ASSERT_TRUE(WaitUntil([&] { return cli.HasFileOpenIn(dir / "out/"); }));  // the copy has begun
    cli.Signal(SIGINT);
    const CliResult run = cli.Wait();

    EXPECT_EQ(run.status, 1);
    // Stopping during the last file still gives status 1 and the stop message.
    EXPECT_EQ(run.out, Line("Encrypting", large) + "Encrypting was terminated by user\n");
    // The file in work was finished: a copy takes its name only once complete.
    EXPECT_TRUE(fs::exists(dir / "out/large"));
}

TEST(CliRun, SecondCtrlCAbandonsTheCopyInWork) {
    TempDir dir;
    const std::string large = dir / "large", next = dir / "next";
    MakeLarge(large);
    Make(next, "the next file");
    fs::create_directory(dir / "out");

    // With --delete-sources, abandoning the copy must also keep the source.
    CliProcess cli({"encrypt", "--to", dir / "out", "--delete-sources", "--key", "1-2-3-4-5", large, next});
    ASSERT_TRUE(WaitUntil([&] { return cli.HasFileOpenIn(dir / "out/"); }));  // the copy has begun
    cli.Signal(SIGINT);
    // The second SIGINT waits until stderr mentions "again", so it reaches a run already handling
    // the first.
    ASSERT_TRUE(WaitUntil([&] { return cli.ErrSoFar().find("again") != std::string::npos; }));
    cli.Signal(SIGINT);
    const CliResult run = cli.Wait();

    EXPECT_EQ(run.status, 1);
    // The second stop cancels the file in work, which becomes a failed item.
    EXPECT_EQ(run.out,
              Line("Encrypting", large, "Error:") + "Operation canceled\n" + "Encrypting was terminated by user\n");
    // An abandoned copy leaves nothing in the destination.
    EXPECT_TRUE(fs::is_empty(dir / "out"));
    // The source was not deleted, since its copy never finished.
    EXPECT_TRUE(IsLarge(large));
    EXPECT_EQ(ReadFile(next), "the next file");
}

}  // namespace
}  // namespace tarvoss::testing
