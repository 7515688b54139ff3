#pragma once

#include <QString>

namespace varnel {

// The few messages the operator sees. The application shows them in modal
// boxes; tests record them instead, so that no test waits on a box.
class MessageSink {
public:
    virtual ~MessageSink() = default;
    // A box with no owner window, `text`, `caption`, an OK button and no icon.
    virtual void ShowMessage(const QString& text, const QString& caption) = 0;
};

class MessageBoxSink : public MessageSink {
public:
    void ShowMessage(const QString& text, const QString& caption) override;
};

}  // namespace varnel
