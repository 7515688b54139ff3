#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <span>
#include <string>

#include "link/result.h"

namespace varnel::sim {

// The log of every report the boxes receive, the same whichever transport
// serves them: one line per report, the box's 1-based number, a space and
// the report's bytes in lowercase hex. Lines reach the file at once, so a
// program that ends abruptly loses none. Safe to use from several threads.
class ReportLog {
public:
    ReportLog() = default;
    ~ReportLog();
    ReportLog(const ReportLog&) = delete;
    ReportLog& operator=(const ReportLog&) = delete;

    // Appends to `path` from now on; fails when it cannot be opened.
    Result<> AppendTo(const std::string& path);

    // Logs one report of box `index` (0-based); nothing while no file is set.
    void Write(std::size_t index, std::span<const std::uint8_t> report);

private:
    std::FILE* file_ = nullptr;
    std::mutex mutex_;
};

}  // namespace varnel::sim
