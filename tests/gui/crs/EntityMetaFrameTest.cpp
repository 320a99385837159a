/*
 * Exercises the metadata frame of an EPSG entity through its public widgets: filling from a datum,
 * reading back, clearing and laying out. The tests share one datum builder and otherwise build
 * their own host and frame, so no state passes between them. Data goes from the datum into the
 * widgets at construction, and comes back through readInto for a separate record or readIntoEntity
 * for the datum itself; isChanged compares the two sides. The layout tests show the host first,
 * because visibility and geometry depend on it.
 */
#include "epsg/model/Datum.h"
#include "epsg/model/EntityMetaData.h"
#include "foundation/DateTimeUtils.h"
#include "gui/crs/EntityMetaFrame.h"

#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace EntityMetaFrameTest {

// A datum as the reference database holds it, revised in the afternoon.
Domain::EPSG::Datum makeRevisedDatum()
{
    Domain::EPSG::Datum datum;
    datum.setCode(6230);
    datum.setName("European Datum 1950");
    datum.metaData.remarks = "Fundamental point: Potsdam.";
    datum.metaData.information_source = "EPSG";
    datum.metaData.data_source = "EPSG 10.076";
    // Date and time are added into one value, so a read-back rebuilt from the date picker alone
    // would give 14 March without 15:30 and differ from this one.
    datum.metaData.revision_date = Utils::encodeDate(2020, 3, 14) + Utils::encodeTime(15, 30, 0);
    datum.metaData.change_id = "2020.014";
    return datum;
}

TEST(EntityMetaFrame, ShowsTheEntityAndReadsItBackUnchanged)
{
    auto datum = makeRevisedDatum();
    // The host is declared before the frame, here and in the other tests, so the frame on the
    // stack is destroyed first. A Qt parent deletes the children it still has, which must not
    // happen to a stack object.
    QWidget host;
    Gui::TEntityMetaFrame frame(&host, &host, &datum, false);
    EXPECT_EQ(frame.MetaDataDropDown->text(), "Record Metadata");
    EXPECT_EQ(frame.Remarks->toPlainText(), "Fundamental point: Potsdam.");
    EXPECT_EQ(frame.InformationSource->toPlainText(), "EPSG");
    EXPECT_EQ(frame.DataSource->text(), "EPSG 10.076");
    EXPECT_EQ(frame.RevisionDate->date(), QDate(2020, 3, 14));
    EXPECT_EQ(frame.ChangeId->text(), "2020.014");
    EXPECT_TRUE(frame.Remarks->isReadOnly());
    EXPECT_TRUE(frame.DataSource->isReadOnly());
    EXPECT_FALSE(frame.RevisionDate->isEnabled());

    // The time of day survives the date-only picker.
    EXPECT_FALSE(frame.isChanged());
    Domain::EPSG::EntityMetaData read;
    // These two values are set beforehand because the frame has no widget for them: readInto must
    // leave them as they are while it overwrites the rest.
    read.deprecated = true;
    read.integrityState = 3;
    frame.readInto(read);
    EXPECT_EQ(read.revision_date, datum.metaData.revision_date);
    EXPECT_EQ(read.remarks, datum.metaData.remarks);
    EXPECT_EQ(read.change_id, "2020.014");
    EXPECT_TRUE(read.deprecated);
    EXPECT_EQ(read.integrityState, 3);
}

