/*
 * Finds where the program's data and library files live by checking, in order, each candidate
 * subfolder of the program folder for a known entry, and falls back to the program folder itself.
 * Every result is lexically normalized and ends in "/". The program counts as installed when the
 * data folder differs from the normalized program folder, and that data folder can also be made
 * the current directory.
 */
#include "install/ProgramFolder.h"

#include <string>

#include "InstallLayout.h"
#include "platform/FileAttributes.h"
#include "platform/FileSystem.h"
#include "platform/PathText.h"

namespace tarvoss {
namespace {

std::string WithoutDotSteps(const std::string& folder) {
    std::string normal = LexicallyNormal(folder);
    // LexicallyNormal can return an empty string for a folder that normalizes to nothing; only an
    // empty input stays empty.
    if (normal.empty() && !folder.empty()) normal = ".";  // "a/.." is the current folder
    if (normal.empty() || normal.back() != '/') normal += '/';
    return normal;
}

}  // namespace

std::string FindProgramFiles(std::string_view programFolder, const std::vector<std::string_view>& candidates,
                             std::string_view entry) {
    std::string base(programFolder);
    // The separator lets a candidate join as a child folder, and the "" candidate probe the
    // program folder itself.
    if (base.empty() || base.back() != '/') base += '/';
    for (const std::string_view candidate : candidates) {
        const std::string folder = base + std::string(candidate);
        if (PathExists(folder + std::string(entry))) return WithoutDotSteps(folder);
    }
    return WithoutDotSteps(base);
}

std::string ProgramDataFolder() { return FindProgramFiles(ProgramFolder(), {"", kInstalledDataFolder}, "Languages"); }

std::string ProgramLibraryFolder() {
    return FindProgramFiles(ProgramFolder(), {"", kInstalledLibraryFolder}, kHelpModuleFile);
}

// Both sides are normalized, so "bin" and "bin/./" compare equal; the "" candidate comes first, so
// data found beside the executable always reads as not installed.
bool IsProgramInstalled() { return ProgramDataFolder() != WithoutDotSteps(ProgramFolder()); }

bool SetProgramDataFolderCurrent() { return static_cast<bool>(SetCurrentDirectory(ProgramDataFolder())); }

}  // namespace tarvoss
