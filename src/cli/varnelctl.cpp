/*
 * Builds the varnelctl command line with CLI11, parses it, then runs the one chosen subcommand
 * against a HID backend. Parsing writes straight into an Options record, and help, version and
 * parse errors end the run there. After that, ChosenCommand rejects stray words, and MakeBackend
 * picks real or simulated boxes and may wrap them in a recorder. The command then either lists
 * boxes or sends a request to the selected boxes. A caught failure is written as one line prefixed
 * "varnelctl: " and mapped to an exit status.
 */
#include "cli/varnelctl.h"

#include <CLI/CLI.hpp>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "cli/box_selection.h"
#include "cli/cli_failure.h"
#include "link/hid/system_hid_backend.h"
#include "link/hid/recording_backend.h"
#include "link/varnel_version.h"
#include "sim/sim_spec.h"
#include "sim/simulated_boxes.h"

namespace varnel {

namespace {

// Every field is bound by reference in DefineCommandLine, so this record must outlive the parse
// that fills it.
struct Options {
    std::string simulate;
    std::string simLog;
    std::string record;
    // Kept as text because it may be an index, a name, a path or "all"; the default "1" picks the
    // first box in the list.
    std::string device = "1";
    bool trace = false;
    bool listJson = false;
    BoxRequest request;
    // The SET value and the new name are taken as several words, so spaces need no quoting;
    // JoinWords rebuilds them.
    std::vector<std::string> valueWords;
    std::vector<std::string> nameWords;
};

// Puts one space between words and none at the ends: {"Studio", "A"} gives "Studio A", and an
// empty list gives an empty string.
std::string JoinWords(const std::vector<std::string>& words)
{
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

void DefineCommandLine(CLI::App& app, Options& options)
{
    app.add_option("--simulate", options.simulate,
                   "talk to simulated boxes instead of real ones, e.g. \"kv4410:name=Studio A,kv5820:pc=off\", "
                   "or serve a recording back with replay:FILE");
    // needs() makes CLI11 refuse --sim-log without --simulate; get_option finds --simulate because
    // it was added just above.
    app.add_option("--sim-log", options.simLog, "append every report the simulated boxes receive to FILE")
        ->needs(app.get_option("--simulate"));
    app.add_option("--record", options.record,
                   "write every report sent to and received from the boxes to FILE, one JSON object per line");
    app.add_option("--device", options.device,
                   "the box: its index in the list (default 1), its name, its path, or all (every box, side by side)");
    app.add_flag("--trace", options.trace, "write the link's trace lines to standard error");

    BoxRequest& request = options.request;
    // list and status each have their own --json: list's goes to options.listJson, status's into
    // the request.
    app.add_subcommand("list", "list the boxes: index, family, vendor:product, name, path")
        ->add_flag("--json", options.listJson, "print the list as JSON, with each box's model, firmware and port");
    app.add_subcommand("status", "show the box's status as its status page does")
        ->add_flag("--json", request.json, "print the status as JSON");
    CLI::App* set = app.add_subcommand("set", "change one setting, as a page does in Auto Apply");
    set->add_option("SETTING", request.setting, "the setting, e.g. output-format")->required();
    // A vector option takes every remaining word, so "set output-format 1080p 60" gives VALUE two
    // words.
    set->add_option("VALUE", options.valueWords, "a list text as the page shows it, or a position")->required();
    set->footer(SettingsHelp());
    app.add_subcommand("rename", "give the box a custom name (at most 16 Latin-1 characters, no '#')")
        ->add_option("NAME", options.nameWords, "the new name")
        ->required();
    app.add_subcommand("check", "check that the box takes commands from the computer (DIP switches at Controls-PC)");
    // CLI::Range(1, 2) makes any other slot a parse error, which RunVarnelctl maps to kExitUsage.
    app.add_subcommand("save-slot", "let the box store its settings in custom slot 1 or 2")
        ->add_option("SLOT", request.slot, "1 or 2")
        ->required()
        ->check(CLI::Range(1, 2));
    app.add_subcommand("defaults", "restore the default settings (Load Defaults)");
    app.add_subcommand("save-settings", "query the box and write its settings file")
        ->add_option("FILE", request.file, "default: the family's settings file in the working directory");
    app.add_subcommand("load-settings", "read the settings file and send the whole set")
        ->add_option("FILE", request.file, "default: the family's settings file in the working directory");
    // The version flag is reported by CLI11 as a CallForVersion carrying this text, which
    // RunVarnelctl prints.
    app.set_version_flag("--version", std::string("varnelctl ") + kVersionText);
    // Anything else is named in the tool's own message.
    app.allow_extras();
}

// The command the line asks for; a usage failure for anything unknown.
CLI::App& ChosenCommand(CLI::App& app)
{
    // remaining() holds the words no option or subcommand claimed, which allow_extras keeps. Words
    // starting with '-' are checked first, so an unknown option is named before any stray word.
    const std::vector<std::string> extras = app.remaining();
    for (const std::string& extra : extras) {
        if (!extra.empty() && extra.front() == '-') {
            throw CliFailure(kExitUsage, "unknown option \"" + extra + "\" (see varnelctl --help)");
        }
    }
    if (!extras.empty()) {
        throw CliFailure(kExitUsage, "unknown command \"" + extras.front() + "\" (see varnelctl --help)");
    }
    // get_subcommands() lists the subcommands used on the line; only the first is returned.
    const std::vector<CLI::App*> commands = app.get_subcommands();
    if (commands.empty()) {
        throw CliFailure(kExitUsage,
                         "a command is needed: list, status, set, rename, check, save-slot, defaults, "
                         "save-settings or load-settings (see varnelctl --help)");
    }
    return *commands.front();
}

// Without --simulate the system HID backend is used. With it, the spec builds simulated boxes
// whose messages go to err one line each. With --record, the chosen backend is moved into a
// RecordingBackend that writes to that file.
std::unique_ptr<HidBackend> MakeBackend(const Options& options, bool simulated, std::ostream& err)
{
    std::unique_ptr<HidBackend> backend;
    if (!simulated) {
        backend = MakeSystemHidBackend();
    } else {
        Result<sim::SimulatedBoxes> boxes = sim::MakeSimulatedBoxes(
            options.simulate, options.simLog,
            [&err](const std::string& message) { err << "varnelctl: " << OneLine(message) << '\n'; });
        if (!boxes) {
            // A simulation that cannot be built is a device failure, not a usage error.
            throw CliFailure(kExitDeviceFailed, boxes.Reason());
        }
        backend = std::move(boxes->backend);
    }
    if (options.record.empty()) {
        return backend;
    }
    Result<std::unique_ptr<RecordingBackend>> recording =
        RecordingBackend::Create(options.record, std::move(backend), "varnelctl");
    if (!recording) {
        throw CliFailure(kExitDeviceFailed, recording.Reason());
    }
    return std::move(*recording);
}

}  // namespace

// Returns kExitOk after help or version; kExitUsage for a parse error, an unknown word, a missing
// command or a bad simulation spec; otherwise the command's own status or the failure's exit code.
int RunVarnelctl(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    CLI::App app("Controls KV4410 and KV5820 converter boxes over USB.", "varnelctl");
    Options options;
    DefineCommandLine(app, options);
    // CLI11 signals help and version by throwing CallForHelp and CallForVersion, which derive from
    // ParseError. They must be caught before it, or help would print as an error.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kExitOk;
    } catch (const CLI::CallForVersion& version) {
        out << version.what() << '\n';
        return kExitOk;
    } catch (const CLI::ParseError& error) {
        err << "varnelctl: " << OneLine(error.what()) << " (see varnelctl --help)\n";
        return kExitUsage;
    }

    try {
        const std::string command = ChosenCommand(app).get_name();
        // The option's count decides, not its text, so --simulate given with an empty value still
        // selects simulation.
        const bool simulated = app.get_option("--simulate")->count() > 0;
        std::unique_ptr<HidBackend> backend = MakeBackend(options, simulated, err);
        const ToolStreams streams{out, err, options.trace};
        // list runs before the request is filled in, since it picks no box.
        if (command == "list") {
            return ListBoxes(*backend, options.listJson, streams);
        }
        options.request.command = command;
        options.request.value = JoinWords(options.valueWords);
        options.request.name = JoinWords(options.nameWords);
        return RunOnSelectedBoxes(*backend, options.device, options.request, streams);
    } catch (const sim::SimSpecError& error) {
        err << "varnelctl: " << OneLine(error.what()) << '\n';
        return kExitUsage;
    } catch (const CliFailure& failure) {
        err << "varnelctl: " << OneLine(failure.what()) << '\n';
        return failure.ExitCode();
    } catch (const std::exception& failure) {
        // Nothing the tool meets may end it without a word (memory running out, say).
        err << "varnelctl: " << OneLine(failure.what()) << '\n';
        return kExitDeviceFailed;
    }
}

}  // namespace varnel
