#pragma once

#include <memory>
#include <variant>

#include "link/hid/hid_backend.h"

namespace varnel {

// What the command line asks for: the backend to run the panel on (real
// boxes, or simulated ones with --simulate), or the exit status when it was
// answered (--help, --version) or refused, with its message printed. Read
// before any window exists, so it needs no display.
using Startup = std::variant<std::unique_ptr<HidBackend>, int>;

Startup ReadCommandLine(int argc, char** argv);

}  // namespace varnel
