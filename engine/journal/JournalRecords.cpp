/*
 * Checks whether the three journal slots hold something a run can leave, and if so where the
 * transform stands. FindResumePoint makes one pass that rejects any damaged head or any record
 * outside its slot or window, and picks the newest record with whole data. It then checks the
 * other two slots against the shapes a run can leave. FitsItsWindow and Holds are the per-slot
 * checks it uses.
 */
#include "journal/JournalRecords.h"

namespace tarvoss {
namespace {

bool FitsItsWindow(const RecordHead& head, int slot, const WindowPlan& plan) {
    // A record must name a window in the plan and sit in slot window mod 3: window 7 belongs only
    // in slot 1.
    if (head.window >= plan.Count() || static_cast<int>(head.window % kJournalSlots) != slot) return false;
    const Window window = plan.At(head.window);
    return head.outputLength == window.outputLength && head.carryLength == window.carryLength;
}

bool Holds(const SlotContent& slot, std::uint64_t window, bool whole) {
    return slot.head == HeadState::Whole && slot.record.window == window && slot.dataWhole == whole;
}

}  // namespace

bool FindResumePoint(const std::array<SlotContent, kJournalSlots>& slots, const WindowPlan& plan, ResumePoint& point) {
    point = {};
    bool anyWhole = false;
    for (int slot = 0; slot < kJournalSlots; ++slot) {
        const SlotContent& content = slots[slot];
        if (content.head == HeadState::Damaged) return false;
        if (content.head == HeadState::Blank) continue;
        if (!FitsItsWindow(content.record, slot, plan)) return false;
        // anyWhole guards the first comparison, since newest starts at 0 and window 0 could not
        // otherwise win.
        if (content.dataWhole && (!anyWhole || content.record.window > point.newest)) {
            anyWhole = true;
            point.newest = content.record.window;
        }
    }
    const auto slotOf = [&](std::uint64_t window) -> const SlotContent& { return slots[window % kJournalSlots]; };
    if (!anyWhole) {
        // Nothing recorded whole: at most the first record, torn.
        for (int slot = 1; slot < kJournalSlots; ++slot)
            if (slots[slot].head != HeadState::Blank) return false;
        if (slots[0].head == HeadState::Blank) return true;
        // Slot 0 may then hold only window 0 with a whole head and torn data.
        if (!Holds(slots[0], 0, false)) return false;
        point.nextTorn = true;
        point.nextHead = slots[0].record;
        return true;
    }
    const std::uint64_t n = point.newest;
    point.started = true;
    point.newestHead = slotOf(n).record;
    point.newestData = slotOf(n).data;
    if (n >= 1) {
        if (!Holds(slotOf(n - 1), n - 1, true)) return false;
        point.previousHead = slotOf(n - 1).record;
        point.previousData = slotOf(n - 1).data;
    }
    // With n == 0 the slot of window 2 was never used.
    if (n == 0 && slotOf(2).head != HeadState::Blank) return false;
    // Slot n + 1 is also the slot of n - 2, since both give the same remainder mod 3. With n = 5,
    // slot 0 must hold window 6 torn, or window 3 whole or torn.
    const SlotContent& third = slotOf(n + 1);
    if (Holds(third, n + 1, false)) {
        point.nextTorn = true;
        point.nextHead = third.record;
        return true;
    }
    // From n = 2 on, this slot has held window n - 2, so it cannot be blank.
    if (n >= 2) return Holds(third, n - 2, true) || Holds(third, n - 2, false);
    // Before the third slot was ever used, it is blank.
    return third.head == HeadState::Blank;
}

}  // namespace tarvoss
