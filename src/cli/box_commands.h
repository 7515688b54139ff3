#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "link/device_link.h"

namespace varnel {

// One command against one box, as the command line asked for it.
struct BoxRequest {
    std::string command;  // status, set, rename, check, save-slot, defaults, save-settings, load-settings
    bool json = false;
    std::string setting;
    std::string value;
    std::string name;
    int slot = 0;
    std::filesystem::path file;  // empty: the family's settings file in the working directory
};

// Scans and prints one line per box: index, family, vendor:product, path.
// Throws CliFailure when there is no box.
void ListBoxes(DeviceLink& link, std::ostream& out);

// Scans, opens the `device`-th box and runs the request on it. Throws
// CliFailure with the exit status and message of whatever went wrong.
void RunBoxCommand(DeviceLink& link, int device, const BoxRequest& request, std::ostream& out);

}  // namespace varnel
