/*
 * Implements the command line's RunHost: each log line the run reports is held back as a pending
 * line, so text appended to it, or a stop that swaps the finished line for the terminated one, can
 * still change it before it is written. EmitPendingLine writes the held line to standard output,
 * or in quiet runs to standard error only when it belongs to a failed item. ClearProgress wipes
 * the progress line on standard error before any other output. Every reporting method takes the
 * one mutex, which EmitPendingLine and ClearProgress expect held, and Finish must run after the
 * run to write the last held line.
 */
#include "CliHost.h"

#include <cstdio>
#include <utility>

#include "platform/Console.h"

namespace tarvoss::cli {
namespace {

// Columns of the terminal behind standard error, or 80 when they cannot be read.
std::size_t TerminalWidth() { return ErrorConsoleColumns().value_or(80); }

// Flushed after every write so each piece shows at once and the mix of standard output and
// standard error on one terminal follows the order of the calls.
void Write(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

}  // namespace

// Only the two in-place texts are set here; every other text keeps what a default RunTexts holds.
RunTexts CommandLineTexts() {
    RunTexts texts;
    texts.unfinishedInPlaceRun =
        "An in-place run on this file was interrupted: the file may be partly transformed, so it was not copied "
        "and stays as it is. To finish it, run \"tarvoss-cli recover\" with the same key.";
    texts.destinationUnfinished =
        "The file at the copy's destination has an unfinished in-place run: it may be partly transformed, so it "
        "was not replaced, and the file to copy stays as it is. Finish the destination first with \"tarvoss-cli "
        "recover\" and the same key, or copy into another folder.";
    return texts;
}

// The progress line is drawn only when the run is not quiet and standard error is a console; copy
// or in place is decided by inPlace alone.
CliHost::CliHost(std::vector<RunRow> rows, const CliOptions& options)
    : rows_(std::move(rows)),
      mode_(options.inPlace ? ProcessingMode::InPlace : ProcessingMode::Copy),
      deleteSources_(options.deleteSources),
      direction_(options.direction),
      texts_(CommandLineTexts()),
      quiet_(options.quiet),
      showProgress_(!options.quiet && ErrorStreamIsConsole()) {}

// Returns a copy of the row, or nothing for an index past the end.
std::optional<RunRow> CliHost::Row(std::size_t index) {
    if (index >= rows_.size()) return std::nullopt;
    return rows_[index];
}

void CliHost::AddLogLine(const std::string& line) {
    std::lock_guard lock(mutex_);
    // A finished line that comes after StopAsked becomes the terminated text for the direction, so
    // a stop that arrives while the last file is in work still ends the log as stopped.
    const bool finished = line == texts_.wasSuccessfullyEncrypted || line == texts_.wasSuccessfullyDecrypted;
    if (finished && stopAsked_) {
        // As a run stopped between files ends: no empty line before it.
        if (hasPendingLine_ && pendingLine_.empty()) hasPendingLine_ = false;
        EmitPendingLine();
        pendingLine_ = std::string(TerminatedText(direction_));
        hasPendingLine_ = true;
        pendingFailed_ = false;
        endedAsStopped_ = true;
        return;
    }
    // Otherwise the held line is written and this one held, marked failed when the line before
    // ended in the crypting error, since this line is then that failure's detail.
    EmitPendingLine();
    pendingLine_ = line;
    hasPendingLine_ = true;
    pendingFailed_ = detailFollows_;
    detailFollows_ = false;
}

void CliHost::AppendToLog(const std::string& text) {
    std::lock_guard lock(mutex_);
    // Text joins the held line, such as a file's result after its name; the crypting error mark
    // flags this line failed and the next log line as its detail.
    pendingLine_ += text;
    hasPendingLine_ = true;
    if (text == texts_.cryptingError) {
        pendingFailed_ = true;
        detailFollows_ = true;
    }
}

void CliHost::SetCurrentFileName(const std::string& name) {
    std::lock_guard lock(mutex_);
    currentFile_ = name;
}

void CliHost::SetTotalRange(std::size_t rows) {
    std::lock_guard lock(mutex_);
    totalRows_ = rows;
    rowsDone_ = 0;
}

void CliHost::StepTotal() {
    std::lock_guard lock(mutex_);
    ++rowsDone_;
}

void CliHost::ShowError(const std::string& text, const std::string& caption) {
    std::lock_guard lock(mutex_);
    ClearProgress();
    Write(stderr, "tarvoss-cli: " + caption + ": " + text + "\n");
}

void CliHost::DrawProgress(const FileProgress& filePercent) {
    // showProgress_ never changes after construction, so it is read before taking the lock.
    if (!showProgress_) return;
    std::lock_guard lock(mutex_);
    if (currentFile_.empty() || currentFile_ == "-") return;  // no file in work
    const std::string percent = std::to_string(filePercent.load()) + "%";
    const std::string head = "[" + std::to_string(rowsDone_) + "/" + std::to_string(totalRows_) + "] ";
    std::string name = currentFile_;
    // Example: 80 columns give width 79; with head "[3/10] " (7) and "42%" (3), room is 79 - 7 - 3
    // - 1 = 68, so a 100-character name becomes "..." plus its last 65 characters.
    const std::size_t width = TerminalWidth() - 1;
    const std::size_t room = width > head.size() + percent.size() + 1 ? width - head.size() - percent.size() - 1 : 0;
    // When room is 3 or less, no name is shown at all.
    if (name.size() > room) name = room > 3 ? "..." + name.substr(name.size() - (room - 3)) : std::string();
    // The carriage return goes back to the start of the line and the erase sequence removes what a
    // longer earlier line left behind.
    Write(stderr, "\r" + head + name + " " + percent + "\x1b[K");
    progressShown_ = true;
}

void CliHost::Note(const std::string& text) {
    if (quiet_) return;
    std::lock_guard lock(mutex_);
    ClearProgress();
    Write(stderr, "tarvoss-cli: " + text + "\n");
}

// The last held line is written only here, since no later AddLogLine pushes it out.
void CliHost::Finish() {
    std::lock_guard lock(mutex_);
    EmitPendingLine();
    ClearProgress();
}

void CliHost::EmitPendingLine() {
    if (!hasPendingLine_) return;
    ClearProgress();
    // Quiet runs keep only the lines of failed items, on standard error.
    if (!quiet_)
        Write(stdout, pendingLine_ + "\n");
    else if (pendingFailed_)
        Write(stderr, pendingLine_ + "\n");
    // Reset so a second call writes nothing until a new line is held.
    hasPendingLine_ = false;
    pendingLine_.clear();
    pendingFailed_ = false;
}

void CliHost::ClearProgress() {
    if (!progressShown_) return;
    Write(stderr, "\r\x1b[K");
    progressShown_ = false;
}

}  // namespace tarvoss::cli
