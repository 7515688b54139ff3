/*
 * Writes each report a box receives as one line in an append-only log file; nothing is written
 * until AppendTo has set a file.
 */
#include "sim/report_log.h"

#include <cerrno>
#include <cstring>

#include "link/plain_text.h"

namespace varnel::sim {

ReportLog::~ReportLog()
{
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

Result<> ReportLog::AppendTo(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "ab");  // the same bytes on every platform
    if (file == nullptr) {
        return Failure{"cannot open the report log " + path + ": " + std::strerror(errno)};
    }
    // The file is opened before the lock is taken. The old file is swapped out under the lock, so
    // a Write running at the same time never uses a closed file.
    const std::lock_guard lock(mutex_);
    if (file_ != nullptr) {
        std::fclose(file_);
    }
    file_ = file;
    return {};
}

void ReportLog::Write(std::size_t index, std::span<const std::uint8_t> report)
{
    const std::lock_guard lock(mutex_);
    if (file_ == nullptr) {
        return;
    }
    // The box number is shown from 1, e.g. index 0 is written as "1". Each line is flushed at
    // once.
    std::fprintf(file_, "%zu %s\n", index + 1, HexText(report).c_str());
    std::fflush(file_);
}

}  // namespace varnel::sim
