#pragma once

#include <ostream>
#include <string>

#include "cli/box_session.h"
#include "link/hid/hid_backend.h"

namespace varnel {

// Where the tool writes, and whether the link's trace lines go along.
struct ToolStreams {
    std::ostream& out;
    std::ostream& err;
    bool tracing = false;
};

// Scans, then runs `request` on the boxes `device` names: an index from 1, a
// box's name, its path, or "all". Several boxes run side by side, each on
// its own link; their outcomes are printed in the order of the scan. Returns
// the exit status, the highest of the boxes'. Throws CliFailure when no box
// can be had.
int RunOnSelectedBoxes(HidBackend& backend, const std::string& device, const BoxRequest& request,
                       const ToolStreams& streams);

// Scans and prints one line per box (index, family, ids, name, path), or a
// JSON array with the firmware and the port too. Every box is asked for its
// name, side by side; one that does not answer is listed without and makes
// the exit status 1.
int ListBoxes(HidBackend& backend, bool json, const ToolStreams& streams);

}  // namespace varnel
