#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "controls/skin_button.h"
#include "panels/shared/panel_context.h"
#include "panels/shared/pre_translate.h"

namespace varnel {

// One tab of a device panel: its button and the page it opens.
struct PanelTab {
    int buttonId;
    const char* name;  // the words of its image, for a screen reader; the button shows no caption
    int normalImage;   // the selected image follows it
    // Makes the tab's page as a child of the panel; none while a page is missing.
    std::function<QWidget*(PanelContext&, QWidget& panel)> makePage;
};

// The `makePage` of a tab whose page is `Page`.
template <typename Page>
QWidget* MakePage(PanelContext& context, QWidget& panel)
{
    return new Page(context, panel);
}

// A device panel: a row of image tab buttons and one page area hosting one
// page at a time, made afresh whenever its tab opens.
class TabPanel : public QWidget {
    Q_OBJECT

public:
    TabPanel(PanelContext& context, int templateId, int pageFrameId, int pictureId, std::vector<PanelTab> tabs,
             const char* goneTrace, QWidget& parent);
    ~TabPanel() override;

    // Opens tab n (1-based); does nothing when it is open already.
    void SelectTab(int n);

    QWidget* CurrentPage() const { return currentPage_; }
    QRect PageRect() const { return pageRect_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SkinButton& TabButton(int n) { return *tabButtons_[static_cast<std::size_t>(n - 1)]; }

    PanelContext& context_;
    std::vector<PanelTab> tabs_;
    std::vector<bool> selected_;
    std::vector<SkinButton*> tabButtons_;
    QPointer<QWidget> currentPage_;
    QRect pageRect_;
    const char* goneTrace_;
    PreTranslateFilter escFilter_;
};

}  // namespace varnel
