/*
 * Tests FileRecord, the file-attribute calls, error descriptions and IsSameFile against real files
 * in a temporary folder. Each test gets a record from RecordFor, calls Open or Create, and checks
 * the returned Status in three ways: its truth value, the code from CodeOf, and for reads the
 * isRead mark. Expected codes are plain errno values, so a record must hand back the system's own
 * code. The FIFO test opens on another thread, so an open that blocks shows up as a timeout.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>
#include <future>
#include <thread>

#include "platform/ErrorText.h"
#include "platform/FileAttributes.h"
#include "platform/FileRecord.h"
#include "platform/FileSystem.h"
#include "platform/SystemError.h"
#include "support/TempDir.h"

namespace tarvoss {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;

// Only access is set, so every other field keeps FileRecord's default. A test that needs another
// disposition sets it on the returned record afterwards.
FileRecord RecordFor(FileAccess access) {
    FileRecord record;
    record.access = access;
    return record;
}

TEST(FileRecord, RefusesWhatIsNotARegularFileWithoutBlocking) {
    TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0666), 0);
    ASSERT_TRUE(CreateDirectory(dir / "folder"));
    struct Case {
        std::string path;
        int error;
    };
    // Each path is paired with the code its open must fail with, under both read and read-write
    // access: EINVAL for the FIFO, EISDIR for the folder and ENOENT for the missing name.
    const Case cases[] = {{dir / "fifo", EINVAL}, {dir / "folder", EISDIR}, {dir / "missing", ENOENT}};
    for (const Case& c : cases) {
        for (FileAccess access : {FileAccess::Read, FileAccess::ReadWrite}) {
            // A FIFO opened the ordinary way waits for a writer: run the open
            // elsewhere so that a hang fails the test instead of stopping it.
            auto opened = std::async(std::launch::async, [&] {
                FileRecord record = RecordFor(access);
                const Status status = record.Open(c.path);
                // Only a bool and a code leave the worker thread, so the record itself never
                // crosses threads.
                return std::pair(static_cast<bool>(status), CodeOf(status));
            });
            ASSERT_EQ(opened.wait_for(std::chrono::seconds(10)), std::future_status::ready) << c.path;
            const auto [ok, error] = opened.get();
            EXPECT_FALSE(ok) << c.path;
            EXPECT_EQ(error, c.error) << c.path;
        }
    }
}

TEST(FileRecord, ReadOnlyFileCannotBeOpenedForWritingEvenByRoot) {
    TempDir dir;
    const std::string path = dir / "locked.txt";
    WriteFile(path, "keep");
    // With mode 0444 no one has a write bit. Opening for writing and Create must both fail, and
    // the later ReadFile shows that Create did not truncate "keep" before it failed.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);

    FileRecord writer = RecordFor(FileAccess::ReadWrite);
    const Status opened = writer.Open(path);
    EXPECT_FALSE(opened);
    EXPECT_EQ(CodeOf(opened), EACCES);
    FileRecord replacer = RecordFor(FileAccess::ReadWrite);
    EXPECT_FALSE(replacer.Create(path));
    EXPECT_EQ(ReadFile(path), "keep");

    FileRecord reader = RecordFor(FileAccess::Read);
    EXPECT_TRUE(reader.Open(path));
    EXPECT_TRUE(reader.Close());
}

TEST(FileRecord, DispositionsCreateReplaceAndKeep) {
    TempDir dir;
    const std::string path = dir / "file.bin";

    FileRecord missing = RecordFor(FileAccess::ReadWrite);
    const Status opened = missing.Open(path);  // OPEN_EXISTING
    EXPECT_FALSE(opened);
    EXPECT_EQ(CodeOf(opened), ENOENT);

    WriteFile(path, "old contents");
    FileRecord keep = RecordFor(FileAccess::ReadWrite);
    // OpenAlways keeps the existing bytes, so after SeekToEnd the "+" is appended to them rather
    // than written over them.
    keep.openDisposition = Disposition::OpenAlways;
    ASSERT_TRUE(keep.Open(path));
    ASSERT_TRUE(keep.SeekToEnd());
    ASSERT_TRUE(keep.Write("+", 1));
    ASSERT_TRUE(keep.Close());
    EXPECT_EQ(ReadFile(path), "old contents+");

    FileRecord replace = RecordFor(FileAccess::ReadWrite);
    ASSERT_TRUE(replace.Create(path));  // CREATE_ALWAYS
    // The value starts at 99, so reading back 0 shows both that Size wrote it and that Create
    // emptied the file the step before had written.
    std::uint64_t length = 99;
    ASSERT_TRUE(replace.Size(length));
    EXPECT_EQ(length, 0u);
    ASSERT_TRUE(replace.Close());
    EXPECT_FALSE(replace.isOpen);
}

TEST(FileRecord, ShortReadIsAFailure) {
    TempDir dir;
    const std::string path = dir / "short.bin";
    WriteFile(path, "12345");
    FileRecord record = RecordFor(FileAccess::Read);
    ASSERT_TRUE(record.Open(path));
    char buffer[16];
    // The file holds 5 bytes. Four bytes at offset 1 end exactly at the file's end, while five
    // would need a sixth byte. ReadAt must fail with ENODATA and isRead set rather than return
    // fewer bytes.
    EXPECT_TRUE(record.ReadAt(1, buffer, 4));
    const Status read = record.ReadAt(1, buffer, 5);
    EXPECT_FALSE(read);
    EXPECT_EQ(CodeOf(read), ENODATA);
    EXPECT_TRUE(read.Error().isRead);
    std::size_t got = 0;
    // Read, unlike ReadAt, may return fewer bytes than asked and reports the count in got. Getting
    // all 5 bytes means the ReadAt calls above left the read position at the start.
    EXPECT_TRUE(record.Read(buffer, sizeof buffer, got));
    EXPECT_EQ(got, 5u);
}

// A copy reserves its space before it is written; until then it must still
// show only what was written, so that one cut short does not look whole.
TEST(FileRecord, ReservingSpaceKeepsTheLengthAndTheBytes) {
    TempDir dir;
    const std::string path = dir / "reserved.bin";
    WriteFile(path, "12345");
    FileRecord record = RecordFor(FileAccess::ReadWrite);
    ASSERT_TRUE(record.Open(path));
    // Asks for 1 MiB on a 5-byte file. The size must stay 5, so a reservation never lengthens what
    // the file shows.
    EXPECT_TRUE(record.AllocateIfCheap(1 << 20));
    std::uint64_t length = 0;
    ASSERT_TRUE(record.Size(length));
    EXPECT_EQ(length, 5u);
    ASSERT_TRUE(record.Close());
    EXPECT_EQ(ReadFile(path), "12345");
}

TEST(FileAttributes, SaveSetNormalRestore) {
    TempDir dir;
    const std::string path = dir / "a.txt";
    WriteFile(path, "x");
    ASSERT_EQ(::chmod(path.c_str(), 0440), 0);
    FileAttributes saved;
    ASSERT_TRUE(GetFileAttributes(path, saved));
    // SetFileAttributesNormal must turn 0440 into 0640, adding only the owner's write bit, and
    // RestoreFileAttributes must bring back the saved 0440.
    EXPECT_EQ(saved.bits, 0440u);
    ASSERT_TRUE(SetFileAttributesNormal(path));
    FileAttributes normal;
    ASSERT_TRUE(GetFileAttributes(path, normal));
    EXPECT_EQ(normal.bits, 0640u);
    ASSERT_TRUE(RestoreFileAttributes(path, saved));
    FileAttributes restored;
    ASSERT_TRUE(GetFileAttributes(path, restored));
    EXPECT_EQ(restored.bits, 0440u);
    EXPECT_FALSE(PathExists(dir / "none"));
}

// A failure is the value of the call that failed: nothing of it is left for
// a later call, on this thread or another, to find.
TEST(SystemError, FailureStaysWithTheCallThatFailed) {
    TempDir dir;
    int seenElsewhere = 0;
    // The thread is joined before the check, so its ENOENT can only come from its own Status. The
    // Create on this thread must then report 0.
    std::thread([&] {
        FileRecord record = RecordFor(FileAccess::Read);
        seenElsewhere = CodeOf(record.Open(dir / "missing"));
    }).join();
    EXPECT_EQ(seenElsewhere, ENOENT);
    FileRecord here = RecordFor(FileAccess::ReadWrite);
    EXPECT_EQ(CodeOf(here.Create(dir / "made")), 0);
    // The description must end in CR LF, whatever its text.
    const std::string text = DescribeError(5);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(FileSystem, SameFileThroughALink) {
    TempDir dir;
    WriteFile(dir / "a", "1");
    WriteFile(dir / "b", "1");
    // IsSameFile must follow the symlink to a and must tell a apart from b even though both hold
    // "1". A missing path yields false rather than an error.
    ASSERT_EQ(::symlink((dir / "a").c_str(), (dir / "link").c_str()), 0);
    EXPECT_TRUE(IsSameFile(dir / "a", dir / "link"));
    EXPECT_FALSE(IsSameFile(dir / "a", dir / "b"));
    EXPECT_FALSE(IsSameFile(dir / "a", dir / "missing"));
}

}  // namespace
}  // namespace tarvoss
