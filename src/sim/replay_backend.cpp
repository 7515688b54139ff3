/*
 * Turns a recording of JSON lines into one script per interface path plus a list of enumerations,
 * then plays it back through the HID backend calls. Load reads the file and hands its text to
 * ParseRecording, and the constructor keeps the result. Open, Write, Read and Close share the
 * handle-to-path map and one Progress per path, all under one mutex. The first open of a path
 * queues the replies recorded before any write. Each Write is matched against the path's next
 * recorded exchange, and Follow queues the replies recorded after it. Read hands out that queue
 * and waits out its timeout once the queue is empty.
 */
#include "sim/replay_backend.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "link/plain_text.h"

namespace varnel {

namespace {

using Json = nlohmann::json;

// A line that does not belong in a recording; what() says why.
class BadLine : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> BytesOf(const Json& line)
{
    // at() throws when the field is missing and get() throws when it is not a string;
    // ParseRecording catches these as std::exception, just like BadLine.
    std::optional<std::vector<std::uint8_t>> bytes = ParseHexText(line.at("bytes").get<std::string>());
    if (!bytes) {
        throw BadLine("\"bytes\" is not hex");
    }
    return std::move(*bytes);
}

HidStatus StatusOf(const Json& line)
{
    const std::string status = line.at("status").get<std::string>();
    if (status == "ok") {
        return HidStatus::Ok;
    }
    if (status == "timed out") {
        return HidStatus::TimedOut;
    }
    if (status == "no device") {
        return HidStatus::NoDevice;
    }
    // Only the three spellings above are accepted, so a misspelt status fails the whole recording.
    throw BadLine("unknown status \"" + status + "\"");
}

HidInterface InterfaceOf(const Json& entry)
{
    HidInterface interface;
    interface.path = entry.at("path").get<std::string>();
    interface.portPath = entry.at("port").get<std::string>();
    const std::string ids = entry.at("ids").get<std::string>();
    unsigned vendor = 0;
    unsigned product = 0;
    char end = 0;
    // The trailing %c makes sscanf return 3 when anything follows the product field. For example,
    // "1a2b:3c4d" gives 2, with vendor 0x1a2b and product 0x3c4d. "12:345678" also has 9
    // characters, but %4x stops at "3456" and %c takes "7", so it gives 3 and is rejected.
    if (ids.size() != 9 || std::sscanf(ids.c_str(), "%4x:%4x%c", &vendor, &product, &end) != 2) {
        throw BadLine("\"ids\" is not vendor:product in hex");
    }
    interface.vendorId = static_cast<std::uint16_t>(vendor);
    interface.productId = static_cast<std::uint16_t>(product);
    const Json& version = entry.at("version");
    // Negative and fractional numbers fail is_number_unsigned, and anything above 0xffff is
    // rejected before the narrowing get below.
    if (!version.is_number_unsigned() || version.get<std::uint64_t>() > 0xffff) {
        throw BadLine("\"version\" is not a number from 0 to 65535");
    }
    interface.versionNumber = version.get<std::uint16_t>();
    return interface;
}

// Reads one line into `recording`, noting in `opened` each path opened for
// the first time.
void AddLine(const Json& line, ReplayBackend::Recording& recording, std::vector<std::string>& opened)
{
    if (!line.is_object()) {
        throw BadLine("not a JSON object");
    }
    const std::string event = line.at("event").get<std::string>();
    // A start line carries nothing the replay uses.
    if (event == "start") {
        return;
    }
    // A path gets its script the first time any line names it, together with an empty first
    // exchange. Reads that come before any write land in that exchange, which is why
    // exchanges.front() and back() always exist later.
    auto scriptOf = [&recording](const std::string& path) -> ReplayBackend::Script& {
        auto [script, added] = recording.scripts.try_emplace(path);
        if (added) {
            script->second.exchanges.emplace_back();
        }
        return script->second;
    };
    if (event == "enumerate") {
        const Json& listed = line.at("interfaces");
        // A null list records an enumeration that failed; it keeps its turn among the others.
        if (listed.is_null()) {
            recording.enumerations.emplace_back();
            return;
        }
        std::vector<HidInterface> interfaces;
        for (const Json& entry : listed) {
            interfaces.push_back(InterfaceOf(entry));
            // Every listed path gets a script even if it is never opened, so Open can find it and
            // it still receives a box number.
            scriptOf(interfaces.back().path);
        }
        recording.enumerations.emplace_back(std::move(interfaces));
        return;
    }
    ReplayBackend::Script& script = scriptOf(line.at("path").get<std::string>());
    if (event == "open") {
        // A path is pushed only on its first open line, so `opened` lists each path once, in
        // first-open order.
        if (script.opens.empty()) {
            opened.push_back(line["path"].get<std::string>());
        }
        // An "error" field marks a failed open and keeps its message; without one the open
        // succeeded.
        script.opens.push_back(line.contains("error") ? std::optional(line["error"].get<std::string>()) : std::nullopt);
    } else if (event == "report-length") {
        const Json& length = line.at("length");
        if (!length.is_null() && !length.is_number_unsigned()) {
            throw BadLine("\"length\" is not a number");
        }
        // A null length is kept as no length at all; any other value must be an unsigned number.
        script.inputReportLength = length.is_null() ? std::nullopt : std::optional(length.get<std::size_t>());
    } else if (event == "write") {
        // Each write starts a new exchange; the read lines that follow for the same path fill in
        // its replies.
        script.exchanges.push_back({BytesOf(line), StatusOf(line), {}, false});
    } else if (event == "read") {
        ReplayBackend::Exchange& last = script.exchanges.back();
        // A read whose status is anything but ok, timed out included, sets goneAfter rather than
        // adding a reply.
        if (StatusOf(line) == HidStatus::Ok) {
            last.replies.push_back(BytesOf(line));
        } else {
            last.goneAfter = true;
        }
    } else if (event != "close") {
        throw BadLine("unknown event \"" + event + "\"");
    }
}

}  // namespace

Result<ReplayBackend::Recording> ReplayBackend::ParseRecording(std::string_view text)
{
    Recording recording;
    std::vector<std::string> opened;
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        // find returns npos when no LF is left, and the min turns that into the rest of the text,
        // so a last line without a line break is still read.
        const std::size_t end = std::min(text.find('\n'), text.size());
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        // Blank lines are skipped but still counted, so the number in a failure is the line's
        // place in the text.
        if (Trim(line).empty()) {
            continue;
        }
        try {
            AddLine(Json::parse(line), recording, opened);
        } catch (const std::exception& error) {
            return Failure{"line " + std::to_string(number) + " is not a line of a recording: " + error.what()};
        }
    }
    // Boxes are numbered as a scan lists them, which opens each in turn.
    std::size_t next = 0;
    // Paths that were opened get numbers in first-open order. Paths that were never opened then
    // follow in the map's path order. For example, if B was opened before A and C was only
    // enumerated, B gets 0, A gets 1 and C gets 2.
    for (const std::string& path : opened) {
        recording.scripts.at(path).number = next++;
    }
    for (auto& [path, script] : recording.scripts) {
        if (script.opens.empty()) {
            script.number = next++;
        }
    }
    return recording;
}

