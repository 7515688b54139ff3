#pragma once

namespace varnel {

// "Auto Apply" (manualApply 0): a change is sent at once, and the pages show
// and change the status block. "Manual Apply" (1): changes wait in the
// pending block for Apply, and the pages show that block.
template <typename State>
bool IsManualApply(const State& state)
{
    return state.manualApply == 1;
}

// The block the pages show and that save, load, defaults and apply work on.
template <typename State>
auto& ActiveBlock(State& state)
{
    return IsManualApply(state) ? state.pending : state.status;
}

}  // namespace varnel
