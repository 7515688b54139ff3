/*
 * Builds a device panel: a skinned 590 x 500 widget with one image button per tab and a hidden
 * page frame that supplies the rectangle every page is placed in. Clicking button i calls
 * SelectTab(i + 1). SelectTab moves the selected image to that button and destroys the open page
 * before making the new one through the tab's makePage, so at most one page exists at a time.
 * selected_ holds one flag per tab, with no more than one set. A filter consumes Esc anywhere in
 * the panel and traces it.
 */
#include "panels/shared/tab_panel.h"

#include <QLabel>
#include <QPainter>

#include "controls/skin_background.h"
#include "controls/skin_colors.h"
#include "resources/resource_ids.h"

namespace varnel {

TabPanel::TabPanel(PanelContext& context, int templateId, int pageFrameId, int pictureId, std::vector<PanelTab> tabs,
                   const char* goneTrace, QWidget& parent)
    : QWidget(&parent),
      context_(context),
      tabs_(std::move(tabs)),
      selected_(tabs_.size(), false),
      goneTrace_(goneTrace),
      escFilter_(*this, [this](QWidget&, QEvent& event) {
          if (!IsEscKeyDown(event)) {
              return false;
          }
          context_.link.trace("no return \n");
          return true;
      })
{
    const DpiScale& scale = context_.scale;
    setObjectName(QString::number(templateId));
    // The panel skin covers every pixel: nothing beneath needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setGeometry(QRect(QPoint(0, 0), scale.Size(590, 500)));

    // A hidden picture of the template that the panel never shows.
    auto* picture = new QLabel(this);
    picture->setObjectName(QString::number(pictureId));
    picture->setPixmap(QPixmap::fromImage(LoadSkinImage(resource::kLine)));
    picture->hide();

    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        auto* button = new SkinButton(this);
        button->setObjectName(QString::number(tabs_[i].buttonId));
        button->setAccessibleName(tabs_[i].name);
        button->SetImages(LoadSkinImage(tabs_[i].normalImage));
        // Tab images keep their size at every resolution.
        button->setGeometry(QRect(scale.Point(60 + 100 * static_cast<int>(i), 32), QSize(100, 65)));
        button->UseParentBackground();
        button->SetFlatStyle(true);
        button->EnableBorder(false);
        // Tabs are numbered from 1 for SelectTab, so button 0 opens tab 1.
        const int n = static_cast<int>(i) + 1;
        connect(button, &QAbstractButton::clicked, this, [this, n] { SelectTab(n); });
        tabButtons_.push_back(button);
    }
    ApplyCtlColor(*this, SkinPanelCtlColor);

    auto* pageFrame = new QWidget(this);
    pageFrame->setObjectName(QString::number(pageFrameId));
    pageFrame->setGeometry(scale.Rect(60, 140, 500, 360));
    pageFrame->hide();
    // The frame stays hidden; only its scaled rectangle is used, read once here into pageRect_.
    pageRect_ = pageFrame->geometry();
    // Focus given to the panel lands on its first tab, where Esc is the panel's.
    setFocusProxy(tabButtons_.front());

    // tabs_ must not be empty: the focus proxy above takes the first button, and this opens tab 1.
    SelectTab(1);
}

TabPanel::~TabPanel()
{
    // Deleting the page here, before the QWidget base destroys the children, writes the page's
    // gone line to the trace before the panel's.
    delete currentPage_;
    context_.link.trace("%s", goneTrace_);
}

void TabPanel::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    PaintSkinBackground(painter, *this, resource::kPanelSkin);
}

void TabPanel::SelectTab(int n)
{
    // Example: with tab 2 open, SelectTab(3) clears flag 1, so previous becomes 2 and button 2
    // gets its normal image back; SelectTab(2) would return at once.
    int previous = -1;
    for (std::size_t i = 0; i < selected_.size(); ++i) {
        if (selected_[i]) {
            if (static_cast<int>(i) + 1 == n) {
                return;
            }
            selected_[i] = false;
            previous = static_cast<int>(i) + 1;
            break;
        }
    }
    // n must be 1 to the tab count, since it indexes selected_ and tabs_ without a check.
    selected_[static_cast<std::size_t>(n - 1)] = true;
    context_.link.trace("curIndex = %d \n", previous);
    if (previous != -1) {
        TabButton(previous).SetImages(LoadSkinImage(tabs_[static_cast<std::size_t>(previous - 1)].normalImage));
    }
    // The old page is destroyed before the new one is made, so its gone line comes first and no
    // page state survives a tab change.
    if (currentPage_ != nullptr) {
        currentPage_->hide();
        delete currentPage_;
    }
    context_.link.trace("btnIndex is %d \n", n);
    const PanelTab& tab = tabs_[static_cast<std::size_t>(n - 1)];
    TabButton(n).SetImages(LoadSkinImage(resource::SelectedTab(tab.normalImage)));
    // A tab without makePage still shows as selected but leaves the area empty; currentPage_ is a
    // QPointer, so after the delete above it is null.
    if (tab.makePage) {
        currentPage_ = tab.makePage(context_, *this);
        currentPage_->setGeometry(pageRect_);
        currentPage_->show();
    }
}

}  // namespace varnel
