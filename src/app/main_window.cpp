/*
 * Runs the frameless main window. It places the skin buttons, the labels and a hidden placeholder
 * whose rectangle every device panel later fills. It then drives scanning, device selection and
 * panel replacement through the DeviceLink it owns. A scan resets the cached KV4410 status,
 * destroys the panel and shows a grey-marked button for each known box. Choosing a button opens
 * that box, builds its family's panel and marks the button. BoxWatcher signals rescan while no
 * panel is open; otherwise they only update the status label. The window moves when its bare
 * surface is dragged and opens a system menu from its title strip.
 */
#include "app/main_window.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QWindow>

#include "app/about_dialog.h"
#include "app/main_window_ids.h"
#include "link/varnel_version.h"
#include "panels/panel_factory.h"
#include "controls/skin_background.h"
#include "controls/skin_palette.h"
#include "link/device_discovery.h"
#include "pagelogic/with_family.h"
#include "panels/shared/pre_translate.h"
#include "resources/resource_ids.h"

namespace varnel {

namespace {

// Height, in unscaled design pixels, of the top strip where a right-click opens the system menu.
// It is scaled through scale_.Y before being compared.
constexpr int kTitleStripHeight = 39;

QString ModelCaption(Family family)
{
    // The caption comes as a string_view, which need not end in a zero, so its length is passed
    // explicitly.
    const std::string_view caption = InfoOf(family).modelCaption;
    return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}

// Only entries with a known vendor and product pair and a family get a button. Unknown devices and
// empty entries (Family::None) show none.
bool HasFamilyButton(const DeviceEntry& entry)
{
    return IsKnownDevice(entry.vendorId, entry.productId) && entry.family != Family::None;
}

DpiScale ScreenScale(const QWidget& window)
{
    const QScreen* screen = window.screen();
    // With no screen yet, a default-constructed DpiScale is used.
    return screen == nullptr ? DpiScale{} : DpiScale{screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()};
}

}  // namespace

// panelContext_ is built from link_, scale_ and messages_, so those members must be declared, and
// therefore initialised, before it.
MainWindow::MainWindow(HidBackend& backend, MessageSink& messages, Trace trace, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint),
      link_(backend, std::move(trace)),
      messages_(messages),
      scale_(ScreenScale(*this)),
      panelContext_{link_, scale_, messages_},
      icon_(":/icon_128.png"),
      minimiseButton_(new ColorButton(this)),
      closeButton_(new ColorButton(this)),
      scanButton_(new ColorButton(this)),
      versionLabel_(new QLabel(QStringLiteral("Version: ") + kVersionText, this)),
      statusLabel_(new QLabel(QStringLiteral("    No device online"), this)),
      panelPlaceholder_(new QWidget(this))
{
    setObjectName(QString::number(main_window_id::kMainWindow));
    // The menu's About entry opens a modal AboutDialog parented to the window, and the separator
    // is inserted above that entry.
    aboutAction_ =
        systemMenu_.addAction(QStringLiteral("关于 Varnel(&A)..."), this, [this] { AboutDialog(this).exec(); });
    systemMenu_.insertSeparator(aboutAction_);
    // Alt+Space opens the same menu, anchored at the window's top-left corner, since the window
    // has no caption of its own.
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(menuKey, &QShortcut::activated, this, [this] { ShowSystemMenu(mapToGlobal(QPoint(0, 0))); });

    setWindowIcon(icon_);
    move(0, 0);
    // 800x611 is the design size; scale_ converts it for the screen, and the size is fixed.
    setFixedSize(scale_.Size(800, 611));
    setWindowTitle(QStringLiteral("TALVANE USB Control"));
    // PlaceControls must run before panelArea_ is read, because the placeholder only receives its
    // geometry there.
    PlaceControls();
    panelArea_ = panelPlaceholder_->geometry();
    scanButton_->setFocus();
}

MainWindow::~MainWindow()
{
    // The panel is deleted first, then every handle the link still holds is closed.
    delete currentPanel_;
    CloseAllHandles(link_);
}

void MainWindow::PlaceControls()
{
    minimiseButton_->setObjectName(QString::number(main_window_id::kMinimiseButton));
    minimiseButton_->setText("-");
    // All geometry here is given in 800x611 design coordinates and passed through scale_.
    minimiseButton_->setGeometry(scale_.Rect(720, 0, 40, 25));
    minimiseButton_->textColor = SkinBlue;
    minimiseButton_->setAccessibleName(QStringLiteral("Minimise"));
    connect(minimiseButton_, &QAbstractButton::clicked, this, [this] {
        link_.trace("min size \n");
        showMinimized();
    });

    closeButton_->setObjectName(QString::number(main_window_id::kCloseButton));
    closeButton_->setText("x");
    closeButton_->setGeometry(scale_.Rect(760, 0, 40, 25));
    closeButton_->textColor = SkinBlue;
    closeButton_->setAccessibleName(QStringLiteral("Close"));
    connect(closeButton_, &QAbstractButton::clicked, this, [this] {
        link_.trace("exit window\n");
        accept();
    });

    scanButton_->setObjectName(QString::number(main_window_id::kScanButton));
    scanButton_->setText("SCANNING");
    scanButton_->setGeometry(scale_.Rect(0, 60, 195, 75));
    connect(scanButton_, &QAbstractButton::clicked, this, &MainWindow::OnScan);

    // Both labels are white on the skin's blue, and their backgrounds are filled so the colour
    // shows over the painted skin.
    for (QLabel* label : {versionLabel_, statusLabel_}) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(SkinWhite));
        palette.setColor(QPalette::Window, QColor(SkinBlue));
        label->setPalette(palette);
        label->setAutoFillBackground(true);
    }
    versionLabel_->setObjectName(QString::number(main_window_id::kVersionLabel));
    versionLabel_->setGeometry(scale_.Rect(700, 40, 100, 20));
    statusLabel_->setObjectName(QString::number(main_window_id::kStatusLabel));
    statusLabel_->setGeometry(scale_.Rect(5, 40, 140, 20));

    // All ten device buttons get a place in the column (tops 150 to 555).
    for (int k = 0; k < kDeviceButtonCount; ++k) {
        ColorButton* button = new ColorButton(this);
        button->setObjectName(QString::number(main_window_id::kFirstDeviceButton + k));
        button->setText(" ");
        button->setGeometry(scale_.Rect(0, 150 + 45 * k, 195, 45));
        button->textColor = SkinGrey;
        // Buttons start hidden; OnScan shows only those whose entry has a family.
        button->hide();
        // k is captured by value, so button k reports device number k + 1, giving buttons numbered
        // 1 to 10 to match the 1-based table entries.
        connect(button, &QAbstractButton::clicked, this, [this, k] { OnDeviceButton(k + 1); });
        deviceButtons_[static_cast<std::size_t>(k)] = button;
    }

    // A push button of the template that is never shown and does nothing.
    auto* hidden = new QPushButton(this);
    hidden->setObjectName(QString::number(main_window_id::kHiddenButton));
    hidden->hide();
    connect(hidden, &QPushButton::clicked, this, OnIgnoredControl);

    panelPlaceholder_->setObjectName(QString::number(main_window_id::kPanelArea));
    // The placeholder is never shown; only its rectangle is kept, as panelArea_ in the
    // constructor.
    panelPlaceholder_->setGeometry(scale_.Rect(200, 90, 590, 500));
    panelPlaceholder_->hide();
}

