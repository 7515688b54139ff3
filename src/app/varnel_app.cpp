#include "app/varnel_app.h"

#include <QCommandLineParser>
#include <QIcon>
#include <cstdio>
#include <memory>

#include "app/main_window.h"
#include "controls/message_sink.h"
#include "link/hid/hidapi_backend.h"
#include "sim/simulated_backend.h"
#include "sim/sim_spec.h"

namespace varnel {

VarnelApp::VarnelApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName("varnel");
    setWindowIcon(QIcon(":/icon_128.png"));
}

int VarnelApp::Run()
{
    QCommandLineParser parser;
    parser.setApplicationDescription("Control panel for KV4410 and KV5820 converter boxes.");
    const QCommandLineOption simulate("simulate", "Runs on simulated boxes, e.g. \"kv4410,kv5820:pc=off\".", "SPEC");
    const QCommandLineOption simLog("sim-log", "Appends every report the simulated boxes receive to FILE.", "FILE");
    parser.addOptions({simulate, simLog});
    parser.addHelpOption();
    if (!parser.parse(arguments()) || !parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "varnel: %s (see varnel --help)\n",
                     qPrintable(parser.errorText().isEmpty() ? "unexpected arguments" : parser.errorText()));
        return 2;
    }
    if (parser.isSet("help")) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(simLog) && !parser.isSet(simulate)) {
        std::fprintf(stderr, "varnel: --sim-log needs --simulate\n");
        return 2;
    }

    std::unique_ptr<HidBackend> backend;
    if (parser.isSet(simulate)) {
        try {
            auto simulated =
                std::make_unique<SimulatedBackend>(sim::ParseSimSpec(parser.value(simulate).toStdString()));
            if (parser.isSet(simLog)) {
                if (const Result<> logging = simulated->LogReportsTo(parser.value(simLog).toStdString()); !logging) {
                    std::fprintf(stderr, "varnel: %s\n", logging.Reason().c_str());
                    return 2;
                }
            }
            backend = std::move(simulated);
        } catch (const sim::SimSpecError& error) {
            std::fprintf(stderr, "varnel: %s\n", error.what());
            return 2;
        }
    } else {
        backend = std::make_unique<HidapiBackend>();
    }

    MessageBoxSink messages;
    MainWindow window(*backend, messages);
    window.exec();
    return 0;
}

}  // namespace varnel
