/*
 * Turns the command line into either the boxes the panel should run on or an exit status.
 * ReadCommandLine parses options with a short-lived QCoreApplication and answers --help and
 * --version itself. It then picks the system HID backend with a udev watcher, or simulated or
 * replayed boxes through SimulatedPanelBoxes. Recorded can wrap whichever backend was chosen so
 * its traffic goes to a file. Every refusal prints one line on standard error before its status is
 * returned.
 */
#include "app/startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "link/hid/system_hid_backend.h"
#include "link/hid/recording_backend.h"
#include "link/varnel_version.h"
#include "sim/sim_spec.h"
#include "sim/simulated_boxes.h"

namespace varnel {

namespace {

// kExitUsage is the status for a refused command line; kExitFailed is for a valid request that
// could not be carried out.
constexpr int kExitUsage = 2;
constexpr int kExitFailed = 1;

// One line on standard error, as every message of the command line.
void Say(const std::string& message)
{
    std::fprintf(stderr, "varnel: %s\n", message.c_str());
}

// The boxes of a --simulate spec; throws SimSpecError for a bad spec.
Startup SimulatedPanelBoxes(const std::string& spec, const std::string& logPath)
{
    Result<sim::SimulatedBoxes> boxes = sim::MakeSimulatedBoxes(spec, logPath, Say);
    if (!boxes) {
        Say(boxes.Reason());
        return kExitFailed;
    }
    // A null simulated pointer marks a replay, which gets a plain BoxWatcher that reports nothing
    // of its own.
    if (boxes->simulated == nullptr) {
        // A replay: no box comes or goes by itself.
        return PanelBoxes{std::move(boxes->backend), [] { return std::make_unique<BoxWatcher>(); }};
    }
    // The watcher factory captures the simulated backend by reference, so whatever owns it must
    // outlive every watcher the factory makes.
    const SimulatedBackend& simulated = *boxes->simulated;
    return PanelBoxes{std::move(boxes->backend),
                      [&simulated] { return std::make_unique<SimulatedBoxWatcher>(simulated); }};
}

// `boxes`, with what crosses their backend recorded into `path`.
Startup Recorded(PanelBoxes boxes, const std::string& path)
{
    // The chosen backend is moved into the recording wrapper; on success the watcher factory is
    // carried over unchanged, and on failure the run ends with kExitFailed.
    Result<std::unique_ptr<RecordingBackend>> recording =
        RecordingBackend::Create(path, std::move(boxes.backend), "varnel");
    if (!recording) {
        Say(recording.Reason());
        return kExitFailed;
    }
    return PanelBoxes{std::move(*recording), std::move(boxes.makeWatcher)};
}

}  // namespace

Startup ReadCommandLine(int argc, char** argv)
{
    // A core application reads the arguments without a display; it is gone
    // before the panel's own application starts.
    QCoreApplication reader(argc, argv);
    QCoreApplication::setApplicationName("varnel");
    QCoreApplication::setApplicationVersion(kVersionText);

    QCommandLineParser parser;
    parser.setApplicationDescription("Control panel for KV4410 and KV5820 converter boxes.");
    const QCommandLineOption simulate(
        "simulate", "Runs on simulated boxes, e.g. \"kv4410,kv5820:pc=off\", or serves a recording back (replay:FILE).",
        "SPEC");
    const QCommandLineOption simLog("sim-log", "Appends every report the simulated boxes receive to FILE.", "FILE");
    const QCommandLineOption record(
        "record", "Writes every report sent to and received from the boxes to FILE, one JSON object per line.", "FILE");
    parser.addOptions({simulate, simLog, record});
    // Qt's own GUI options are not taken here, so no --help-all offers them.
    const QCommandLineOption help({"h", "help"}, "Displays help on commandline options.");
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    // Positional arguments are refused too; when the parser found no error of its own, the message
    // names them instead, e.g. "varnel foo" prints "varnel: unexpected arguments: foo (see varnel
    // --help)".
    if (!parser.parse(QCoreApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
        std::fprintf(
            stderr, "varnel: %s (see varnel --help)\n",
            qPrintable(parser.errorText().isEmpty() ? "unexpected arguments: " + parser.positionalArguments().join(' ')
                                                    : parser.errorText()));
        return kExitUsage;
    }
    // Help is checked before version, and both end the run with status 0 without creating any
    // boxes.
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("varnel %s\n", kVersionText);
        return 0;
    }
    // --sim-log on its own is a usage error, since only simulated boxes write that log.
    if (parser.isSet(simLog) && !parser.isSet(simulate)) {
        Say("--sim-log needs --simulate");
        return kExitUsage;
    }
    // Starts as a failure status, so each branch below must replace it with boxes or a status of
    // its own.
    Startup boxes = kExitFailed;
    if (!parser.isSet(simulate)) {
        boxes = PanelBoxes{MakeSystemHidBackend(), [] { return std::make_unique<UdevBoxWatcher>(); }};
    } else {
        // A malformed spec throws SimSpecError and counts as a usage error (2), while a spec that
        // parses but whose boxes cannot be made returns kExitFailed (1).
        try {
            boxes = SimulatedPanelBoxes(parser.value(simulate).toStdString(), parser.value(simLog).toStdString());
        } catch (const sim::SimSpecError& error) {
            Say(error.what());
            return kExitUsage;
        }
    }
    // Recording wraps only boxes that were actually made; a status already chosen passes through,
    // so --record with a failing --simulate still reports that failure.
    if (!parser.isSet(record) || !std::holds_alternative<PanelBoxes>(boxes)) {
        return boxes;
    }
    return Recorded(std::move(std::get<PanelBoxes>(boxes)), parser.value(record).toStdString());
}

}  // namespace varnel
