// The four file transforms on files they must refuse or cannot finish: each
// such file is left as it was, and a failed copy leaves no file behind.

#include "transforms/FileTransforms.h"

#include "LayoutReference.h"
#include "platform/SystemError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <future>
#include <set>
#include <thread>

namespace tarvoss {
namespace {

using testing::ReadFile;
using testing::TempDir;
using testing::WriteFile;
namespace fs = std::filesystem;

// The two keys differ only in the lowest bit of the last word, so kOneBitOffKey is a wrong key as
// close to the right one as a key can be.
const CipherKey kKey{0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543210};
const CipherKey kOneBitOffKey{0x01234567, 0x89ABCDEF, 0xFEDCBA98, 0x76543211};
constexpr std::size_t kMiB = std::size_t{1} << 20;

// Lists only the folder's direct entries, as a set so that order does not matter. Comparing the
// set before and after a failure shows that nothing was added or removed.
std::set<std::string> Entries(const TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.insert(entry.path().filename().string());
    return names;
}

// The mask keeps the setuid, setgid and sticky bits along with the permission bits. A failed stat
// is reported as a test failure.
mode_t Permissions(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A real "disk full" for this process: writing beyond `bytes` fails with
// EFBIG (SIGXFSZ is ignored meanwhile).
class FileSizeLimit {
public:
    // Lowers only the soft limit and keeps the hard one. With SIGXFSZ ignored, a write past the
    // limit fails with EFBIG instead of ending the process.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{bytes, saved_.rlim_max};
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    // The limit comes back before the signal's old action does, so no write can meet the low limit
    // once SIGXFSZ may end the process again.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// The system's error an in-place transform failed with; 0 when it succeeded.
int InPlaceCode(const InPlaceResult& result) { return result ? 0 : result.Error().error.code; }

class FileRefusals : public ::testing::Test {
protected:
    using Copy = Status (*)(FileProgress&, const std::string&, const std::string&, const CipherKey&, std::int32_t,
                            std::atomic<bool>*);
    using InPlace = InPlaceResult (*)(FileProgress&, const std::string&, const CipherKey&, std::int32_t);

    // The copy fails with `error`, keeps the source and leaves the folder as it was.
    void ExpectCopyRefused(Copy copy, const std::string& source, const std::string& destination, int error,
                           const std::string& what) {
        const std::string before = ReadFile(source);
        const auto entries = Entries(dir);
        // The null abandon pointer means nothing can cancel this copy.
        const Status copied = copy(progress, source, destination, kKey, 4, nullptr);
        EXPECT_FALSE(copied) << what;
        EXPECT_EQ(CodeOf(copied), error) << what;
        // EXPECT_TRUE on == prints only the expression on failure, not both files' bytes.
        EXPECT_TRUE(ReadFile(source) == before) << what;
        EXPECT_EQ(Entries(dir), entries) << what;
    }

    // Copies a 64 MiB file "big" to "copy" and calls `interrupt` once the copy
    // has visibly started. Returns the error the copy failed with; a machine
    // fast enough to finish first gets another try, with "big" written anew.
    int InterruptedCopyError(const std::function<void()>& interrupt) {
        // Sixty-four copies of one random MiB make a 64 MiB source, big enough that the copy is
        // usually still running when interrupt is called.
        std::string big;
        const std::string piece = test::RandomBytes(kMiB, 19);
        for (int i = 0; i < 64; ++i) big += piece;
        for (int attempt = 0; attempt < 5; ++attempt) {
            WriteFile(dir / "big", big);
            // Reset so the wait below sees this attempt's first progress, not the 100 left by a
            // finished attempt.
            progress = 0;
            auto copy = std::async(std::launch::async, [&] {
                const Status done = EncryptFileToCopy(progress, dir / "big", dir / "copy", kKey, 4, &abandon);
                return std::make_pair(static_cast<bool>(done), CodeOf(done));
            });
            // Spins until the copy reports progress or finishes, whichever comes first.
            while (progress.load() == 0 && copy.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                std::this_thread::yield();
            interrupt();
            const auto [done, error] = copy.get();
            // A failed copy returns its code at once. A finished one means the interrupt came too
            // late, so its copy is removed and "big" is rewritten, which also undoes a shrink.
            if (!done) return error;
            fs::remove(dir / "copy");
        }
        ADD_FAILURE() << "every copy finished before it could be interrupted";
        // Returning 0 after ADD_FAILURE also fails each caller's check against a nonzero code.
        return 0;
    }

    void ExpectInPlaceRefused(InPlace transform, const std::string& path, int error, const std::string& what) {
        const std::string before = ReadFile(path);
        const InPlaceResult done = transform(progress, path, kKey, 4);
        EXPECT_FALSE(done) << what;
        EXPECT_EQ(InPlaceCode(done), error) << what;
        EXPECT_TRUE(ReadFile(path) == before) << what;
    }

    TempDir dir;
    FileProgress progress{0};
    // The request to abandon the copy in work, as a run holds it.
    std::atomic<bool> abandon{false};
};

TEST_F(FileRefusals, DecryptingRefusesEveryFileWithoutTheLayout) {
    const std::string block(16, '\x5A');
    struct Case {
        const char* what;
        std::string bytes;
    };
    // With 4-word blocks the header byte is a length modulo 16, so 16, 0x80 and 0xFF are out of
    // range. A 10-byte file has length minus one equal to 9, not a multiple of 16. "\x05"
    // announces a partial block that is absent. The padding cases are expected to decrypt to
    // nonzero padding.
    const Case cases[] = {
        {"empty file", ""},
        {"first byte 16", "\x10" + block},
        {"first byte 0x80", "\x80" + block},
        {"first byte 0xFF", "\xFF" + block},
        {"length minus one not a multiple of 16", std::string(10, '\0')},
        {"partial block announced, no block", "\x05"},
        {"padding not zero: other key", test::ReferenceEncrypt("plain", kOneBitOffKey)},
        {"padding not zero: plain bytes", "\x03" + block + block},
    };
    for (const Case& c : cases) {
        WriteFile(dir / "file", c.bytes);
        // The in-place check proves the file unchanged, so the copy then sees the same bytes.
        ExpectInPlaceRefused(DecryptFileInPlace, dir / "file", kNotEncryptedFile, c.what);
        ExpectCopyRefused(DecryptFileToCopy, dir / "file", dir / "copy", kNotEncryptedFile, c.what);
    }
}

// The padding check keeps a file decrypted with a wrong key restorable; a
// file without a partial block carries nothing to check and is transformed.
TEST_F(FileRefusals, WrongKey) {
    // "hello" leaves a 5-byte partial block, so the wrong key is caught by its padding. The file
    // stays as it was, and the right key still restores it.
    WriteFile(dir / "five", test::ReferenceEncrypt("hello", kKey));
    EXPECT_FALSE(DecryptFileInPlace(progress, dir / "five", kOneBitOffKey, 4));
    EXPECT_TRUE(DecryptFileInPlace(progress, dir / "five", kKey, 4));
    EXPECT_EQ(ReadFile(dir / "five"), "hello");

    // Thirty-two bytes are two whole blocks with header 0 and no padding, so the wrong key
    // succeeds and yields 32 wrong bytes.
    const std::string plain = test::RandomBytes(32, 5);
    WriteFile(dir / "blocks", test::ReferenceEncrypt(plain, kKey));
    EXPECT_TRUE(DecryptFileInPlace(progress, dir / "blocks", kOneBitOffKey, 4));
    const std::string wrong = ReadFile(dir / "blocks");
    EXPECT_EQ(wrong.size(), plain.size());
    EXPECT_NE(wrong, plain);
}

TEST_F(FileRefusals, FilesOfFourGibibytesAreRefusedUnchanged) {
    const std::uintmax_t limit = std::uintmax_t{1} << 32;
    struct Case {
        const char* what;
        std::uintmax_t length;
        bool encrypt, decrypt;
    };
    // The 4 GiB file fails the decryption layout (2^32 minus 1 is not a multiple of 16) yet must
    // give EFBIG, so the size check comes first. For limit minus 15, that is 16k plus 1 bytes:
    // 2^32 minus 16 whole bytes plus one byte padded to a block, plus the header, give 2^32 plus
    // 1.
    const Case cases[] = {
        {"4 GiB", limit, true, true},
        {"4 GiB and one byte, first byte 0", limit + 1, false, true},
        {"encrypted it would reach 4 GiB", limit - 15, true, false},
    };
    for (const Case& c : cases) {
        const std::string path = dir / "huge";
        WriteFile(path, "");
        // Growing an empty file fills it with zeros, so its first byte is 0.
        fs::resize_file(path, c.length);  // sparse: takes no disk space
        const auto check = [&](int error, const char* how) {
            EXPECT_TRUE(error != 0) << c.what << ", " << how;
            EXPECT_EQ(error, EFBIG) << c.what << ", " << how;
            EXPECT_EQ(fs::file_size(path), c.length) << c.what << ", " << how;
            // Only "huge" may remain, so no copy is left behind.
            EXPECT_EQ(Entries(dir), std::set<std::string>{"huge"}) << c.what << ", " << how;
        };
        if (c.encrypt) {
            check(InPlaceCode(EncryptFileInPlace(progress, path, kKey, 4)), "encrypt in place");
            check(CodeOf(EncryptFileToCopy(progress, path, dir / "copy", kKey, 4)), "encrypt to copy");
        }
        if (c.decrypt) {
            check(InPlaceCode(DecryptFileInPlace(progress, path, kKey, 4)), "decrypt in place");
            check(CodeOf(DecryptFileToCopy(progress, path, dir / "copy", kKey, 4)), "decrypt to copy");
        }
    }
}

// In place, the grown length is reserved before the first byte changes.
TEST_F(FileRefusals, FullDiskRefusesInPlaceEncryptionUnchanged) {
    // The limit equals the file's current length, and encryption always adds at least the header
    // byte. Both the 100-byte and the 3 MiB plus 5 file must therefore fail without a change.
    for (std::size_t length : {std::size_t{100}, 3 * kMiB + 5}) {
        WriteFile(dir / "file", test::RandomBytes(length, 9));
        // Declared inside the loop, so the limit is lifted before the next WriteFile.
        FileSizeLimit full(length);
        ExpectInPlaceRefused(EncryptFileInPlace, dir / "file", EFBIG, std::to_string(length));
    }
}

TEST_F(FileRefusals, FullDiskFailsTheCopyAndKeepsAnOlderDestination) {
    WriteFile(dir / "source", test::RandomBytes(3 * kMiB, 11));
    WriteFile(dir / "encrypted", test::ReferenceEncrypt(test::RandomBytes(3 * kMiB, 12), kKey));
    // First with no destination at all, then with an older copy whose bytes must survive the
    // failed copy.
    for (bool older : {false, true}) {
        if (older) WriteFile(dir / "copy", "older copy");
        // A 1 MiB limit lets the 3 MiB copies start and then fail partway.
        FileSizeLimit full(kMiB);
        ExpectCopyRefused(EncryptFileToCopy, dir / "source", dir / "copy", EFBIG, "encrypt");
        ExpectCopyRefused(DecryptFileToCopy, dir / "encrypted", dir / "copy", EFBIG, "decrypt");
        if (older) {
            EXPECT_EQ(ReadFile(dir / "copy"), "older copy");
        }
    }
}

TEST_F(FileRefusals, CopyOfAFileOntoItselfFailsBeforeAnythingIsWritten) {
    // Both directions pass the layout check on this source.
    WriteFile(dir / "source", test::ReferenceEncrypt(test::RandomBytes(100, 13), kKey));
    fs::create_hard_link(dir / "source", dir / "hard link");
    fs::create_symlink(dir / "source", dir / "symbolic link");
    for (Copy copy : {EncryptFileToCopy, DecryptFileToCopy}) {
        for (const std::string& destination :
             {dir / "source", dir.folder() + "./source", dir / "hard link", dir / "symbolic link"}) {
            ExpectCopyRefused(copy, dir / "source", destination, kSameFileError, destination);
        }
    }
}

TEST_F(FileRefusals, DestinationThatCannotBeReplaced) {
    WriteFile(dir / "source", "plain");
    WriteFile(dir / "read-only", "older");
    fs::permissions(dir / "read-only", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(dir / "folder");
    ExpectCopyRefused(EncryptFileToCopy, dir / "source", dir / "read-only", EACCES, "read-only");
    EXPECT_EQ(ReadFile(dir / "read-only"), "older");
    ExpectCopyRefused(EncryptFileToCopy, dir / "source", dir / "folder", EISDIR, "folder");
    // The destination's parent folder is missing, so nothing can be created there.
    ExpectCopyRefused(EncryptFileToCopy, dir / "source", dir / "missing/copy", ENOENT, "missing folder");
}

TEST_F(FileRefusals, MissingFile) {
    ExpectCopyRefused(EncryptFileToCopy, dir / "missing", dir / "copy", ENOENT, "encrypt to copy");
    ExpectCopyRefused(DecryptFileToCopy, dir / "missing", dir / "copy", ENOENT, "decrypt to copy");
    const InPlaceResult encrypted = EncryptFileInPlace(progress, dir / "missing", kKey, 4);
    EXPECT_FALSE(encrypted);
    EXPECT_EQ(InPlaceCode(encrypted), ENOENT);
    const InPlaceResult decrypted = DecryptFileInPlace(progress, dir / "missing", kKey, 4);
    EXPECT_FALSE(decrypted);
    EXPECT_EQ(InPlaceCode(decrypted), ENOENT);
    // Neither in-place transform may create the missing file.
    EXPECT_TRUE(Entries(dir).empty());
}

// Root passes every permission check, so the bits are what is tested.
TEST_F(FileRefusals, PermissionBits) {
    const std::string plain = test::RandomBytes(40, 17);
    WriteFile(dir / "read-only", plain);
    ::chmod((dir / "read-only").c_str(), 0444);
    // The in-place transforms must succeed on a 0444 file and keep its bits.
    EXPECT_TRUE(EncryptFileInPlace(progress, dir / "read-only", kKey, 4));
    EXPECT_EQ(Permissions(dir / "read-only"), 0444u);
    EXPECT_TRUE(DecryptFileInPlace(progress, dir / "read-only", kKey, 4));
    EXPECT_EQ(Permissions(dir / "read-only"), 0444u);
    EXPECT_EQ(ReadFile(dir / "read-only"), plain);

    for (mode_t bits : {0640u, 0444u, 0755u}) {
        ::chmod((dir / "read-only").c_str(), bits);
        EXPECT_TRUE(EncryptFileToCopy(progress, dir / "read-only", dir / "copy", kKey, 4));
        EXPECT_EQ(Permissions(dir / "copy"), bits);
        // The copy takes the source's bits. It is made writable again afterwards, since a
        // read-only destination would refuse the next copy with EACCES.
        EXPECT_EQ(Permissions(dir / "read-only"), bits);
        ::chmod((dir / "copy").c_str(), 0644);
    }
}

TEST_F(FileRefusals, AbandonedCopyLeavesNothing) {
    WriteFile(dir / "small", "small");
    abandon = true;  // left over from an earlier copy: cleared at the start
    // Succeeds although abandon starts true, because the copy clears the flag when it begins.
    EXPECT_TRUE(EncryptFileToCopy(progress, dir / "small", dir / "small copy", kKey, 4, &abandon));
    fs::remove(dir / "small copy");

    // Abandoning mid-copy must yield ECANCELED and remove the partial copy, leaving only "big" and
    // "small".
    EXPECT_EQ(InterruptedCopyError([this] { abandon = true; }), ECANCELED);
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"big", "small"}));
}

// A source cut short while it is being copied fails the copy, which leaves
// nothing behind.
TEST_F(FileRefusals, SourceThatShrinksMidCopyFailsTheCopy) {
    // Cutting "big" to 4096 bytes mid-copy must fail the copy with EIO or ENODATA, the code a
    // short ReadAt gives, and remove the partial copy.
    const int error = InterruptedCopyError([&] { fs::resize_file(dir / "big", 4096); });
    EXPECT_TRUE(error == EIO || error == ENODATA) << error;
    EXPECT_EQ(Entries(dir), (std::set<std::string>{"big"}));
}

}  // namespace
}  // namespace tarvoss
