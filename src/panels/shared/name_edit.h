#pragma once

#include <QLineEdit>

namespace varnel {

// A name field that refuses typing and pasting beyond `limit` characters,
// and '#' and control characters at all, but, unlike a plain length limit,
// keeps a longer name that the program put there.
class NameEdit : public QLineEdit {
    Q_OBJECT

public:
    NameEdit(int limit, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // How many characters may still be typed over the selection.
    int Room() const;

    int limit_;
};

}  // namespace varnel