Result<std::unique_ptr<ReplayBackend>> ReplayBackend::Load(const std::string& path, MismatchSink mismatches)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return Failure{"cannot read the recording " + path + ": " + std::strerror(errno)};
    }
    std::string text;
    char chunk[4096];
    std::size_t got = 0;
    // The whole file is read in 4096-byte chunks before any parsing starts.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
    }
    // errno is taken before fclose, which could change it. It is only used when ferror reports
    // that a read failed.
    const int error = std::ferror(file) != 0 ? errno : 0;
    std::fclose(file);
    if (error != 0) {
        return Failure{"cannot read the recording " + path + ": " + std::strerror(error)};
    }
    Result<Recording> recording = ParseRecording(text);
    if (!recording) {
        return Failure{"the recording " + path + ": " + recording.Reason()};
    }
    return std::make_unique<ReplayBackend>(std::move(*recording), std::move(mismatches));
}

ReplayBackend::ReplayBackend(Recording recording, MismatchSink mismatches)
    : recording_(std::move(recording)), mismatches_(std::move(mismatches))
{
}

Result<> ReplayBackend::LogReportsTo(const std::string& path)
{
    return log_.AppendTo(path);
}

std::optional<std::vector<HidInterface>> ReplayBackend::Enumerate()
{
    const std::lock_guard lock(mutex_);
    // With nothing recorded, every scan sees an empty list rather than a failed enumeration.
    if (recording_.enumerations.empty()) {
        return std::vector<HidInterface>();
    }
    // The counter advances on every call and the index stops at the last entry. With three lists
    // recorded, the fourth and later calls all return the third.
    const std::size_t index = std::min(enumerations_++, recording_.enumerations.size() - 1);
    return recording_.enumerations[index];
}