TEST(EntityMetaFrame, EachFieldEditCountsAsAChange)
{
    struct Row {
        const char* field;
        void (*edit)(Gui::TEntityMetaFrame&);
    };
    // The edits are as small as possible: the remarks lose just their final full stop and the
    // information source changes just its case, so the comparison has to be exact. The lambdas
    // capture nothing and therefore convert to the plain function pointer in Row.
    const Row rows[] = {
        {"remarks", [](Gui::TEntityMetaFrame& f) { f.Remarks->setPlainText("Fundamental point: Potsdam"); }},
        {"information source", [](Gui::TEntityMetaFrame& f) { f.InformationSource->setPlainText("epsg"); }},
        {"data source", [](Gui::TEntityMetaFrame& f) { f.DataSource->setText("EPSG 10.077"); }},
        {"change id", [](Gui::TEntityMetaFrame& f) { f.ChangeId->setText("2020.015"); }},
        {"revision date", [](Gui::TEntityMetaFrame& f) { f.RevisionDate->setDate(QDate(2020, 3, 15)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        // A fresh datum for each row, since readIntoEntity stores the edit in it and the next row
        // must start from the original values.
        auto datum = makeRevisedDatum();
        QWidget host;
        Gui::TEntityMetaFrame frame(&host, &host, &datum, true);
        EXPECT_FALSE(frame.Remarks->isReadOnly());
        EXPECT_TRUE(frame.RevisionDate->isEnabled());
        row.edit(frame);
        EXPECT_TRUE(frame.isChanged());
        // Once the edit is stored, entity and widgets agree again, so isChanged goes back to false
        // without the frame being rebuilt.
        frame.readIntoEntity();
        EXPECT_FALSE(frame.isChanged());
    }
}

TEST(EntityMetaFrame, ClearShowsTheDefaultsEditable)
{
    auto datum = makeRevisedDatum();
    QWidget host;
    // Opened read-only on purpose: the editable state checked below can then come from clear()
    // alone.
    Gui::TEntityMetaFrame frame(&host, &host, &datum, false);
    frame.clear();
    EXPECT_EQ(frame.entity(), nullptr);
    EXPECT_EQ(frame.DataSource->text(), "USER");
    EXPECT_EQ(frame.RevisionDate->date(), QDate::currentDate());
    EXPECT_TRUE(frame.Remarks->toPlainText().isEmpty());
    EXPECT_TRUE(frame.InformationSource->toPlainText().isEmpty());
    EXPECT_TRUE(frame.ChangeId->text().isEmpty());
    EXPECT_FALSE(frame.Remarks->isReadOnly());
    EXPECT_FALSE(frame.ChangeId->isReadOnly());
    EXPECT_TRUE(frame.RevisionDate->isEnabled());
    // With no entity left to compare with, the defaults themselves count as the unchanged state,
    // although "USER" and today's date are filled in.
    EXPECT_FALSE(frame.isChanged());
}

TEST(EntityMetaFrame, DropDownOpensInPlaceAndFollowsTheShift)
{
    auto datum = makeRevisedDatum();
    QWidget host;
    Gui::TEntityMetaFrame frame(&host, &host, &datum, true);
    host.resize(520, 240);
    // isVisible() is true only if all ancestors are shown too. Without this call the panel would
    // report false even after the click.
    host.show();
    EXPECT_FALSE(frame.EntityMetaPanel->isVisible());
    QTest::mouseClick(frame.MetaDataDropDown, Qt::LeftButton);
    EXPECT_TRUE(frame.EntityMetaPanel->isVisible());
    EXPECT_GE(frame.EntityMetaPanel->width(), frame.MetaDataDropDown->width());
    // QRect::bottom() is y + height - 1, so for a button at y 0 with height 20 it is 19, and a
    // panel starting right below at 20 passes.
    EXPECT_GE(frame.EntityMetaPanel->y(), frame.MetaDataDropDown->geometry().bottom());

    frame.shiftDropDown(20);
    // The left edge moves in by 20 and the width shrinks by the same 20, so the right edge stays
    // where it was.
    EXPECT_EQ(frame.MetaDataDropDown->x(), frame.Remarks->x() + 20);
    EXPECT_EQ(frame.MetaDataDropDown->width(), frame.Remarks->width() - 20);

    // Done while the panel is still open; in a closed panel the two widgets would be invisible
    // anyway and the checks would prove nothing.
    frame.hideChangeId();
    EXPECT_FALSE(frame.ChangeId->isVisible());
    EXPECT_FALSE(frame.ChangeIdLabel->isVisible());
    QTest::mouseClick(frame.MetaDataDropDown, Qt::LeftButton);
    EXPECT_FALSE(frame.EntityMetaPanel->isVisible());

    // Limits of the stored columns.
    frame.Remarks->setPlainText(QString(300, 'r'));
    // QPlainTextEdit has no maximum length property, unlike QLineEdit, so the cut from 300 to 254
    // characters has to be made in code, for text set by the program too.
    EXPECT_EQ(frame.Remarks->toPlainText().size(), 254);
    EXPECT_EQ(frame.DataSource->maxLength(), 40);
    EXPECT_EQ(frame.ChangeId->maxLength(), 50);
}

// The open panel's labels stand in one column, "Information" and "Source:"
// on one line; the fields start in one column clear of every label, and in
// the form's field column once lined up with a field further in.
TEST(EntityMetaFrame, LabelsOnOneLineAndFieldsInOneColumn)
{
    auto datum = makeRevisedDatum();
    QWidget host;
    Gui::TEntityMetaFrame frame(&host, &host, &datum, true);
    host.resize(560, 260);
    host.show();
    QTest::mouseClick(frame.MetaDataDropDown, Qt::LeftButton);
    ASSERT_TRUE(frame.EntityMetaPanel->isVisible());
    // Measures to the end of the text's preferred width rather than the widget's edge, as a label
    // may be wider or narrower than its text.
    const auto textEnd = [](const QLabel* label) { return label->x() + label->sizeHint().width(); };
    const std::vector<std::pair<QLabel*, QWidget*>> rows{{frame.RemarksLabel, frame.Remarks},
                                                         {frame.InformationSourceLabel2, frame.InformationSource},
                                                         {frame.DataSourceLabel, frame.DataSource},
                                                         {frame.RevisionDateLabel, frame.RevisionDate},
                                                         {frame.ChangeIdLabel, frame.ChangeId}};
    const QLabel* information = frame.InformationSourceLabel;
    const QLabel* source = frame.InformationSourceLabel2;
    EXPECT_EQ(source->y(), information->y());
    EXPECT_GT(source->x(), textEnd(information));
    EXPECT_EQ(information->x(), frame.RemarksLabel->x());
    for (const auto& [label, field] : rows) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(field->x(), frame.Remarks->x());
        EXPECT_GT(field->x(), textEnd(label));
        EXPECT_LE(label->sizeHint().height(), label->height()) << "the label wraps or is cut";
    }

    QWidget field(&host);
    // Placed 40 pixels further in than the present column, so the equalities below fail unless
    // lineUpWith really moves the fields.
    field.setGeometry(frame.Remarks->x() + 40, 0, 200, 20);
    field.show();
    frame.lineUpWith(&field);
    EXPECT_EQ(frame.Remarks->x(), field.x());
    EXPECT_EQ(frame.ChangeId->x(), field.x());
}

}  // namespace EntityMetaFrameTest
