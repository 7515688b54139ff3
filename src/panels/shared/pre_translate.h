#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace varnel {

// Sees the key and mouse events meant for a window or any of its children
// before they do, as a dialog's message pre-translation did. The handler
// returns true to consume an event. Filters installed later run first, so a
// page's filter runs before its panel's. Popup windows (a list's drop-down)
// are not part of the window.
class PreTranslateFilter : public QObject {
    Q_OBJECT

public:
    using Handler = std::function<bool(QWidget& target, QEvent& event)>;

    PreTranslateFilter(QWidget& root, Handler handler);
    ~PreTranslateFilter() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> root_;
    Handler handler_;
};

// True for a key press of Enter (either key).
bool IsEnterKeyDown(const QEvent& event);
// True for a key press of Esc.
bool IsEscKeyDown(const QEvent& event);

// The pages' shared pre-translation: an Enter key-down is consumed, so that
// it never presses a default button; everything else goes on.
bool ConsumeEnter(QWidget& target, QEvent& event);

// The handler of controls whose action the program leaves out: it does nothing.
inline void OnIgnoredControl() {}

}  // namespace varnel