void MainWindow::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    PaintSkinBackground(painter, *this, resource::kMainSkin);
}

// A press on the window's own surface moves the window; one that a panel,
// a page or a label passed on does not.
void MainWindow::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    // Only left presses count; the base handler has already run either way.
    if (event->button() != Qt::LeftButton || childAt(event->position().toPoint()) != nullptr) {
        return;
    }
    // The platform's own move is preferred. If there is no window handle or the system move is
    // refused, the window moves by hand and keeps the press offset from its top-left. For example,
    // a press at (300,200) on a window at (100,50) stores (200,150), so a pointer at (310,205)
    // puts the window at (110,55).
    if (windowHandle() == nullptr || !windowHandle()->startSystemMove()) {
        draggingByHand_ = true;
        dragOffset_ = event->globalPosition().toPoint() - pos();
    }
}

// Esc does not end the program: only the close button does.
void MainWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void MainWindow::mouseMoveEvent(QMouseEvent* event)
{
    // Moves only while a hand drag is active and the left button is still held.
    if (draggingByHand_ && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - dragOffset_);
    }
    QDialog::mouseMoveEvent(event);
}

void MainWindow::mouseReleaseEvent(QMouseEvent* event)
{
    // Any button's release ends a hand drag.
    draggingByHand_ = false;
    QDialog::mouseReleaseEvent(event);
}