Result<DeviceHandle> ReplayBackend::Open(const std::string& path)
{
    const std::lock_guard lock(mutex_);
    const auto script = recording_.scripts.find(path);
    if (script == recording_.scripts.end()) {
        return Failure{"no such device in the recording"};
    }
    const std::vector<std::optional<std::string>>& opens = script->second.opens;
    Progress& progress = progress_[path];
    // attempt counts the opens of this path across all handles, starting from 0.
    const std::size_t attempt = progress.opens++;
    // Each attempt replays its own recorded outcome, and the last outcome repeats once the
    // recorded opens run out. With opens {error, ok}, the first open fails and every later one
    // succeeds. A path that was only enumerated has no opens, so every open of it succeeds.
    if (!opens.empty() && opens[std::min(attempt, opens.size() - 1)]) {
        return Failure{*opens[std::min(attempt, opens.size() - 1)]};
    }
    // Only a successful first attempt queues the pre-write replies, so reopening a path does not
    // queue them twice.
    if (attempt == 0) {
        Follow(script->second.exchanges.front(), progress);
    }
    // Handles start at 1 and are never reused. Progress is kept per path, so a reopened path
    // carries on with its script where it left off.
    const std::uint32_t id = nextHandle_++;
    openPaths_.emplace(id, path);
    return static_cast<DeviceHandle>(id);
}

void ReplayBackend::Close(DeviceHandle handle)
{
    const std::lock_guard lock(mutex_);
    // Only the handle goes; the path's progress through its script stays.
    openPaths_.erase(static_cast<std::uint32_t>(handle));
}

// Takes no lock: every caller already holds mutex_. The pointer refers into openPaths_ and is only
// good while that entry exists.
const std::string* ReplayBackend::PathOf(DeviceHandle handle) const
{
    const auto open = openPaths_.find(static_cast<std::uint32_t>(handle));
    return open == openPaths_.end() ? nullptr : &open->second;
}

std::optional<std::size_t> ReplayBackend::InputReportLength(DeviceHandle handle)
{
    const std::lock_guard lock(mutex_);
    const std::string* path = PathOf(handle);
    // at() cannot miss here, since handles are only given out for paths that have a script.
    return path == nullptr ? std::nullopt : recording_.scripts.at(*path).inputReportLength;
}

