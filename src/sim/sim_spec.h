#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "sim/sim_box.h"

namespace varnel::sim {

// Refused spec; what() is one line naming the bad part.
class SimSpecError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// Reads a list of simulated boxes, for example
//   kv4410:fw=12.44:name=Studio A,kv5820:pc=off
// Boxes are separated by commas; each is a family (kv4410 or kv5820)
// followed by options, each introduced by a colon:
//   fw=H.L     the two firmware bytes in decimal
//   input=N    the input format code
//   name=TEXT  the custom name (UTF-8; may hold spaces)
//   pc=on|off  off: answers status queries but takes no write
//   silent     answers nothing
//   denied     cannot be opened (as a box without the udev rule)
//   delay=MS   answers MS milliseconds late
//   unplug=N   gone after N reports
//   arrive=MS  plugged in MS milliseconds after the boxes are made
//   leave=MS   pulled out MS milliseconds after the boxes are made
//   settings=A.B.C.D.E.F.G.H  the eight settings it starts with, in the
//              order of the family's settings set
// An empty spec means no boxes.
std::vector<SimBoxConfig> ParseSimSpec(std::string_view spec);

}  // namespace varnel::sim
