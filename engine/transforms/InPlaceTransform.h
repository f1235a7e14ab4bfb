#pragma once
// Finishing in-place transforms that a crash, a kill or a fault interrupted,
// and the size of the windows in which in-place transforms go through their
// recovery journal (see InPlaceJournal.h).

#include "cipher/CipherKey.h"
#include "layout/FileProgress.h"
#include "transforms/InPlaceOutcome.h"

#include <cstddef>
#include <string>

namespace tarvoss {

// Finishes the pending in-place transform of `path` from its journal, in the
// journal's direction. Done when it is finished, or when none was pending
// (`wasPending` false); otherwise the failure's report says what became of
// the file, with the system's error met. The file is locked as for a transform.
InPlaceResult FinishPendingInPlace(FileProgress& progress, const std::string& path, const CipherKey& key,
                                   bool& wasPending);

// Bytes of plain or encrypted data per window unless set. Each window costs
// two flushes, one of its journal record and one of the file: at 32 MiB a GiB
// takes 64 of each, the journal's three records stay under 100 MiB, and the
// three windows in flight take about 96 MiB of memory.
inline constexpr std::size_t kDefaultInPlaceWindowBytes = std::size_t{32} << 20;

// Bytes of plain or encrypted data per window; tests use windows of a few
// blocks to reach every step of small files.
std::size_t InPlaceWindowBytes();
void SetInPlaceWindowBytes(std::size_t bytes);

}  // namespace tarvoss