const ReplayBackend::Exchange* ReplayBackend::Match(const std::string& path, const Script& script, Progress& progress,
                                                    std::span<const std::uint8_t> report)
{
    // The count goes up before indexing, so write n is checked against exchanges[n], and index 0
    // stays the pre-write exchange. With two writes recorded there are three exchanges, so the
    // third write gets number 3 and is reported as not in the recording.
    const std::size_t number = ++progress.writes;
    char detail[120];
    if (number >= script.exchanges.size()) {
        std::snprintf(detail, sizeof detail, "report %zu was not in the recording", number);
    } else {
        const std::vector<std::uint8_t>& recorded = script.exchanges[number].sent;
        const auto [sent, expected] = std::mismatch(report.begin(), report.end(), recorded.begin(), recorded.end());
        if (sent == report.end() && expected == recorded.end()) {
            return &script.exchanges[number];
        }
        const auto offset = static_cast<std::size_t>(sent - report.begin());
        // When one report is a prefix of the other, the offset is the shorter length. For example,
        // 64 bytes sent against 65 recorded reports byte 64.
        if (sent == report.end() || expected == recorded.end()) {
            std::snprintf(detail, sizeof detail,
                          "report %zu differs from the recording at byte %zu (%zu bytes sent, %zu recorded)", number,
                          offset, report.size(), recorded.size());
        } else {
            std::snprintf(detail, sizeof detail,
                          "report %zu differs from the recording at byte %zu (sent 0x%02x, recorded 0x%02x)", number,
                          offset, *sent, *expected);
        }
    }
    // After any mismatch, writes to this path on every handle return NoDevice. Reads do the same
    // once the queue is empty.
    progress.gone = true;
    if (mismatches_) {
        mismatches_("replay of " + path + ": " + detail);
    }
    return nullptr;
}

void ReplayBackend::Follow(const Exchange& exchange, Progress& progress)
{
    progress.input.insert(progress.input.end(), exchange.replies.begin(), exchange.replies.end());
    // Once set, goneWhenRead stays set. A write recorded as NoDevice also sets it.
    progress.goneWhenRead = progress.goneWhenRead || exchange.goneAfter || exchange.status == HidStatus::NoDevice;
}

HidStatus ReplayBackend::Write(DeviceHandle handle, std::span<const std::uint8_t> report,
                               std::chrono::milliseconds /*timeout*/)
{
    const std::lock_guard lock(mutex_);
    const std::string* path = PathOf(handle);
    if (path == nullptr) {
        return HidStatus::NoDevice;
    }
    Progress& progress = progress_[*path];
    if (progress.gone) {
        return HidStatus::NoDevice;
    }
    const Script& script = recording_.scripts.at(*path);
    // The report is logged before it is matched, so reports that do not match appear in the log
    // too.
    log_.Write(script.number, report);
    const Exchange* exchange = Match(*path, script, progress, report);
    if (exchange == nullptr) {
        return HidStatus::NoDevice;
    }
    Follow(*exchange, progress);
    // The recorded status is returned as it was, so a recorded timeout or missing device is
    // replayed as well.
    return exchange->status;
}

HidReadResult ReplayBackend::Read(DeviceHandle handle, std::span<std::uint8_t> buffer,
                                  std::chrono::milliseconds timeout)
{
    {
        const std::lock_guard lock(mutex_);
        const std::string* path = PathOf(handle);
        if (path == nullptr) {
            return {HidStatus::NoDevice, 0};
        }
        Progress& progress = progress_[*path];
        // Queued replies are handed out before the gone flags are checked, so replies already
        // queued still arrive after the box is marked gone.
        if (!progress.input.empty()) {
            const std::vector<std::uint8_t> reply = std::move(progress.input.front());
            progress.input.pop_front();
            // A reply longer than the buffer is cut short; the length returned is the number of
            // bytes copied.
            const std::size_t length = std::min(reply.size(), buffer.size());
            std::copy_n(reply.begin(), length, buffer.begin());
            return {HidStatus::Ok, length};
        }
        if (progress.gone || progress.goneWhenRead) {
            return {HidStatus::NoDevice, 0};
        }
    }
    // Nothing was recorded here: the box kept the program waiting.
    std::this_thread::sleep_for(timeout);
    return {HidStatus::TimedOut, 0};
}

}  // namespace varnel
