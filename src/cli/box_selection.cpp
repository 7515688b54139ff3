/*
 * Turns a --device value into scan indices and runs a command or a listing on those boxes at once.
 * Each entry point first scans through one link and fails with status 1 when nothing can be used.
 * It then hands the chosen indices to RunSideBySide, which gives every box its own link over the
 * shared backend and buffers that box's output, trace and failure. Report prints those buffers in
 * scan order and folds their statuses into one, so boxes running at once never interleave their
 * lines.
 */
#include "cli/box_selection.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <sstream>
#include <thread>
#include <vector>

#include "cli/cli_failure.h"
#include "link/device_discovery.h"
#include "link/plain_text.h"
#include "link/text_codec.h"

namespace varnel {

namespace {

const char* const kUdevHint = "install the udev rule packaging/70-varnel-boxes.rules (see the README)";

// The family's name, a blank and the scan index, used to prefix a box's errors.
std::string BoxLabel(const DeviceTable& table, int index)
{
    return std::string(InfoOf(table.Entry(index).family).name) + ' ' + std::to_string(index);
}

// Why boxes that the system lists could not be opened, for the "no box" message.
std::string RefusedBoxes(DeviceLink& link)
{
    std::string reasons;
    for (const RefusedBox& box : FindRefusedBoxes(link)) {
        reasons += (reasons.empty() ? "" : "; ") + box.path + " cannot be opened (" + box.reason + ")";
    }
    return reasons;
}

// Returns a count of at least 1. A failed listing and an empty scan both end the command with
// status 1, and an empty scan names the refused boxes when there are any.
int ScanOrFail(DeviceLink& link)
{
    const std::optional<int> count = ScanDevices(link);
    if (!count) {
        throw CliFailure(kExitDeviceFailed, "the HID devices cannot be listed");
    }
    if (*count == 0) {
        const std::string refused = RefusedBoxes(link);
        if (!refused.empty()) {
            throw CliFailure(kExitDeviceFailed, "no box found: " + refused + "; " + kUdevHint);
        }
        throw CliFailure(kExitDeviceFailed, "no box found: connect a KV4410 or KV5820 box by USB");
    }
    return *count;
}

std::string Boxes(int count)
{
    return std::to_string(count) + (count == 1 ? " box" : " boxes");
}

// How one box's part of a command ended.
struct BoxOutcome {
    std::string out;
    std::string trace;
    // Stays kExitOk unless the work threw: a CliFailure keeps its own status, and any other
    // std::exception becomes kExitDeviceFailed.
    int exitCode = kExitOk;
    std::string error;
};

// Runs `work(link, index, out)` for each of `indices` on a link of its own
// (the scanned table over the shared backend). Each box is its own device,
// so several run side by side.
template <typename Work>
std::vector<BoxOutcome> RunSideBySide(HidBackend& backend, const DeviceTable& table, const std::vector<int>& indices,
                                      bool tracing, Work work)
{
    std::vector<BoxOutcome> outcomes(indices.size());
    // Writes only outcomes[k], so each thread fills its own slot of the preallocated vector.
    const auto runOne = [&](std::size_t k) {
        BoxOutcome& outcome = outcomes[k];
        TraceRecorder recorder;
        DeviceLink link(backend, tracing ? recorder.MakeTrace() : Trace::Silent());
        link.table = table;
        std::ostringstream out;
        try {
            work(link, indices[k], out);
        } catch (const CliFailure& failure) {
            outcome.exitCode = failure.ExitCode();
            outcome.error = failure.what();
        } catch (const std::exception& failure) {
            outcome.exitCode = kExitDeviceFailed;
            outcome.error = failure.what();
        }
        // Reached after either catch as well, so a failed box's handles are closed too.
        CloseAllHandles(link);
        outcome.out = out.str();
        outcome.trace = recorder.Text();
    };
    if (indices.size() == 1) {
        runOne(0);
        return outcomes;
    }
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < indices.size(); ++k) {
        threads.emplace_back(runOne, k);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return outcomes;
}

// Prints the outcomes in order; errors carry `prefixes` (empty for one box
// asked for by itself). Returns the highest exit status.
int Report(const std::vector<BoxOutcome>& outcomes, const std::vector<std::string>& prefixes,
           const ToolStreams& streams)
{
    int status = kExitOk;
    for (std::size_t k = 0; k < outcomes.size(); ++k) {
        const BoxOutcome& outcome = outcomes[k];
        // Per box, the trace comes first, then the output, then the one-line error; outcomes
        // exiting 0, 3 and 1 return 3.
        streams.err << outcome.trace;
        streams.out << outcome.out;
        if (!outcome.error.empty()) {
            streams.err << "varnelctl: " << prefixes[k] << OneLine(outcome.error) << '\n';
        }
        status = std::max(status, outcome.exitCode);
    }
    return status;
}

std::string DeviceHelp(int count)
{
    return "--device takes a box's index (1.." + std::to_string(count) + "), its name, its path, or all";
}

bool IsWholeNumber(std::string_view text)
{
    // An optional '-' and then at least one ASCII digit: "12" and "-3" pass, while "-", "+3" and
    // "2a" fail and are tried as a path or a name.
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<int> AllBoxes(int count)
{
    std::vector<int> indices(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        indices[static_cast<std::size_t>(i)] = i + 1;
    }
    return indices;
}

// The boxes `device` names, in the order of the scan.
std::vector<int> SelectBoxes(HidBackend& backend, DeviceLink& scan, int count, const std::string& device)
{
    if (device == "all") {
        return AllBoxes(count);
    }
    // Indices below 1 were refused before the scan, so here only a number ParseNumber rejects or
    // one beyond the count fails, both with status 1.
    if (IsWholeNumber(device)) {
        const std::optional<unsigned> index = ParseNumber(device, 1000000);
        if (!index) {
            throw CliFailure(kExitDeviceFailed, "no box " + device + ": the scan found " + Boxes(count));
        }
        if (static_cast<int>(*index) > count) {
            throw CliFailure(kExitDeviceFailed, "no box " + device + ": the scan found " + Boxes(count));
        }
        return {static_cast<int>(*index)};
    }
    // Paths are matched before any box is queried and before names, so a path wins over an equal
    // name.
    for (int index = 1; index <= count; ++index) {
        const std::optional<HidInterface> hid = FindDeviceInterface(scan, scan.table.Entry(index));
        if (hid && hid->path == device) {
            return {index};
        }
    }
    // Only now is every box asked for its name, all at once and without tracing. The outcomes are
    // dropped, so a box whose survey throws keeps its slot as constructed and fails nothing here.
    std::vector<std::u16string> names(static_cast<std::size_t>(count));
    static_cast<void>(RunSideBySide(
        backend, scan.table, AllBoxes(count), false, [&names](DeviceLink& link, int index, std::ostream&) {
            names[static_cast<std::size_t>(index - 1)] = SurveyBox(link, index).name.value_or(u"");
        }));
    std::vector<int> named;
    for (int index = 1; index <= count; ++index) {
        if (ToUtf8(names[static_cast<std::size_t>(index - 1)]) == device) {
            named.push_back(index);
        }
    }
    if (named.empty()) {
        throw CliFailure(kExitDeviceFailed,
                         "no box \"" + device + "\" among " + Boxes(count) + ": " + DeviceHelp(count));
    }
    // Two boxes sharing the name are a usage error with status 2, asking for an index or a path
    // instead.
    if (named.size() > 1) {
        throw CliFailure(kExitUsage, std::to_string(named.size()) + " boxes are named \"" + device +
                                         "\"; pick one by its index or its path (see list)");
    }
    return named;
}

}  // namespace

// Usage mistakes that need no box, such as "-1", "0" or "000", fail with status 2 before any scan.
// A number ParseNumber rejects compares unequal to 0 there and fails later in SelectBoxes.
int RunOnSelectedBoxes(HidBackend& backend, const std::string& device, const BoxRequest& request,
                       const ToolStreams& streams)
{
    // What can be told without a box comes first.
    if (IsWholeNumber(device) && (device.front() == '-' || ParseNumber(device, 1000000) == 0u)) {
        throw CliFailure(kExitUsage,
                         "--device " + device + ": boxes count from 1; use a box's index, its name, its path, or all");
    }
    // The scan link's trace goes straight to the error stream; each box's trace is buffered by
    // RunSideBySide instead.
    DeviceLink scan(
        backend, streams.tracing ? Trace([&streams](std::string_view text) { streams.err << text; }) : Trace::Silent());
    const int count = ScanOrFail(scan);
    const std::vector<int> indices = SelectBoxes(backend, scan, count, device);
    const bool all = device == "all";
    // Only "all" marks the request as one of several. A single box chosen by index, path or name
    // keeps indented JSON, unprefixed status rows and unprefixed errors.
    BoxRequest each = request;
    each.manyBoxes = all;
    const std::vector<BoxOutcome> outcomes =
        RunSideBySide(backend, scan.table, indices, streams.tracing,
                      [&each](DeviceLink& link, int index, std::ostream& out) { RunOnBox(link, index, each, out); });
    std::vector<std::string> prefixes(indices.size());
    if (all) {
        std::transform(indices.begin(), indices.end(), prefixes.begin(),
                       [&scan](int index) { return BoxLabel(scan.table, index) + ": "; });
    }
    return Report(outcomes, prefixes, streams);
}

// Prints the whole table even when some surveys fail; those failures reach only the error stream
// and the returned status.
int ListBoxes(HidBackend& backend, bool json, const ToolStreams& streams)
{
    DeviceLink scan(
        backend, streams.tracing ? Trace([&streams](std::string_view text) { streams.err << text; }) : Trace::Silent());
    const int count = ScanOrFail(scan);
    const std::vector<int> indices = AllBoxes(count);
    // Indexed by scan index minus 1. A box whose survey throws keeps a default BoxSummary with no
    // name, so it is listed as "(no answer)" and gets a null name and firmware in JSON.
    std::vector<BoxSummary> summaries(static_cast<std::size_t>(count));
    const std::vector<BoxOutcome> outcomes = RunSideBySide(
        backend, scan.table, indices, streams.tracing, [&summaries](DeviceLink& link, int index, std::ostream&) {
            summaries[static_cast<std::size_t>(index - 1)] = SurveyBox(link, index);
        });

    nlohmann::json boxes = nlohmann::json::array();
    std::ostringstream lines;
    std::vector<std::string> prefixes;
    for (const int index : indices) {
        const DeviceEntry& entry = scan.table.Entry(index);
        const FamilyInfo& family = InfoOf(entry.family);
        const BoxSummary& summary = summaries[static_cast<std::size_t>(index - 1)];
        const std::optional<HidInterface> hid = FindDeviceInterface(scan, entry);
        // Looked up again from the scan link; "(gone)" stands in when the interface is no longer
        // found.
        const std::string path = hid ? hid->path : "(gone)";
        prefixes.push_back(BoxLabel(scan.table, index) + ": ");
        // Name and path go through OneLine so that no character in them can split the row.
        lines << index << ' ' << family.name << ' ' << UsbIdsText(entry.vendorId, entry.productId) << ' '
              << (summary.name ? "\"" + OneLine(ToUtf8(*summary.name)) + "\"" : std::string("(no answer)")) << ' '
              << OneLine(path) << '\n';
        nlohmann::json box{
            {"index", index},
            {"family", family.name},
            {"model", family.modelCaption},
            {"ids", UsbIdsText(entry.vendorId, entry.productId)},
            {"name", nullptr},
            {"firmware", nullptr},
            {"path", hid ? nlohmann::json(hid->path) : nlohmann::json(nullptr)},
            {"port", hid && !hid->portPath.empty() ? nlohmann::json(hid->portPath) : nlohmann::json(nullptr)}};
        if (summary.name) {
            box["name"] = ToUtf8(*summary.name);
            box["firmware"] = summary.firmware;
        }
        boxes.push_back(box);
    }
    if (json) {
        // Indented by 2; the replace handler substitutes invalid UTF-8 instead of letting dump
        // throw.
        streams.out << boxes.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    } else {
        streams.out << lines.str();
    }
    return Report(outcomes, prefixes, streams);
}

}  // namespace varnel
