#pragma once

#include <QGroupBox>
#include <QPixmap>

namespace varnel {

// A thin grey rounded frame with its caption set into the top edge; the
// caption gap shows the parent's pixels as they were when first painted.
class GroupBox : public QGroupBox {
    Q_OBJECT

public:
    explicit GroupBox(const QString& title, QWidget* parent = nullptr);

    bool HasSnapshot() const { return !backgroundSnapshot_.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap backgroundSnapshot_;
};

}  // namespace varnel
