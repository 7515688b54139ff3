#pragma once

#include <ostream>

namespace varnel {

// The whole command-line tool: parses `argv`, talks to the boxes, prints
// results on `out` and one line per error on `err`; returns the exit status.
int RunVarnelctl(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace varnel