// The window has no caption; its title strip carries the system menu.
void MainWindow::contextMenuEvent(QContextMenuEvent* event)
{
    // Presses below the strip do nothing, because the base handler is not called.
    if (event->pos().y() < scale_.Y(kTitleStripHeight)) {
        ShowSystemMenu(event->globalPos());
    }
}

void MainWindow::ShowSystemMenu(const QPoint& globalPos)
{
    systemMenu_.popup(globalPos);
}

void MainWindow::DestroyPanel()
{
    if (currentPanel_ != nullptr) {
        currentPanel_->hide();
        delete currentPanel_;
    }
}

void MainWindow::OnScan()
{
    // A scan first resets the cached KV4410 status to defaults and removes the open panel, so
    // nothing left on screen belongs to an earlier box.
    link_.kv4410.status = Kv4410Settings{};
    DestroyPanel();
    for (ColorButton* button : deviceButtons_) {
        link_.trace("scan dev \n");
        button->hide();
    }
    link_.trace("scan USB  dev \n");
    const std::optional<int> count = ScanDevices(link_);
    // No count means the scan itself failed, and the window is left with every device button
    // hidden and the status label unchanged.
    if (!count) {
        return;
    }
    // For example, three boxes give "    Connected - 3"; zero keeps the offline text.
    statusLabel_->setText(*count >= 1 ? QStringLiteral("    Connected - %1").arg(*count)
                                      : QStringLiteral("    No device online"));
    // A zero count can still hide boxes that were seen but could not be opened, and
    // ReportUnreachableBoxes looks for those.
    if (*count == 0) {
        ReportUnreachableBoxes();
    }
    // Table numbers start at 1, and only numbers up to kDeviceButtonCount have a button.
    for (int number = 1; number <= kDeviceButtonCount; ++number) {
        if (HasFamilyButton(link_.table.Entry(number))) {
            SetDeviceCaption(number, QStringLiteral("\u00A4"), SkinGrey);
            deviceButtons_[static_cast<std::size_t>(number - 1)]->show();
        }
    }
}

void MainWindow::Watch(BoxWatcher& watcher)
{
    connect(&watcher, &BoxWatcher::BoxesChanged, this, &MainWindow::OnBoxesChanged);
}

// With no panel open it simply rescans. With a panel open it only rechecks the listed entries and
// sets the status label, leaving the panel, table and selection as they are.
void MainWindow::OnBoxesChanged()
{
    if (currentPanel_ == nullptr) {
        OnScan();
        return;
    }
    const int selected = link_.table.selectedIndex;
    int listed = 0;
    int stillThere = 0;
    bool selectedLeft = false;
    // Counts the entries that have a family, how many of them FindDeviceInterface still finds, and
    // whether the selected entry is among the missing ones.
    for (int number = 1; number <= kDeviceTableSize; ++number) {
        const DeviceEntry& entry = link_.table.Entry(number);
        if (entry.family == Family::None) {
            continue;
        }
        ++listed;
        if (FindDeviceInterface(link_, entry)) {
            ++stillThere;
        } else if (number == selected) {
            selectedLeft = true;
        }
    }
    if (selectedLeft) {
        // The selected number can lie beyond the buttons, so the mark is only set when a button
        // exists for it.
        if (selected <= kDeviceButtonCount) {
            SetDeviceCaption(selected, QStringLiteral("!"), SkinGrey);
        }
        statusLabel_->setText(QStringLiteral("    Box disconnected"));
        link_.trace("selected box gone \n");
    } else if (stillThere != listed || CountPresentBoxes(link_).value_or(listed) != listed) {
        statusLabel_->setText(QStringLiteral("    Boxes changed"));
        link_.trace("boxes changed \n");
    }
}

