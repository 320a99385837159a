// The detail forms at their designed size: labels on their fields' lines,
// one label column for the identity frame and the form, the form's first
// row right under the identity frame, long choices
// ending in an ellipsis, no scroll bar on a box whose text fits.

#include "CrsTestSupport.h"
#include "gui/common/ElidingComboBox.h"
#include "gui/crs/DBForm.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/EntityIDFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using Domain::EPSG::EntityType;

// mapTo needs w to be the form itself or one of its descendants. The result is in the form's own
// coordinates, so widgets nested in different frames can be compared with each other.
int topIn(const QWidget* w, const QWidget* form)
{
    return w->mapTo(form, QPoint(0, 0)).y();
}

int leftIn(const QWidget* w, const QWidget* form)
{
    return w->mapTo(form, QPoint(0, 0)).x();
}

// The height at which a widget draws its first line of text, in the form.
int firstLineMiddle(const QWidget* w, const QWidget* form)
{
    // The height comes from the widget's own font, so a label and a field in different fonts are
    // still compared by the middle of their first lines.
    const int lineHeight = w->fontMetrics().height();
    if (const auto* label = qobject_cast<const QLabel*>(w)) {
        const QRect inner = label->contentsRect();
        // A top-aligned label draws its first line at the top of its contents: with the contents
        // at 2 and a line of 16, the middle lies at 10. Any other label is taken as one vertically
        // centred line.
        if (label->alignment() & Qt::AlignTop)
            return topIn(w, form) + inner.top() + lineHeight / 2;
        return topIn(w, form) + inner.center().y();
    }
    // A scrolling box starts its text at the viewport, inside the frame, and the document's margin
    // pushes it down further. A scroll area that is no text box keeps margin 0.
    if (const auto* box = qobject_cast<const QAbstractScrollArea*>(w)) {
        int margin = 0;
        if (const auto* text = qobject_cast<const QTextEdit*>(box))
            margin = int(text->document()->documentMargin());
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box))
            margin = int(plain->document()->documentMargin());
        return topIn(box->viewport(), form) + margin + lineHeight / 2;
    }
    // What is left, such as line edits and combo boxes, centres its single line, so half the
    // height is enough.
    return topIn(w, form) + w->height() / 2;
}

struct Case {
    EntityType type;
    int code;
    const char* name;
};

// The codes are records that must exist in the reference database. A type may come more than once
// because its form shows other rows for another kind of record; a projected CRS, for one, has a
// projection panel where a geographic one has a datum panel.
const Case cases[] = {
    {EntityType::CRS, 23031, "projected CRS"},        {EntityType::CRS, 4230, "geographic CRS"},
    {EntityType::CoordOp, 1133, "transformation"},    {EntityType::CoordOp, 8047, "concatenated"},
    {EntityType::CoordOp, 16031, "conversion"},       {EntityType::CoordOpMethod, 9603, "method"},
    {EntityType::CoordOpParm, 8605, "parameter"},     {EntityType::CoordSys, 6422, "coordinate system"},
    {EntityType::CoordAxis, 106, "axis"},             {EntityType::CoordAxisName, 9901, "axis name"},
    {EntityType::Datum, 6230, "datum"},               {EntityType::Datum, 1165, "dynamic datum"},
    {EntityType::Ellipsoid, 7022, "ellipsoid"},       {EntityType::PM, 8904, "prime meridian"},
    {EntityType::UOM, 9002, "unit"},                  {EntityType::Extent, 1634, "extent"},
};

