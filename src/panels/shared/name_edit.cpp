#include "panels/shared/name_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace varnel {

NameEdit::NameEdit(int limit, QWidget* parent) : QLineEdit(parent), limit_(limit)
{
    setAcceptDrops(false);
}

int NameEdit::Room() const
{
    return limit_ - static_cast<int>(text().size() - selectedText().size());
}

void NameEdit::keyPressEvent(QKeyEvent* event)
{
    QString typed;
    if (event->matches(QKeySequence::Paste)) {
        typed = QGuiApplication::clipboard()->text().split('\n').value(0);
    } else if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
        typed = event->text();
    } else {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!isReadOnly() && Room() > 0) {
        insert(typed.left(Room()));
    }
    event->accept();
}

}  // namespace varnel