// Boxes that are there but cannot be opened are not "no device": say so,
// and how to let the user at the desktop reach them.
void MainWindow::ReportUnreachableBoxes()
{
    const std::vector<RefusedBox> refused = FindRefusedBoxes(link_);
    // With nothing refused, the offline text stays in place and no message is shown.
    if (refused.empty()) {
        return;
    }
    statusLabel_->setText(QStringLiteral("    No access to boxes"));
    // One box gives "A box is" and three give "3 boxes are". Only the first refused box's path and
    // reason are quoted.
    const QString count =
        refused.size() == 1 ? QStringLiteral("A box is") : QStringLiteral("%1 boxes are").arg(refused.size());
    messages_.ShowMessage(
        QStringLiteral("%1 attached but cannot be opened (%2: %3).\n\n"
                       "Install the udev rule 70-varnel-boxes.rules, which lets the user at the desktop reach the "
                       "boxes:\n    sudo cp packaging/70-varnel-boxes.rules /etc/udev/rules.d/\n"
                       "    sudo udevadm control --reload && sudo udevadm trigger\n"
                       "then plug the boxes in again and press SCANNING.")
            .arg(count, QString::fromStdString(refused.front().path), QString::fromStdString(refused.front().reason)),
        QStringLiteral("Varnel"));
}

void MainWindow::OnDeviceButton(int number)
{
    const int result = SelectDevice(number);
    MarkDeviceButton(number, result);
    // This number is stored after marking, so the next selection can restore this button's grey
    // mark.
    link_.table.previousIndex = number;
}

int MainWindow::SelectDevice(int number)
{
    const int previous = link_.table.previousIndex;
    // The previous button returns to the grey unselected mark only when it is a different,
    // existing button whose entry has a known family.
    if (previous >= 1 && previous <= kDeviceButtonCount && previous != number &&
        HasFamilyButton(link_.table.Entry(previous))) {
        SetDeviceCaption(previous, QStringLiteral("\u00A4"), SkinGrey);
    }
    const DeviceEntry& entry = link_.table.Entry(number);
    // Any other open result shows "open USB fail" and returns -1 before DestroyPanel, so the
    // current panel stays.
    if (OpenSelectedDevice(link_, number) != kOpenEnumerated) {
        messages_.ShowMessage(QStringLiteral("open USB fail"), QStringLiteral("Varnel"));
        return -1;
    }
    DestroyPanel();
    // An unknown device gets no panel but still counts as success (0).
    if (!IsKnownDevice(entry.vendorId, entry.productId)) {
        return 0;
    }
    currentPanel_ = CreatePanel(entry.family, *this, panelContext_);
    // When CreatePanel returns null, the panel area stays empty.
    if (currentPanel_ != nullptr) {
        currentPanel_->setGeometry(panelArea_);
        currentPanel_->show();
        currentPanel_->setFocus();
    }
    return 0;
}

void MainWindow::MarkDeviceButton(int number, int result)
{
    link_.trace("ret is %d \n", result);
    if (!IsKnownDevice(link_.table.Entry(number).vendorId, link_.table.Entry(number).productId)) {
        return;
    }
    if (result == 0) {
        SetDeviceCaption(number, QStringLiteral("\u221A"), SkinBlue);
    } else if (result == -1) {
        SetDeviceCaption(number, QStringLiteral("!"), SkinGrey);
    }
}

void MainWindow::SetDeviceCaption(int number, const QString& mark, QRgb color)
{
    // number is 1-based and indexes the array at number - 1, so it must lie between 1 and
    // kDeviceButtonCount.
    ColorButton* button = deviceButtons_[static_cast<std::size_t>(number - 1)];
    const Family family = link_.table.Entry(number).family;
    const QString model = ModelCaption(family);
    // For example, the mark "!" with model caption M gives "! M >>".
    button->setText(mark + " " + model + " >>");
    // A screen reader also says the open box's name, once its status page read it.
    QString spoken = model;
    // The name is added only for the selected box while a panel is open. WithFamily picks the
    // family's traits to read that state's customName, and an empty name leaves just the model.
    if (number == link_.table.selectedIndex && currentPanel_ != nullptr) {
        const std::u16string name =
            WithFamily(family, [this]<typename Traits>(Traits) { return Traits::StateOf(link_).customName; });
        if (!name.empty()) {
            spoken += QStringLiteral(", ") + QString::fromStdU16String(name);
        }
    }
    button->setAccessibleName(spoken);
    button->textColor = color;
    // textColor is assigned directly, so update() is needed to repaint the button with it.
    button->update();
}

}  // namespace varnel
