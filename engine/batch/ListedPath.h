#pragma once
// What a path given to the list stands for: a file, a folder or a whole disk.
// The window (Add file(s), Add folder, drops, its command line) and
// tarvoss-cli both decide it here, so a path makes the same row in both: the
// row is the normalised path with its kind.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "batch/RunRow.h"

namespace tarvoss {

// The absolute form of `path` as the system reads it (FullPathOf: a relative
// one taken from the current folder; on Windows "D:name" from the current
// folder of D:, "\data" on the current folder's drive): "." and ".." worked
// out by name, repeated "/" folded, and no final "/" except for a root itself
// ("/", "C:/"), so that "data/" and "data" are one folder. An empty path stays
// empty. The bytes of names are kept as they are (on Windows, but for what
// the system itself drops from a typed path).
std::string NormalisePath(const std::string& path);

// The device number of the file system a path lies on (links followed);
// false when the path cannot be examined.
using DeviceOf = std::function<bool(const std::string& path, std::uint64_t& device)>;
bool SystemDeviceOf(const std::string& path, std::uint64_t& device);

// A disk root is "/" or a mount point: a folder whose device differs from its
// parent folder's. `path` as NormalisePath gives it.
bool IsDiskRoot(const std::string& path, const DeviceOf& deviceOf = SystemDeviceOf);

// The kind of row the normalised `path` makes; nothing when it does not
// exist. Anything that is not a folder counts as a file (whether it can be
// opened is the caller's check).
std::optional<RowKind> KindOfPath(const std::string& path, const DeviceOf& deviceOf = SystemDeviceOf);

}  // namespace tarvoss
