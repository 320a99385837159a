#pragma once

// A choice box whose shown text, when longer than the box, ends in an
// ellipsis instead of being cut off mid-word. The list shows every item
// whole. UI thread only.

#include <QComboBox>

namespace Gui {

class ElidingComboBox : public QComboBox {
public:
    explicit ElidingComboBox(QWidget* parent = nullptr);

    // The text the box shows for its current item at its current width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace Gui
