/*
 * Implements the application-wide filter that shows a page or panel the key presses and mouse
 * presses and releases meant for its own widgets first, and the key tests its handlers share.
 */
#include "panels/shared/pre_translate.h"

#include <QApplication>
#include <QKeyEvent>

namespace varnel {

PreTranslateFilter::PreTranslateFilter(QWidget& root, Handler handler) : root_(&root), handler_(std::move(handler))
{
    // Installing on qApp rather than on the root also catches events sent straight to any
    // descendant.
    qApp->installEventFilter(this);
}

PreTranslateFilter::~PreTranslateFilter()
{
    qApp->removeEventFilter(this);
}

bool PreTranslateFilter::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: break;
    default: return false;
    }
    auto* target = qobject_cast<QWidget*>(watched);
    // root_ is a QPointer, so once the root is gone every event passes untouched.
    if (root_ == nullptr || target == nullptr || target->window() != root_->window() ||
        (target != root_ && !root_->isAncestorOf(target))) {
        return false;
    }
    return handler_(*target, *event);
}

bool IsEnterKeyDown(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent&>(event).key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsEscKeyDown(const QEvent& event)
{
    return event.type() == QEvent::KeyPress && static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
}

bool ConsumeEnter(QWidget& /*target*/, QEvent& event)
{
    return IsEnterKeyDown(event);
}

}  // namespace varnel
