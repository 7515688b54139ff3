#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>
#include <QImage>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "app/varnel_dlg.h"
#include "controls/message_sink.h"
#include "link/hid/simulated_backend.h"
#include "panels/shared/tab_panel.h"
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
        // The status pages' pauses are recorded, not slept.
        window.Link().pause = [this](std::chrono::milliseconds duration) { pauses.push_back(duration); };
        window.show();
        QApplication::processEvents();
    }

    // Scans and presses device button `number`, as the operator would, and
    // forgets what that sent.
    void Select(int number)
    {
        window.OnScan();
        window.OnDeviceButton(number);
        QApplication::processEvents();
    }

    void ForgetTraffic()
    {
        backend.ClearReceived();
        recorder.Clear();
        messages.shown.clear();
    }

    QImage Grab() { return window.grab().toImage(); }

    SimulatedBackend backend;
    RecordingMessages messages;
    TraceRecorder recorder;
    std::vector<std::chrono::milliseconds> pauses;
    CVarnelDlg window;
};

// The panel the main window shows.
inline TabPanel& Panel(MainWindowFixture& fixture)
{
    auto* panel = qobject_cast<TabPanel*>(fixture.window.CurrentPanel());
    EXPECT_NE(panel, nullptr);
    return *panel;
}

// The open page of the panel.
inline QWidget& Page(MainWindowFixture& fixture)
{
    QWidget* page = Panel(fixture).CurrentPage();
    EXPECT_NE(page, nullptr);
    return *page;
}

// Presses a tab button of the panel (its own child: a page may reuse the id).
inline void OpenTab(MainWindowFixture& fixture, int buttonId)
{
    Panel(fixture).findChild<QAbstractButton*>(QString::number(buttonId), Qt::FindDirectChildrenOnly)->click();
}

inline QString Field(const QWidget& root, int id)
{
    return Find<QLineEdit>(root, id)->text();
}

// Picks `index` in a list as the operator does.
inline void Choose(QComboBox& list, int index)
{
    list.setCurrentIndex(index);
    emit list.activated(index);
}

// The texts of a list, in order.
inline QStringList Items(const QComboBox& list)
{
    QStringList items;
    for (int i = 0; i < list.count(); ++i) {
        items << list.itemText(i);
    }
    return items;
}

}  // namespace varnel::testing
