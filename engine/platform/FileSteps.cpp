#include "platform/FileSteps.h"

#include <utility>

#include "platform/SystemError.h"

namespace tarvoss {
namespace {

FileStepHook& Hook() {
    static FileStepHook hook;
    return hook;
}

}  // namespace

void SetFileStepHook(FileStepHook hook) { Hook() = std::move(hook); }

Status PassFileStep(const FileStepEvent& event) {
    const FileStepHook& hook = Hook();
    if (!hook) return {};
    const int code = hook(event);
    if (code != 0) return SystemFailure(code);
    return {};
}

}  // namespace tarvoss
