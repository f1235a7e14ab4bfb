#pragma once
// What one run carries down into its item processing and folder walks.

#include <cstddef>
#include <set>
#include <utility>
#include <vector>

#include "batch/RunHost.h"
#include "batch/RunInputs.h"
#include "batch/RunTexts.h"
#include "copies/PendingCopies.h"
#include "copies/RunCopies.h"
#include "platform/FileSystem.h"

namespace tarvoss {

struct RunState;

struct BatchRun {
    RunHost& host;
    RunState& state;
    const CipherKey& key;
    const RunTexts& texts;
    // Folders that hold this run's copies: the destination directory and the
    // target folder of the row in work. A walk never enters them, so a
    // destination inside a walked folder does not make the run process its
    // own copies.
    std::vector<FileIdentity> copyFolders;
    // Every copy this run wrote: a later item of the run never replaces one
    // (the first item's copy would be lost, and with it, once its source is
    // deleted, the file itself).
    RunCopies copies;
    // Files (device, inode) this run has transformed in place, or tried to.
    std::set<std::pair<std::uint64_t, std::uint64_t>> inPlaceFiles;
    // New copies that wait, complete, to be flushed and named as a group.
    // They are named before the run reports its end, however it ends.
    PendingCopies pendingCopies{copies};
    std::size_t failedItems = 0;

    BatchRun(RunHost& runHost, RunState& runState, const RunInputs& inputs)
        : host(runHost), state(runState), key(inputs.key), texts(inputs.texts) {}
};

}  // namespace tarvoss
