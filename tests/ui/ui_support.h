#pragma once

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "app/varnel_dlg.h"
#include "controls/message_sink.h"
#include "link/hid/simulated_backend.h"
#include "sim/sim_spec.h"

namespace varnel::testing {

// Messages recorded instead of shown.
class RecordingMessages : public MessageSink {
public:
    void ShowMessage(const QString& text, const QString& caption) override { shown.emplace_back(text, caption); }
    std::vector<std::pair<QString, QString>> shown;
};

// A control by its resource id.
template <typename Control = QWidget>
Control* Find(const QWidget& root, int id)
{
    return root.findChild<Control*>(QString::number(id));
}

// The main window over simulated boxes, its trace and messages captured.
struct MainWindowFixture {
    explicit MainWindowFixture(const std::string& spec)
        : backend(sim::ParseSimSpec(spec)), window(backend, messages, recorder.MakeTrace())
    {
        window.show();
        QApplication::processEvents();
    }

    QImage Grab() { return window.grab().toImage(); }

    SimulatedBackend backend;
    RecordingMessages messages;
    TraceRecorder recorder;
    CVarnelDlg window;
};

}  // namespace varnel::testing
