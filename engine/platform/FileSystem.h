#pragma once
// Whole-file and folder operations. Each that can fail returns its failure
// with the system's error; none reports by itself.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/PathText.h"
#include "platform/SystemError.h"

namespace tarvoss {

Status DeleteFile(const std::string& path);
// Gives the file `from` the name `to` in one step, replacing what `to` named.
Status RenameFile(const std::string& from, const std::string& to);
// Creates one folder; fails when it cannot be made (also when it exists).
Status CreateDirectory(const std::string& path);
// Removes a folder; succeeds only when it is empty.
Status RemoveDirectory(const std::string& path);
// Whether anything has the name `path`: a file, a folder, a link (even one
// that leads nowhere).
bool PathIsTaken(const std::string& path);
// Flushes a folder's entries to disk (after a file in it was created or removed).
Status SyncDirectory(const std::string& path);

// The identity of a file on disk, following links.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
Status GetFileIdentity(const std::string& path, FileIdentity& identity);
// The length in bytes of the file at `path`, following links.
Status GetFileSize(const std::string& path, std::uint64_t& length);
// True when both paths name the same file on disk (also through links).
bool IsSameFile(const std::string& a, const std::string& b);

// The full path of `path` with its links resolved; when it cannot be resolved,
// `path` taken from the current directory.
std::string ResolvedPath(const std::string& path);

// The current directory of the process.
Status SetCurrentDirectory(const std::string& path);
std::string GetCurrentDirectory();

// The full path that `typed`, a path as the user gave it, names as the system
// reads it, in the engine's form ("." and ".." may still be in it). A relative
// path lies in the current folder. On Windows, as cmd and Explorer read it: a
// drive-relative "D:name" or "D:" in the current folder of D: (the one cmd
// keeps for it, else its root), "\name" on the current folder's drive, dots
// and spaces at the end of a name dropped as Windows drops them, a reserved
// device name ("NUL", "CON") the device ("//./NUL"); a "\\?\" path is taken
// literally, every name as it is written, "\\?\C:\" being "C:/" and
// "\\?\UNC\server\share" "//server/share". Empty when the system cannot make
// a full path of it.
std::string FullPathOf(const std::string& typed);

// The full path of the running executable, and its folder ending in "/".
std::string ProgramPath();
std::string ProgramFolder();

}  // namespace tarvoss
