#pragma once

#include <filesystem>
#include <optional>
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
    bool manyBoxes = false;      // one of several boxes: status rows name the box, JSON is one line
};

// Opens box `index` of the scanned table in `link`, as its device button
// would, and runs `request` on it, printing the outcome on `out`. Throws
// CliFailure with the exit status and message of whatever went wrong.
void RunOnBox(DeviceLink& link, int index, const BoxRequest& request, std::ostream& out);

// What `list` tells of a box.
struct BoxSummary {
    std::optional<std::u16string> name;  // nothing when the box did not answer
    std::string firmware;
};

// Opens box `index` and queries its status. Throws CliFailure when it does
// not answer.
BoxSummary SurveyBox(DeviceLink& link, int index);

// The settings `set` takes and their values, for `set --help`.
std::string SettingsHelp();

}  // namespace varnel
