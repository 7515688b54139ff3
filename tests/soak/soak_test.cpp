/*
 * Drives the whole panel window through thousands of random operator actions. The window sits over
 * four simulated boxes wrapped in a fault-injecting backend. After each action the test checks
 * that records, handles and time spent stay within bounds. A second test checks that thousands of
 * tab changes leave the heap roughly the same size. Act clears the faulty clock and the summed
 * pauses before each action, so CheckInvariants measures that action alone. The faulty backend and
 * the action generator are both built from one seed, so a failing run replays from the printed
 * seed.
 */
#include <malloc.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <random>

#include <gtest/gtest.h>

#include "panels/shared/margin_slider.h"
#include "soak/faulty_backend.h"
#include "support/soak_seed.h"
#include "app/main_window_ids.h"
#include "ui/ui_support.h"

#include "support/sanitizers.h"

namespace varnel {
namespace {

using namespace varnel::testing;

// The longest an action may hold the window: the status page's four
// exchanges of at most 500 ms for the write and 500 ms for the read, and its
// three 50 ms pauses.
constexpr std::chrono::milliseconds kLongestAction{4 * 1000 + 3 * 50};

#ifdef VARNEL_ASAN
// Even 600 actions leave the closing floor of kActions / 10 at 60 reports.
constexpr int kActions = 600;
#else
constexpr int kActions = 4000;
#endif

// The panel application over faulty boxes, driven by random operator actions.
class Soak {
public:
    // The spec gives two boxes of each family, the last two with PC control off and a set
    // firmware. Members are initialised in declaration order: faulty_ wraps boxes_, and window_ is
    // built last over faulty_ and messages_.
    explicit Soak(std::uint32_t seed)
        : boxes_(sim::ParseSimSpec(
              "kv4410:name=Studio A,kv5820:name=Tape1,kv4410:pc=off:fw=12.43,kv5820:fw=10.16:pc=off")),
          faulty_(boxes_, seed),
          random_(seed),
          window_(faulty_, messages_, Trace::Silent())
    {
        // The link's pauses are summed instead of slept, so the run never waits in real time.
        // CheckInvariants still counts them against kLongestAction.
        window_.Link().pause = [this](std::chrono::milliseconds duration) { paused_ += duration; };
        window_.show();
    }

    void Act()
    {
        faulty_.ResetClock();
        paused_ = {};
        // The roll is 0 to 99. It shares out as 5% scan, 10% device button, 20% tab, 50% control,
        // 5% Return or Esc, 5% plug toggle and 5% bare event processing.
        const int roll = Pick(100);
        if (roll < 5) {
            window_.OnScan();
        } else if (roll < 15) {
            PressDeviceButton();
        } else if (roll < 35) {
            OpenRandomTab();
        } else if (roll < 85) {
            UseRandomControl();
        } else if (roll < 90) {
            PressKey(Pick(2) == 0 ? Qt::Key_Return : Qt::Key_Escape);
        } else if (roll < 95) {
            // Pick(4) chooses one of the four boxes from the spec.
            faulty_.TogglePlug(static_cast<std::size_t>(Pick(4)));
        } else {
            QApplication::processEvents();
        }
        // Messages shown during the action are dropped so the list does not build up over the run.
        messages_.shown.clear();
    }

    // What may be true of the records and the handles whatever happened.
    void CheckInvariants(int step)
    {
        const DeviceLink& link = window_.Link();
        // manualApply is held to a flag value of 0 or 1.
        ASSERT_LE(link.kv4410.manualApply, 1) << step;
        ASSERT_LE(link.kv5820.manualApply, 1) << step;
        ASSERT_LE(link.kv4410.customName.size(), 65u) << step;
        ASSERT_LE(link.kv5820.customName.size(), 225u) << step;
        int open = 0;
        // Table entries are 1-based. At most one may hold an open handle, and it must be the
        // selected entry.
        for (int index = 1; index <= kDeviceTableSize; ++index) {
            const DeviceEntry& entry = link.table.Entry(index);
            ASSERT_TRUE(entry.family == Family::None || entry.family == Family::Kv4410 ||
                        entry.family == Family::Kv5820)
                << step;
            if (entry.handle != DeviceHandle::None) {
                ++open;
                ASSERT_EQ(index, link.table.selectedIndex) << step;
            }
        }
        ASSERT_LE(open, 1) << step;
        ASSERT_LE(faulty_.OpenHandles(), 1u) << step;  // no probe handle left behind
        // No single exchange may ask the backend to wait longer than 500 ms.
        ASSERT_LE(faulty_.LongestWaitAsked(), std::chrono::milliseconds(500)) << step;
        // Backend time plus summed pauses bounds the action: at most 4 × 1000 + 3 × 50 = 4150 ms.
        ASSERT_LE(faulty_.Elapsed() + paused_, kLongestAction) << step;
    }

    // Reports the boxes received, at least one per exchange.
    std::size_t ReportsSent() const
    {
        std::size_t count = 0;
        for (std::size_t box = 0; box < boxes_.BoxCount(); ++box) {
            count += boxes_.Received(box).size();
        }
        return count;
    }

private:
    // Returns 0 to count − 1 by modulo, so count must be positive. For example, Pick(101) gives 0
    // to 100.
    int Pick(int count) { return static_cast<int>(random_() % static_cast<unsigned>(count)); }

    void PressDeviceButton()
    {
        std::vector<QAbstractButton*> shown;
        // Only visible device buttons are candidates. With none shown, the action does nothing.
        for (int k = 0; k < kDeviceButtonCount; ++k) {
            auto* button = Find<QAbstractButton>(window_, main_window_id::kFirstDeviceButton + k);
            if (button->isVisible()) {
                shown.push_back(button);
            }
        }
        if (!shown.empty()) {
            shown[static_cast<std::size_t>(Pick(static_cast<int>(shown.size())))]->click();
        }
    }

