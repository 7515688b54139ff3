#pragma once

#include <functional>
#include <memory>
#include <variant>

#include "app/box_watcher.h"
#include "link/hid/hid_backend.h"

namespace varnel {

// The boxes the panel runs on: real ones, or simulated ones with --simulate;
// and how to watch them come and go (made once the application runs).
struct PanelBoxes {
    std::unique_ptr<HidBackend> backend;
    std::function<std::unique_ptr<BoxWatcher>()> makeWatcher;
};

// What the command line asks for: the boxes, or the exit status when it was
// answered (--help, --version) or refused, with its message printed. Read
// before any window exists, so it needs no display.
using Startup = std::variant<PanelBoxes, int>;

Startup ReadCommandLine(int argc, char** argv);

}  // namespace varnel
