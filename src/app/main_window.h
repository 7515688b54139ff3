#pragma once

#include <QAction>
#include <QDialog>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <array>

#include "app/box_watcher.h"
#include "controls/color_button.h"
#include "controls/dpi_scale.h"
#include "controls/message_sink.h"
#include "link/device_link.h"
#include "panels/shared/panel_context.h"

namespace varnel {

// The main window: a captionless, skinned window with its own minimise and
// close buttons, SCANNING, a column of device buttons and the area where the
// selected box's panel is shown. It owns the link state for the whole run.
class MainWindow : public QDialog {
    Q_OBJECT

public:
    MainWindow(HidBackend& backend, MessageSink& messages, Trace trace = Trace(), QWidget* parent = nullptr);
    ~MainWindow() override;

    DeviceLink& Link() { return link_; }
    const DpiScale& Scale() const { return scale_; }
    QRect PanelArea() const { return panelArea_; }
    QWidget* CurrentPanel() const { return currentPanel_; }
    QAction* AboutAction() const { return aboutAction_; }

    // The handlers of the window's buttons.
    void OnScan();
    void OnDeviceButton(int number);  // 1..10

    // Follows the boxes `watcher` sees come and go.
    void Watch(BoxWatcher& watcher);
    // A box came or went. With no panel open the list follows at once; with
    // one open nothing is torn down under the operator: the window says what
    // changed (the selected box's button shows it gone) and SCANNING
    // refreshes the list.
    void OnBoxesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void PlaceControls();
    void ShowSystemMenu(const QPoint& globalPos);
    void DestroyPanel();
    void ReportUnreachableBoxes();
    int SelectDevice(int number);
    void MarkDeviceButton(int number, int result);
    void SetDeviceCaption(int number, const QString& mark, QRgb color);

    DeviceLink link_;
    MessageSink& messages_;
    DpiScale scale_;
    PanelContext panelContext_;
    QIcon icon_;
    QRect panelArea_;
    QPointer<QWidget> currentPanel_;
    ColorButton* minimiseButton_;
    ColorButton* closeButton_;
    ColorButton* scanButton_;
    QLabel* versionLabel_;
    QLabel* statusLabel_;
    QWidget* panelPlaceholder_;
    std::array<ColorButton*, kDeviceButtonCount> deviceButtons_{};
    QMenu systemMenu_;
    QAction* aboutAction_ = nullptr;
    // Moving the window by hand, where the window system cannot move it.
    bool draggingByHand_ = false;
    QPoint dragOffset_;
};

}  // namespace varnel
