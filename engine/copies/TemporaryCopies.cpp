/*
 * Makes, recognises and clears the hidden temporary names that copies are written under.
 * TemporaryCopyName formats a random 64-bit number from a per-thread generator into the name, and
 * IsTemporaryCopyName accepts exactly that shape. RemoveTemporaryCopies deletes the matching
 * regular files whose exclusive lock it can take, and RemoveTemporaryCopiesOnce runs it at most
 * once for each folder string.
 */
#include "copies/TemporaryCopies.h"

#include "platform/DirectorySearch.h"
#include "platform/FileRecord.h"
#include "platform/FileSystem.h"

#include <cstdio>
#include <mutex>
#include <random>
#include <set>

namespace tarvoss {

namespace {

constexpr std::string_view kPrefix = ".tarvoss-";
constexpr std::string_view kSuffix = ".tmp";
constexpr std::size_t kHexDigits = 16;

}  // namespace

std::string TemporaryCopyName(const std::string& destination) {
    thread_local std::mt19937_64 random{std::random_device{}()};
    char name[32];
    // "%016llx" always gives 16 lowercase hex digits, so the name has 9 + 16 + 4 = 29 characters
    // and fits the 32-byte buffer with its terminator.
    std::snprintf(name, sizeof name, ".tarvoss-%016llx.tmp", static_cast<unsigned long long>(random()));
    return FolderOfPath(destination) + name;
}

bool IsTemporaryCopyName(std::string_view name) {
    if (name.size() != kPrefix.size() + kHexDigits + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return false;
    // Uppercase hex is refused, since snprintf above writes lowercase only.
    for (const char c : name.substr(kPrefix.size(), kHexDigits))
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::size_t RemoveTemporaryCopies(const std::string& folder) {
    std::size_t removed = 0;
    std::vector<DirectoryEntry> entries;
    // An empty folder lists ".", while each path below is folder + name, so it stays relative to
    // the current directory.
    if (!ListDirectory(folder.empty() ? "." : folder, entries)) return removed;
    for (const DirectoryEntry& entry : entries) {
        if (!IsTemporaryCopyName(entry.name) || entry.kind != EntryKind::File) continue;
        const std::string path = folder + entry.name;
        FileRecord file;
        file.access = FileAccess::Read;
        // A copy that another run is writing holds its lock.
        if (file.Open(path) && file.TryLockExclusive() && DeleteFile(path)) ++removed;
    }
    return removed;
}

void RemoveTemporaryCopiesOnce(const std::string& folder) {
    static std::mutex mutex;
    static std::set<std::string> done;
    {
        std::lock_guard lock(mutex);
        // The folder is marked done before the scan, so a second caller for it returns at once
        // without waiting, and a scan that failed is never tried again.
        if (!done.insert(folder).second) return;
    }
    RemoveTemporaryCopies(folder);
}

}  // namespace tarvoss
