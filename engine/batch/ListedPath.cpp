#include "batch/ListedPath.h"

#include "platform/FileAttributes.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"

namespace tarvoss {

std::string NormalisePath(const std::string& path) {
    if (path.empty()) return path;
    // Named in full now: the current folder (on Windows, the current folder
    // of each drive) may change before a run.
    std::string full = LexicallyNormal(FullPathOf(path));
    // A bare root ("//server/share") is written as every root is.
    if (IsRootPath(full) && full.back() != '/') full += '/';
    return full;
}

bool SystemDeviceOf(const std::string& path, std::uint64_t& device) {
    FileIdentity identity;
    if (!GetFileIdentity(path, identity)) return false;
    device = identity.device;
    return true;
}

bool IsDiskRoot(const std::string& path, const DeviceOf& deviceOf) {
    if (IsRootPath(path)) return true;
    std::uint64_t own = 0;
    std::uint64_t parent = 0;
    return deviceOf(path, own) && deviceOf(ParentFolder(path), parent) && own != parent;
}

std::optional<RowKind> KindOfPath(const std::string& path, const DeviceOf& deviceOf) {
    if (path.empty() || !PathExists(path)) return std::nullopt;
    if (!IsDirectory(path)) return RowKind::File;
    return IsDiskRoot(path, deviceOf) ? RowKind::DiskRoot : RowKind::Folder;
}

}  // namespace tarvoss
