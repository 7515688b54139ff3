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
    // '#' ends a name in the box's answer: a name holding one would come
    // back cut, and the next check would write the cut name for good.
    typed.removeIf([](QChar c) { return c == u'#' || !c.isPrint(); });
    if (!isReadOnly() && Room() > 0 && !typed.isEmpty()) {
        insert(typed.left(Room()));
    }
    event->accept();
}

}  // namespace varnel
