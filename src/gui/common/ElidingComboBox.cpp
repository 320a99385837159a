/*
 * Draws a combo box whose label is shortened with an ellipsis to fit the edit field. shownText
 * computes the shortened label from the style's geometry, and paintEvent puts it into the style
 * option just before the label is drawn, so the item itself keeps its full text.
 */
#include "gui/common/ElidingComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace Gui {

ElidingComboBox::ElidingComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

QString ElidingComboBox::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (isEditable())
        return option.currentText;
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // An icon takes its width plus a gap of 4 from the left of the field, so a 16 pixel icon
    // leaves 20 pixels less.
    if (!option.currentIcon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + 4);
    // The style draws the label inside the field with a small inset.
    return fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width() - 4);
}

void ElidingComboBox::paintEvent(QPaintEvent* event)
{
    // An editable box shows its text in a line edit, so the normal painting applies.
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

}  // namespace Gui
