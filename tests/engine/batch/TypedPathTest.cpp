// Paths as a user types them on Windows, read as the system reads them: the
// row a path makes, and the path of the system's that is then opened.

#include <gtest/gtest.h>

#ifdef _WIN32

#include <string>

#include "BatchTestSupport.h"
#include "batch/ListedPath.h"
#include "platform/FileSystem.h"
#include "platform/windows/WindowsCalls.h"

namespace tarvoss::testing {
namespace {

// Sets a variable of the process for the test's time, as cmd sets "=D:"
// (ScopedEnvironment's C library takes no name that starts with "=").
class ScopedVariable {
public:
    ScopedVariable(const wchar_t* name, const wchar_t* value) : name_(name) { ::SetEnvironmentVariableW(name, value); }
    ~ScopedVariable() { ::SetEnvironmentVariableW(name_, nullptr); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const wchar_t* name_;
};

class ScopedCurrentFolder {
public:
    explicit ScopedCurrentFolder(const std::string& folder) : before_(GetCurrentDirectory()) {
        EXPECT_TRUE(SetCurrentDirectory(folder));
    }
    ~ScopedCurrentFolder() { EXPECT_TRUE(SetCurrentDirectory(before_)); }
    ScopedCurrentFolder(const ScopedCurrentFolder&) = delete;
    ScopedCurrentFolder& operator=(const ScopedCurrentFolder&) = delete;

private:
    std::string before_;
};

std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
    return text;
}

// What Windows makes of each form (its documented rules for a full path: the
// current folder of a drive kept in "=D:", names' trailing dots and spaces,
// reserved device names; "\\?\" taken literally). "%cwd%" is the current
// folder, "%drive%" its drive.
TEST(TypedPath, EachFormMeansWhatItMeansToWindows) {
    TempDir dir;
    const std::string cwd = NormalisePath(dir.path().string());
    ScopedCurrentFolder current(cwd);
    const std::string drive = cwd.substr(0, 2);
    ASSERT_EQ(drive[1], ':');
    // cmd's "cd /d D:\rel\work" keeps D:'s current folder so; E: has none.
    ScopedVariable keptForD(L"=D:", L"D:\\rel\\work");
    ScopedVariable noneForE(L"=E:", nullptr);

    struct Case {
        const char* typed;
        const char* row;     // NormalisePath
        const char* system;  // what the system is asked to open
    };
    const Case cases[] = {
        // Drive-relative: the drive's current folder, else its root.
        {"D:decoy.txt", "D:/rel/work/decoy.txt", "\\\\?\\D:\\rel\\work\\decoy.txt"},
        {"D:", "D:/rel/work", "\\\\?\\D:\\rel\\work"},
        {"d:..\\up", "D:/rel/up", "\\\\?\\D:\\rel\\up"},
        {"E:name", "E:/name", "\\\\?\\E:\\name"},
        // Root-relative: the current folder's drive.
        {"\\x\\y", "%drive%/x/y", "\\\\?\\%drive%\\x\\y"},
        // Relative, with "." and "..".
        {".", "%cwd%", "\\\\?\\%cwd%"},
        {"a\\.\\b\\..\\c", "%cwd%/a/c", "\\\\?\\%cwd%\\a\\c"},
        {"C:/a/./b//c", "C:/a/b/c", "\\\\?\\C:\\a\\b\\c"},
        // Trailing dots and spaces of a name are not part of it; a folder
        // name loses a single final dot; a space before "\" stays.
        {"name. . ", "%cwd%/name", "\\\\?\\%cwd%\\name"},
        {"dir.\\b", "%cwd%/dir/b", "\\\\?\\%cwd%\\dir\\b"},
        {"dir \\b", "%cwd%/dir /b", "\\\\?\\%cwd%\\dir \\b"},
        // The long-path form: every name as written.
        {"\\\\?\\C:\\", "C:/", "\\\\?\\C:\\"},
        {"\\\\?\\C:\\data\\a.", "C:/data/a.", "\\\\?\\C:\\data\\a."},
        {"\\\\?\\UNC\\server\\share\\x", "//server/share/x", "\\\\?\\UNC\\server\\share\\x"},
        // The device namespace, as a drive's path.
        {"\\\\.\\C:\\a\\..\\b.", "C:/b", "\\\\?\\C:\\b"},
        // Shares.
        {"\\\\server\\share\\x", "//server/share/x", "\\\\?\\UNC\\server\\share\\x"},
        {"\\\\server\\share", "//server/share/", "\\\\?\\UNC\\server\\share\\"},
        // Reserved device names are the devices, not files of the folder.
        {"NUL", "//./NUL/", "\\\\.\\NUL\\"},
        {"CON", "//./CON/", "\\\\.\\CON\\"},
    };
    for (const Case& c : cases) {
        const std::string row = NormalisePath(c.typed);
        EXPECT_EQ(row, Replaced(Replaced(c.row, "%cwd%", cwd), "%drive%", drive)) << c.typed;
        const std::string system = Replaced(Replaced(c.system, "%cwd%", BackslashedPath(cwd)), "%drive%", drive);
        EXPECT_EQ(NarrowOf(SystemPathOf(row)), system) << c.typed;
    }
}

// The case cmd shows: a file named relative to the current drive's current
// folder is that file, not one in the drive's root.
TEST(TypedPath, DriveRelativeNameIsTheFileOfTheCurrentFolder) {
    TempDir dir;
    MakeFile(dir / "decoy.txt", "decoy");
    ScopedCurrentFolder current(NormalisePath(dir.path().string()));
    const std::string typed = GetCurrentDirectory().substr(0, 2) + "decoy.txt";

    const std::string row = NormalisePath(typed);
    EXPECT_EQ(row, NormalisePath(dir / "decoy.txt"));
    EXPECT_EQ(KindOfPath(row), RowKind::File);
}

}  // namespace
}  // namespace tarvoss::testing

#endif
