// Peak memory of a process that starts a window and paints its first frame:
//   varnel_startup_memory main     the panel's main window
//   varnel_startup_memory minimal  a minimal Qt Widgets dialog
// Prints the peak resident set size in KiB.
#include <sys/resource.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/main_window.h"
#include "controls/message_sink.h"
#include "sim/simulated_backend.h"

namespace {

class NoMessages : public varnel::MessageSink {
public:
    void ShowMessage(const QString&, const QString&) override {}
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2 || (std::strcmp(argv[1], "main") != 0 && std::strcmp(argv[1], "minimal") != 0)) {
        std::fprintf(stderr, "usage: varnel_startup_memory main|minimal\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    varnel::SimulatedBackend backend({});
    NoMessages messages;
    std::unique_ptr<QDialog> window;
    if (std::strcmp(argv[1], "main") == 0) {
        window = std::make_unique<varnel::MainWindow>(backend, messages, varnel::Trace::Silent());
    } else {
        window = std::make_unique<QDialog>();
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(new QLabel("Minimal dialog"));
        window->resize(800, 611);
    }
    window->show();
    window->grab();
    QApplication::processEvents();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%ld\n", usage.ru_maxrss);
    return 0;
}