TEST(DetailFormLayout, LabelsSitOnTheirFieldsLinesInOneColumnWithTheIdentityFrame)
{
    // The macro declares data in this scope and leaves the test when there is no reference
    // database, which is why it is a macro and not a function.
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Gui::DBForm> form(Gui::createDetailForm(c.type, nullptr, c.code, 100, 100, reference.get()));
        ASSERT_NE(form, nullptr);
        // Layouts settle only once the form is shown and its events have run; positions read
        // earlier would not be the final ones.
        form->show();
        QApplication::processEvents();
        Gui::TEntityIDFrame* id = form->idFrame();
        ASSERT_NE(id, nullptr);
        // Marks the first row with a visible label and field in whichever grid comes first. The
        // comparisons with the identity frame run for that row alone.
        bool first = true;
        for (QGridLayout* grid : form->findChildren<QGridLayout*>()) {
            // Grids in hidden panels are skipped, since their widgets need not have been laid out.
            if (grid->parentWidget() == nullptr || !grid->parentWidget()->isVisibleTo(form.get()))
                continue;
            for (int row = 0; row < grid->rowCount(); ++row) {
                QLayoutItem* labelItem = grid->itemAtPosition(row, 0);
                QLayoutItem* fieldItem = grid->itemAtPosition(row, 1);
                auto* label = labelItem ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
                if (label == nullptr || fieldItem == nullptr || !label->isVisibleTo(form.get()))
                    continue;
                QWidget* field = fieldItem->widget();
                // A cell may hold a nested layout, such as a field with a button beside it; its
                // first item then stands for the field.
                if (field == nullptr && fieldItem->layout() && fieldItem->layout()->count() > 0)
                    field = fieldItem->layout()->itemAt(0)->widget();
                if (field == nullptr || !field->isVisibleTo(form.get()))
                    continue;
                const std::string text = label->text().toStdString();
                EXPECT_NEAR(firstLineMiddle(label, form.get()), firstLineMiddle(field, form.get()), 2) << text;
                if (first) {
                    // The identity frame's rows line up with the form's first row.
                    EXPECT_EQ(leftIn(id->CodeLabel, form.get()), leftIn(label, form.get())) << text;
                    EXPECT_EQ(leftIn(id->EPSGCode, form.get()), leftIn(field, form.get())) << text;
                    // The name lives in one of two widgets, depending on the frame's mode, and
                    // only the one in use may be measured.
                    QWidget* name = id->longNameMode() ? static_cast<QWidget*>(id->LongName) : id->Name;
                    if (name->isVisibleTo(form.get())) {
                        EXPECT_EQ(leftIn(name, form.get()), leftIn(field, form.get())) << text;
                    }
                    // Its fields end where the form's widest row ends.
                    int right = 0;
                    // This c is a column and hides the Case of the outer loop. QRect::right() is
                    // left + width - 1, so 1 is added to get the edge just past the cell: left 100
                    // and width 50 give 149, then 150, which compares with left + width below.
                    for (int c = 1; c < grid->columnCount(); ++c)
                        if (QLayoutItem* item = grid->itemAtPosition(row, c))
                            right = std::max(right, item->geometry().right() + 1);
                    // Item geometry is relative to the widget that owns the grid, so that widget's
                    // offset in the form is added.
                    right += leftIn(grid->parentWidget(), form.get());
                    if (name->isVisibleTo(form.get())) {
                        EXPECT_EQ(leftIn(name, form.get()) + name->width(), right) << text;
                    }
                    if (id->Deprecated->isVisibleTo(form.get())) {
                        EXPECT_EQ(leftIn(id->Deprecated, form.get()) + id->Deprecated->width(), right) << text;
                    }
                    // And follow it without a blank band between.
                    const QWidget* last = name->isVisibleTo(form.get()) ? name : id->EPSGCode;
                    // The gap runs from the bottom of the lowest visible identity field to the top
                    // of the first form field, and may be at most 12 pixels.
                    EXPECT_LE(topIn(field, form.get()) - (topIn(last, form.get()) + last->height()), 12) << text;
                    first = false;
                }
            }
        }
        if (first) {
            // No form row: the identity frame's labels line up with the form's
            // own label ("Description:").
            for (QLabel* label : form->findChildren<QLabel*>())
                if (label->text() == QStringLiteral("Description:") && label->isVisibleTo(form.get())) {
                    EXPECT_EQ(leftIn(id->CodeLabel, form.get()), leftIn(label, form.get()));
                }
        }
        // A box whose text fits needs no scroll bar.
        for (auto* box : form->findChildren<QPlainTextEdit*>()) {
            if (!box->isVisibleTo(form.get()))
                continue;
            const int lines = box->document()->lineCount();
            // The 8 pixels of slack leave out boxes whose text only just fits: three lines of 15
            // take 45, so a viewport of 54 is checked and one of 53 is not.
            if (lines * box->fontMetrics().lineSpacing() < box->viewport()->height() - 8) {
                EXPECT_FALSE(box->verticalScrollBar()->isVisible()) << box->objectName().toStdString();
            }
        }
        // A choice longer than its box ends in an ellipsis within the box.
        for (auto* box : form->findChildren<QComboBox*>()) {
            // Plain combo boxes have no shownText() and are passed over.
            auto* combo = dynamic_cast<Gui::ElidingComboBox*>(box);
            if (combo == nullptr)
                continue;
            if (!combo->isVisibleTo(form.get()) || combo->isEditable())
                continue;
            const QString shown = combo->shownText();
            // The drawn text must leave more than 20 pixels of the box free: in a box of 150 it
            // may be at most 129 wide.
            EXPECT_LT(combo->fontMetrics().horizontalAdvance(shown), combo->width() - 20)
                << combo->objectName().toStdString();
            // A text that fits is shown unchanged and needs no ellipsis; only a shortened one must
            // end in U+2026.
            if (shown != combo->currentText()) {
                EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            }
        }
    }
}

}  // namespace
