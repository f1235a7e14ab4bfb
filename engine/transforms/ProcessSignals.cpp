/*
 * Makes writes beyond the file size limit fail, not end the process.
 */
#include "transforms/ProcessSignals.h"

#include "platform/ProcessLimits.h"

namespace tarvoss {

void TakeOverProcessSignals() { FailWritesBeyondSizeLimit(); }

}  // namespace tarvoss