    // Null when no panel is open or the open panel is not a TabPanel.
    TabPanel* Panel() const { return qobject_cast<TabPanel*>(window_.CurrentPanel()); }

    void OpenRandomTab()
    {
        if (TabPanel* panel = Panel()) {
            // Tabs are the panel's direct SkinButton children, so buttons nested in pages are not
            // picked here.
            const auto tabs = panel->findChildren<SkinButton*>(Qt::FindDirectChildrenOnly);
            tabs[static_cast<std::size_t>(Pick(static_cast<int>(tabs.size())))]->click();
        }
    }

    void UseRandomControl()
    {
        TabPanel* panel = Panel();
        QWidget* page = panel == nullptr ? nullptr : panel->CurrentPage();
        if (page == nullptr) {
            return;
        }
        std::vector<QWidget*> controls;
        for (QWidget* control : page->findChildren<QWidget*>()) {
            // A control qualifies only if it is visible within the page, has an object name, and
            // is a combo box, button, line edit or margin slider.
            if (control->isVisibleTo(page) && !control->objectName().isEmpty() &&
                (qobject_cast<QComboBox*>(control) || qobject_cast<QAbstractButton*>(control) ||
                 qobject_cast<QLineEdit*>(control) || qobject_cast<MarginSlider*>(control))) {
                controls.push_back(control);
            }
        }
        if (controls.empty()) {
            return;
        }
        QWidget* control = controls[static_cast<std::size_t>(Pick(static_cast<int>(controls.size())))];
        if (auto* list = qobject_cast<QComboBox*>(control)) {
            Choose(*list, Pick(list->count()));
        } else if (auto* slider = qobject_cast<MarginSlider*>(control)) {
            // The slider gets a value from 0 to 100, then a press and release at its handle
            // centre, as a drag would end.
            slider->setValue(Pick(101));
            const QPoint handle = HandleCentre(*slider);
            QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, handle);
            QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, handle);
        } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
            if (!edit->isReadOnly()) {
                // Writes 0 to 19 copies of one lowercase letter. Read-only fields are left as they
                // are.
                edit->setText(QString(Pick(20), QChar('a' + Pick(26))));
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            // Checked last, so check boxes and radio buttons, also QAbstractButton, get a plain
            // click.
            button->click();
        }
    }

    void PressKey(Qt::Key key)
    {
        // Keys go to the open page if there is one, otherwise to the panel. With neither, the
        // target stays the window and no key is sent.
        QWidget* target = window_.CurrentPanel() != nullptr ? window_.CurrentPanel() : &window_;
        if (TabPanel* panel = Panel(); panel != nullptr && panel->CurrentPage() != nullptr) {
            target = panel->CurrentPage();
        }
        // Esc on the main window itself would end it, as a dialog's Cancel.
        if (target != &window_) {
            QTest::keyClick(target, key);
        }
    }

    SimulatedBackend boxes_;
    FaultyBackend faulty_;
    std::mt19937 random_;
    RecordingMessages messages_;
    // Pauses requested during the current action; Act resets it to zero.
    std::chrono::milliseconds paused_{0};
    MainWindow window_;
};

TEST(Soak, RandomActionsOnFaultyBoxesKeepEverythingInBounds)
{
    TemporaryWorkingDirectory directory;  // Save Settings writes here
    const std::uint32_t seed = SoakSeed();
    SCOPED_TRACE("seed " + std::to_string(seed));
    Soak soak(seed);
    // Stops at the first fatal failure, so the step reported is the one that broke.
    for (int step = 0; step < kActions; ++step) {
        soak.Act();
        soak.CheckInvariants(step);
        if (::testing::Test::HasFatalFailure()) {
            return;
        }
    }
    RecordProperty("reports", static_cast<int>(soak.ReportsSent()));
    EXPECT_GT(soak.ReportsSent(), static_cast<std::size_t>(kActions / 10));  // the boxes were really driven
}

std::size_t HeapInUse()
{
    // Heap in use is the bytes in ordinary allocations plus the bytes in mmapped blocks, as glibc
    // reports them.
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

TEST(Soak, TenThousandTabChangesDoNotGrowTheHeap)
{
#ifdef VARNEL_ASAN
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory in quarantine";
#endif
    MainWindowFixture fixture("kv4410:name=Studio A");
    fixture.Select(1);
    TabPanel& panel = Panel(fixture);
    const auto changeTabs = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Cycles tabs 1 to 5. Received frames are cleared on each change so the backend's log
            // is not counted as growth.
            panel.SelectTab(1 + i % 5);
            fixture.backend.ClearReceived();
            // Events are processed every 100 changes so queued work does not pile up inside the
            // loop.
            if (i % 100 == 0) {
                QApplication::processEvents();
            }
        }
        QApplication::processEvents();
    };
    // A warm-up of 500 changes comes before the baseline, so first-time allocations are not
    // counted as growth.
    changeTabs(500);
    // The trace recorder is emptied before each reading so its text is not counted.
    fixture.recorder.Clear();
    const std::size_t before = HeapInUse();
    changeTabs(10000);
    fixture.recorder.Clear();
    const std::size_t after = HeapInUse();
    RecordProperty("heap_before", static_cast<int>(before));
    RecordProperty("heap_after", static_cast<int>(after));
    // Allows under 1 MiB of growth over 10,000 changes, roughly 100 bytes per change.
    EXPECT_LT(after, before + 1024 * 1024) << "heap grew from " << before << " to " << after << " bytes";
}

}  // namespace
}  // namespace varnel
