#pragma once

#include <QScrollArea>

namespace Gui {

// Holds a dialog's groups without a frame. It asks for their whole size, so
// the dialog opens as large as they are where the screen has room; on a
// lower screen they scroll (never sideways) and what lies below the area,
// the dialog's buttons, stays in view.
class FittingScrollArea : public QScrollArea {
public:
    // Takes content as its widget, resized to the area's width.
    FittingScrollArea(QWidget* parent, QWidget* content);

    QSize sizeHint() const override;
    // As wide as the content beside a vertical scroll bar; a few rows high.
    QSize minimumSizeHint() const override;

protected:
    // A change of the content's layout changes what the area asks for.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int scrollBarWidth() const;
};

}  // namespace Gui
