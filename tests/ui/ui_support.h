#pragma once

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <QImage>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "app/main_window.h"
#include "controls/message_sink.h"
#include "sim/simulated_backend.h"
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
    MainWindow window;
};

// The main window with box 1 selected and the status page's traffic forgotten.
struct SelectedBoxFixture : MainWindowFixture {
    explicit SelectedBoxFixture(const std::string& spec) : MainWindowFixture(spec)
    {
        Select(1);
        ForgetTraffic();
    }
    const std::vector<std::vector<std::uint8_t>>& Received() const { return backend.Received(0); }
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

// The centre of a slider's handle, in the slider's coordinates.
inline QPoint HandleCentre(const QSlider& slider)
{
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.subControls = QStyle::SC_SliderHandle;
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider).center();
}

// Drags a slider's handle with the mouse until it shows `target`, calling
// `during` after each step; returns the point where the button is still held.
template <typename During>
QPoint DragSliderTo(QSlider& slider, int target, During during)
{
    QPoint point = HandleCentre(slider);
    QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, point);
    const int step = target > slider.value() ? 1 : -1;
    for (int i = 0; i < 1000 && slider.value() != target; ++i) {
        point.rx() += step;
        QTest::mouseMove(&slider, point);
        QApplication::processEvents();
        during();
    }
    return point;
}

// Runs from a temporary working directory, where the pages keep their
// settings files, and returns to the old one at the end.
class TemporaryWorkingDirectory {
public:
    TemporaryWorkingDirectory() : before_(QDir::currentPath()) { QDir::setCurrent(directory_.path()); }
    ~TemporaryWorkingDirectory() { QDir::setCurrent(before_); }

    QString FilePath(const QString& name) const { return directory_.filePath(name); }

private:
    QTemporaryDir directory_;
    QString before_;
};

// The settings byte at `index` (0..7) of a settings-set report of either family.
inline int SettingsByte(const std::vector<std::uint8_t>& report, int index)
{
    const bool kv4410 = report[17] == 0x5B;
    return report[static_cast<std::size_t>((kv4410 ? 19 : 22) + index)];
}

inline bool IsSettingsSet(const std::vector<std::uint8_t>& report)
{
    return report[17] == 0x5B || (report[17] == 0x8A && report[21] == 0x8B);
}

}  // namespace varnel::testing
