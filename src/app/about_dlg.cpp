/*
 * Builds an About dialog with the same row of icon, text and default OK button as AboutDialog. It
 * uses the literal object names "100" and "1" and a fixed "1.0" version string rather than
 * main_window_id and the version constant.
 */
#include "app/about_dlg.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace varnel {

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("100");
    setWindowTitle(QStringLiteral("关于 Varnel"));
    auto* icon = new QLabel(this);
    icon->setPixmap(QIcon(":/icon_128.png").pixmap(32, 32));
    auto* text = new QLabel(QStringLiteral("Varnel，1.0 版"), this);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName("1");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(text, 1);
    row->addWidget(ok);
    setLayout(row);
}

}  // namespace varnel
