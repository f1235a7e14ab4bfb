#include "report/ErrorReport.h"

#include <array>
#include <mutex>
#include <vector>

#include "common/Strings.h"
#include "install/ProgramFolder.h"
#include "platform/ErrorText.h"
#include "platform/FileRecord.h"
#include "platform/FileSystem.h"
#include "platform/StateFolder.h"
#include "platform/SystemError.h"
#include "platform/SystemInfo.h"
#include "report/MessageBoxes.h"

namespace tarvoss {
namespace {

constexpr const char* kLogName = "Errors.log";

// Serialises log writes within the process: two threads reporting at once
// write their entries one after the other instead of failing on each other.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

// The shared data folder of an installation is the current folder while the
// window loads its settings; it belongs to the system, so even a user who may
// write there (root) does not get a log in it.
bool InInstalledDataFolder() { return IsProgramInstalled() && GetCurrentDirectory() + "/" == ProgramDataFolder(); }

// The descriptions of the log writer's own failures. They are kept for a box
// but never logged again, and shown only once the log is released: a box may
// wait for the window thread, which may itself wait for the log.
class WriterFailures {
public:
    // Keeps the failure of `status`, if any; true when it succeeded.
    bool Note(const Status& status) {
        if (!status && status.Error().code != 0) descriptions_.push_back(DescribeError(status.Error().code));
        return static_cast<bool>(status);
    }
    const std::vector<std::string>& Descriptions() const { return descriptions_; }

private:
    std::vector<std::string> descriptions_;
};

// Opens the log in the current folder, or, where that folder cannot take it
// (an installed program's folder, a read-only disk, a read-only log), in the
// user's state folder. Only failures there are kept for a box, those of the
// log's later steps included (`inStateFolder`): the entry is not lost while
// the state folder takes it.
bool OpenLog(FileRecord& log, WriterFailures& failures, bool& inStateFolder) {
    log.openDisposition = Disposition::OpenAlways;
    inStateFolder = false;
    if (!InInstalledDataFolder() && log.Open(kLogName)) return true;
    std::string folder;
    if (!failures.Note(EnsureStateFolder("", folder))) return false;
    inStateFolder = true;
    return failures.Note(log.Open(folder + "/" + kLogName));
}

std::string Piece1() { return "\r\n---------------------------------------------\r\n"; }

std::string Piece2(std::uint32_t code) { return AppendNumber("Error #", static_cast<std::int32_t>(code)); }

std::string Piece4(const std::string& description) { return "Description : " + description + "\r\n"; }

// Each number comes from a fresh reading of the clock, in this order.
std::string Piece5() {
    std::string text = AppendNumber("Time : ", ReadLocalTime().hour);
    text = AppendNumber(text + ":", ReadLocalTime().minute);
    text = AppendNumber(text + " - ", ReadLocalTime().day);
    text = AppendNumber(text + ".", ReadLocalTime().month);
    text = AppendNumber(text + ".", ReadLocalTime().year);
    return text + "\r\n";
}

std::string Piece6() {
    const OsVersion version = ReadOsVersion();
    std::string text = AppendNumber("Windows version : ", version.major);
    text = AppendNumber(text + ".", version.minor);
    text = AppendNumber(text + ".", version.build);
    return text + "\r\n";
}

// The six pieces of one entry, in the order they are written.
std::array<std::string, 6> EntryPieces(std::uint32_t code, const std::string& description) {
    return {Piece1(), Piece2(code), "\r\n", Piece4(description), Piece5(), Piece6()};
}

}  // namespace

void ErrorReport::Report(const SystemError& error) const {
    if (error.code == 0) return;
    const std::string description = DescribeError(error.code);
    WriteErrorLog(static_cast<std::uint32_t>(error.code), description);
    boxes_.ShowError(description, "Error");
}

void ErrorReport::WriteErrorLog(std::uint32_t code, const std::string& description) const {
    WriterFailures failures;
    {
        const std::lock_guard lock(LogMutex());
        FileRecord log;
        bool inStateFolder = false;
        // Each step after the open is tried even when an earlier one failed, as a
        // report of each failure is wanted.
        if (OpenLog(log, failures, inStateFolder)) {
            // Only a log in the state folder has the failures of its later steps shown.
            WriterFailures unshown;
            WriterFailures& steps = inStateFolder ? failures : unshown;
            steps.Note(log.SeekToEnd());
            for (const std::string& piece : EntryPieces(code, description))
                steps.Note(log.Write(piece.data(), piece.size()));
            steps.Note(log.Close());
        }
    }
    for (const std::string& failure : failures.Descriptions()) boxes_.ShowError(failure, "Error");
}

std::string FormatErrorLogEntry(std::uint32_t code, const std::string& description) {
    std::string entry;
    for (const std::string& piece : EntryPieces(code, description)) entry += piece;
    return entry;
}

}  // namespace tarvoss
