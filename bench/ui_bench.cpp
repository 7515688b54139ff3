// The panel's costs on Qt's offscreen platform: the main window up to its
// first painted frame against a minimal dialog built in the same tree, a tab
// change to each page, and the status page's opening without its pauses.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "app/main_window.h"
#include "controls/message_sink.h"
#include "sim/simulated_backend.h"
#include "panels/shared/tab_panel.h"
#include "sim/sim_spec.h"

namespace varnel {
namespace {

class NoMessages : public MessageSink {
public:
    void ShowMessage(const QString&, const QString&) override {}
};

// Counts the paints a window receives.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
    bool painted = false;
};

void ShowUntilPainted(QWidget& window)
{
    PaintCounter counter;
    window.installEventFilter(&counter);
    window.show();
    while (!counter.painted) {
        QApplication::processEvents();
    }
    window.removeEventFilter(&counter);
}

void BM_MainWindowFirstFrame(benchmark::State& state)
{
    SimulatedBackend backend({});
    NoMessages messages;
    for (auto _ : state) {
        MainWindow window(backend, messages, Trace::Silent());
        ShowUntilPainted(window);
    }
}
BENCHMARK(BM_MainWindowFirstFrame)->Unit(benchmark::kMillisecond);

void BM_MinimalDialogFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QLabel("Minimal dialog"));
        dialog.resize(800, 611);
        ShowUntilPainted(dialog);
    }
}
BENCHMARK(BM_MinimalDialogFirstFrame)->Unit(benchmark::kMillisecond);

// A main window with a box of `family` selected and the PC-control check's
// pauses skipped.
struct PanelSetup {
    explicit PanelSetup(const char* spec) : backend(sim::ParseSimSpec(spec)), window(backend, messages, Trace::Silent())
    {
        window.Link().pause = [](std::chrono::milliseconds) {};
        window.show();
        window.OnScan();
        window.OnDeviceButton(1);
        QApplication::processEvents();
    }
    TabPanel& Panel() { return *qobject_cast<TabPanel*>(window.CurrentPanel()); }

    SimulatedBackend backend;
    NoMessages messages;
    MainWindow window;
};

// Opening tab `n` from another tab; the switch away is not timed.
void BM_TabChange(benchmark::State& state, const char* spec, int n)
{
    PanelSetup setup(spec);
    TabPanel& panel = setup.Panel();
    const int away = n == 2 ? 3 : 2;
    for (auto _ : state) {
        state.PauseTiming();
        panel.SelectTab(away);
        QApplication::processEvents();
        setup.backend.ClearReceived();
        state.ResumeTiming();
        panel.SelectTab(n);
        QApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(BM_TabChange, kv4410_status, "kv4410:name=Studio A", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TabChange, kv4410_output, "kv4410", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TabChange, kv4410_audio, "kv4410", 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TabChange, kv4410_overlay, "kv4410", 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TabChange, kv4410_configuration, "kv4410", 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TabChange, kv5820_status, "kv5820:name=Tape1", 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TabChange, kv5820_output, "kv5820", 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TabChange, kv5820_overlay, "kv5820", 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TabChange, kv5820_configuration, "kv5820", 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace varnel

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication app(argc, argv);
    // The font database is built once per process, on the first text drawn:
    // build it before anything is timed, for both windows alike.
    QLabel warmUp("warm up");
    warmUp.grab();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
