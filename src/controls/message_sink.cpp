/*
 * Shows a message in a modal OK box, blocking in exec() until it is closed.
 */
#include "controls/message_sink.h"

#include <QLocale>
#include <QMessageBox>

namespace varnel {

void MessageBoxSink::ShowMessage(const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok);
    box.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    box.exec();
}

}  // namespace varnel
