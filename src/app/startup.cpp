#include "app/startup.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "link/hid/hidapi_backend.h"
#include "link/varnel_version.h"
#include "sim/sim_spec.h"
#include "sim/simulated_backend.h"

namespace varnel {

namespace {

constexpr int kExitUsage = 2;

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
    const QCommandLineOption simulate("simulate", "Runs on simulated boxes, e.g. \"kv4410,kv5820:pc=off\".", "SPEC");
    const QCommandLineOption simLog("sim-log", "Appends every report the simulated boxes receive to FILE.", "FILE");
    parser.addOptions({simulate, simLog});
    // Qt's own GUI options are not taken here, so no --help-all offers them.
    const QCommandLineOption help({"h", "help"}, "Displays help on commandline options.");
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    if (!parser.parse(QCoreApplication::arguments()) || !parser.positionalArguments().isEmpty()) {
        std::fprintf(
            stderr, "varnel: %s (see varnel --help)\n",
            qPrintable(parser.errorText().isEmpty() ? "unexpected arguments: " + parser.positionalArguments().join(' ')
                                                    : parser.errorText()));
        return kExitUsage;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("varnel %s\n", kVersionText);
        return 0;
    }
    if (parser.isSet(simLog) && !parser.isSet(simulate)) {
        std::fprintf(stderr, "varnel: --sim-log needs --simulate\n");
        return kExitUsage;
    }
    if (!parser.isSet(simulate)) {
        return PanelBoxes{std::make_unique<HidapiBackend>(), [] { return std::make_unique<UdevBoxWatcher>(); }};
    }
    try {
        auto simulated = std::make_unique<SimulatedBackend>(sim::ParseSimSpec(parser.value(simulate).toStdString()));
        if (parser.isSet(simLog)) {
            if (const Result<> logging = simulated->LogReportsTo(parser.value(simLog).toStdString()); !logging) {
                std::fprintf(stderr, "varnel: %s\n", logging.Reason().c_str());
                return 1;
            }
        }
        const SimulatedBackend& boxes = *simulated;
        return PanelBoxes{std::move(simulated), [&boxes] { return std::make_unique<SimulatedBoxWatcher>(boxes); }};
    } catch (const sim::SimSpecError& error) {
        std::fprintf(stderr, "varnel: %s\n", error.what());
        return kExitUsage;
    }
}

}  // namespace varnel
