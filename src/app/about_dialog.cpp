/*
 * Builds the About dialog as a single row: the 32-pixel icon, text naming the version from
 * kMajorMinorVersionText, and OK. The dialog and its button get numeric object names from
 * main_window_id. OK is the default button, so Enter accepts the dialog just as a click does.
 */
#include "app/about_dialog.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/main_window_ids.h"
#include "link/varnel_version.h"

namespace varnel {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(main_window_id::kAboutDialog));
    setWindowTitle(QStringLiteral("关于 Varnel"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(":/icon_128.png").pixmap(32, 32));
    auto* text = new QLabel(QStringLiteral("Varnel，%1 版").arg(kMajorMinorVersionText), this);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QString::number(main_window_id::kAboutOkButton));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    // The text takes the row's stretch, so the icon and OK keep their natural widths.
    row->addWidget(text, 1);
    row->addWidget(ok);
    setLayout(row);
}

}  // namespace varnel
