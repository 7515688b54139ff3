#include "cli/varnelctl.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <string>
#include <vector>

#include "cli/box_commands.h"
#include "cli/cli_failure.h"
#include "link/device_link.h"
#include "link/hid/hidapi_backend.h"
#include "sim/simulated_backend.h"
#include "sim/sim_spec.h"

namespace varnel {

namespace {

struct Options {
    std::string simulate;
    std::string simLog;
    int device = 1;
    bool trace = false;
    BoxRequest request;
    std::vector<std::string> valueWords;
    std::vector<std::string> nameWords;
};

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
                   "talk to simulated boxes instead of real ones, e.g. \"kv4410:name=Studio A,kv5820:pc=off\"");
    app.add_option("--sim-log", options.simLog, "append every report the simulated boxes receive to FILE")
        ->needs(app.get_option("--simulate"));
    app.add_option("--device", options.device, "the N-th box found by a scan (default 1)")->check(CLI::PositiveNumber);
    app.add_flag("--trace", options.trace, "write the link's trace lines to standard error");

    BoxRequest& request = options.request;
    app.add_subcommand("list", "list the boxes: index, family, vendor:product, path");
    app.add_subcommand("status", "show the box's status as its status page does")
        ->add_flag("--json", request.json, "print the status as JSON");
    CLI::App* set = app.add_subcommand("set", "change one setting, as a page does in Auto Apply");
    set->add_option("SETTING", request.setting, "the setting, e.g. output-format")->required();
    set->add_option("VALUE", options.valueWords, "a list text as the page shows it, or a position")->required();
    app.add_subcommand("rename", "give the box a custom name (at most 16 characters)")
        ->add_option("NAME", options.nameWords, "the new name")
        ->required();
    app.add_subcommand("check", "check that the box takes commands from the computer (DIP switches at Controls-PC)");
    app.add_subcommand("save-slot", "let the box store its settings in custom slot 1 or 2")
        ->add_option("SLOT", request.slot, "1 or 2")
        ->required()
        ->check(CLI::Range(1, 2));
    app.add_subcommand("defaults", "restore the default settings (Load Defaults)");
    app.add_subcommand("save-settings", "query the box and write its settings file")
        ->add_option("FILE", request.file, "default: the family's settings file in the working directory");
    app.add_subcommand("load-settings", "read the settings file and send the whole set")
        ->add_option("FILE", request.file, "default: the family's settings file in the working directory");
    app.require_subcommand(1);
}

std::unique_ptr<HidBackend> MakeBackend(const Options& options, bool simulated)
{
    if (!simulated) {
        return std::make_unique<HidapiBackend>();
    }
    auto backend = std::make_unique<SimulatedBackend>(sim::ParseSimSpec(options.simulate));
    if (!options.simLog.empty()) {
        if (const Result<> logging = backend->LogReportsTo(options.simLog); !logging) {
            throw CliFailure(kExitUsage, logging.Reason());
        }
    }
    return backend;
}

}  // namespace

int RunVarnelctl(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    CLI::App app("Controls KV4410 and KV5820 converter boxes over USB.", "varnelctl");
    Options options;
    DefineCommandLine(app, options);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return kExitOk;
    } catch (const CLI::ParseError& error) {
        err << "varnelctl: " << error.what() << " (see varnelctl --help)\n";
        return kExitUsage;
    }

    try {
        const bool simulated = app.get_option("--simulate")->count() > 0;
        std::unique_ptr<HidBackend> backend = MakeBackend(options, simulated);
        DeviceLink link(*backend,
                        options.trace ? Trace([&err](std::string_view text) { err << text; }) : Trace::Silent());

        CLI::App* command = app.get_subcommands().front();
        options.request.command = command->get_name();
        options.request.value = JoinWords(options.valueWords);
        options.request.name = JoinWords(options.nameWords);
        if (options.request.command == "list") {
            ListBoxes(link, out);
        } else {
            RunBoxCommand(link, options.device, options.request, out);
        }
        return kExitOk;
    } catch (const sim::SimSpecError& error) {
        err << "varnelctl: " << error.what() << '\n';
        return kExitUsage;
    } catch (const CliFailure& failure) {
        err << "varnelctl: " << failure.what() << '\n';
        return failure.ExitCode();
    }
}

}  // namespace varnel
