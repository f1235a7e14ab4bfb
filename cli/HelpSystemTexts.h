#pragma once
// The parts of --help that name the system's own paths, disk roots, trash and
// state folder: one set for each system the command line is built for.

namespace tarvoss::cli {

struct HelpSystemTexts {
    const char* path;        // what a PATH may be
    const char* copies;      // where --to puts files, folders and disk roots
    const char* trash;       // where --delete-sources puts decrypted sources
    const char* journals;    // where the recovery journals live
    const char* help;        // the options that show --help, padded to the column of their text
    const char* helpSwitch;  // the system's own way to ask for help ("/?"), or nullptr
    const char* about;       // what the program is, beside the window or not
    const char* naming;      // how a copy is written before it takes its name
    const char* stopping;    // how a run is stopped, and what then happens
    const char* failures;    // what an in-place file that fails in the middle keeps
    const char* reasons;     // the system's reasons a failed item names, as examples
};

const HelpSystemTexts& SystemHelpTexts();

}  // namespace tarvoss::cli
