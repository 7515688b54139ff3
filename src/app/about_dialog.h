#pragma once

#include <QDialog>

namespace varnel {

// The About box: the icon, the program's name and version, and OK.
class AboutDialog : public QDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace varnel
