/*
 * Tests the frame showing an entity's code, name, deprecation and integrity state, and the form it
 * opens to list integrity errors. The entities are built in memory, so no database is needed. The
 * frame works on a pointer to the caller's entity: edits stay in the widgets, where isChanged
 * reports them, until readIntoEntity writes them back. The error form reaches the checker through
 * the entity's observer and may ask for a repair only while that observer says it is alive.
 */
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/EntityObserver.h"
#include "gui/crs/EntityIDFrame.h"
#include "gui/crs/IntegrityCheckDetailsForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace EntityIDFrameTest {

// Stands in for the checker's observer link: counts repair requests and
// can be cut as when the checker is deleted.
class RepairLink : public Domain::EPSG::EntityObserver {
public:
    // Only the number of calls matters here, so the entity is ignored and nothing is repaired.
    void repairEntity(Domain::EPSG::Entity*) override { ++repairs; }
    bool isAlive() const override { return alive; }
    int repairs = 0;
    bool alive = true;
};

// Builds an ellipsoid that differs only in integrity state and deprecation. The frame keeps a
// pointer to it, so the caller's variable must outlive the frame.
Domain::EPSG::Ellipsoid makeEllipsoid(int state, bool deprecated)
{
    Domain::EPSG::Ellipsoid ellipsoid;
    ellipsoid.setCode(7022);
    ellipsoid.setName("International 1924");
    ellipsoid.metaData.deprecated = deprecated;
    ellipsoid.setIntegrityState(state);
    return ellipsoid;
}

TEST(EntityIDFrame, StatusImageAndReportButtonFollowIntegrityState)
{
    struct Row {
        int state;
        bool image;
        bool report;
    };
    // State 3 shows an image and the report button, state 1 an image only, and states 0 and 2
    // neither.
    for (const Row row : {Row{3, true, true}, Row{1, true, false}, Row{0, false, false}, Row{2, false, false}}) {
        SCOPED_TRACE(row.state);
        auto ellipsoid = makeEllipsoid(row.state, false);
        QWidget host;
        // The frame is a stack object with the host as parent. Being declared after the host it is
        // destroyed first and leaves the host's child list; in the other order the host would try
        // to delete it.
        Gui::TEntityIDFrame frame(&host, &host, &ellipsoid, false);
        host.resize(500, 70);
        // isVisible is true only inside a shown window, so the host has to be shown before the
        // checks.
        host.show();
        EXPECT_EQ(frame.IntegrityStatus->isVisible(), row.image);
        EXPECT_EQ(frame.ReportIntegrityErrors->isVisible(), row.report);
        EXPECT_EQ(frame.EPSGCode->text(), "7022");
        EXPECT_EQ(frame.Name->text(), "International 1924");
        if (row.image) {
            // The image list is not indexed by state: image 0 belongs to state 3 and image 1 to
            // state 1.
            const QImage expected = frame.StatusImageList[row.state == 3 ? 0 : 1].toImage();
            EXPECT_EQ(frame.IntegrityStatus->pixmap().toImage(), expected);
        }
    }
}

TEST(EntityIDFrame, ReadOnlyDeprecatedSwitchesBackAndLabelColourFollows)
{
    auto deprecated = makeEllipsoid(0, true);
    auto current = makeEllipsoid(0, false);
    QWidget host;
    Gui::TEntityIDFrame frame(&host, &host, &deprecated, false);
    EXPECT_EQ(frame.Deprecated->currentText(), "Yes");
    EXPECT_EQ(frame.DeprecatedLabel->palette().color(QPalette::WindowText), QColor(Qt::red));

    frame.showEntity(&current, false);
    EXPECT_EQ(frame.DeprecatedLabel->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(frame.Deprecated->currentIndex(), 0);
    // Index 1 is "Yes". On a read-only frame the choice is put back to 0 at once and does not
    // count as a change.
    frame.Deprecated->setCurrentIndex(1);
    EXPECT_EQ(frame.Deprecated->currentIndex(), 0);
    EXPECT_FALSE(frame.isChanged());

    // Editable: the choice stands and reaches the entity.
    frame.showEntity(&current, true);
    EXPECT_EQ(frame.deprecatedTag(), -2);
    frame.Deprecated->setCurrentIndex(1);
    EXPECT_EQ(frame.Deprecated->currentIndex(), 1);
    EXPECT_TRUE(frame.isChanged());
    frame.readIntoEntity();
    EXPECT_TRUE(current.metaData.deprecated);
    EXPECT_FALSE(frame.isChanged());

    // No entity changes nothing.
    frame.showEntity(nullptr, false);
    EXPECT_EQ(frame.entity(), &current);
    EXPECT_TRUE(frame.editable());
}

TEST(EntityIDFrame, NameEditsAreChangesUntilRead)
{
    auto ellipsoid = makeEllipsoid(1, false);
    QWidget host;
    Gui::TEntityIDFrame frame(&host, &host, &ellipsoid, true);
    EXPECT_FALSE(frame.isChanged());
    // The key is typed at the cursor, which stands at the end of the text, hence the trailing "x"
    // in the name read back.
    QTest::keyClick(frame.Name, Qt::Key_X);
    EXPECT_TRUE(frame.isChanged());
    frame.readIntoEntity();
    EXPECT_EQ(ellipsoid.getName(), "International 1924x");
    // After reading, the new name is the one later edits are compared with.
    EXPECT_FALSE(frame.isChanged());

    // Case counts.
    frame.Name->setText("INTERNATIONAL 1924x");
    EXPECT_TRUE(frame.isChanged());

    // Read-only: typing does nothing.
    frame.showEntity(&ellipsoid, false);
    EXPECT_TRUE(frame.Name->isReadOnly());
    EXPECT_TRUE(frame.LongName->isReadOnly());
}

TEST(EntityIDFrame, LongNameModeEditsTheMemo)
{
    auto ellipsoid = makeEllipsoid(0, false);
    QWidget host;
    Gui::TEntityIDFrame frame(&host, &host, &ellipsoid, true);
    host.resize(500, 110);
    host.show();
    EXPECT_FALSE(frame.LongName->isVisible());
    frame.useLongName();
    EXPECT_FALSE(frame.Name->isVisible());
    EXPECT_TRUE(frame.LongName->isVisible());
    // The memo takes the place of the one-line field, so the two share a top edge.
    EXPECT_EQ(frame.LongName->y(), frame.Name->y());
    EXPECT_EQ(frame.LongName->toPlainText(), "International 1924");
    // Switching copies the name into the memo, and that copy must not look like an edit.
    EXPECT_FALSE(frame.isChanged());
    frame.LongName->setPlainText("Ellipsoidal 2D CS. Axes: latitude, longitude.");
    EXPECT_TRUE(frame.isChanged());
    frame.readIntoEntity();
    EXPECT_EQ(ellipsoid.getName(), "Ellipsoidal 2D CS. Axes: latitude, longitude.");
    // The memo cuts the text to 254 characters, here dropping 46 of the 300.
    frame.LongName->setPlainText(QString(300, 'a'));
    EXPECT_EQ(frame.LongName->toPlainText().size(), 254);
}

TEST(EntityIDFrame, HideAndShiftMoveTheRightControls)
{
    auto ellipsoid = makeEllipsoid(3, false);
    QWidget host;
    Gui::TEntityIDFrame frame(&host, &host, &ellipsoid, true);
    host.resize(500, 70);
    host.show();
    const int codeX = frame.EPSGCode->x();
    const int nameX = frame.Name->x();
    const int nameWidth = frame.Name->width();
    const int labelX = frame.NameLabel->x();
    // The fields move right by 30 and the name fields also lose 30 of width, so their right edge
    // stays put: (x + 30) + (width - 30) = x + width. The name label does not move.
    frame.shiftFields(30);
    EXPECT_EQ(frame.EPSGCode->x(), codeX + 30);
    EXPECT_EQ(frame.Name->x(), nameX + 30);
    EXPECT_EQ(frame.Name->width(), nameWidth - 30);
    EXPECT_EQ(frame.LongName->width(), nameWidth - 30);
    EXPECT_EQ(frame.NameLabel->x(), labelX);

    frame.hideDeprecated();
    EXPECT_FALSE(frame.Deprecated->isVisible());
    EXPECT_FALSE(frame.DeprecatedLabel->isVisible());
    frame.hideName();
    EXPECT_FALSE(frame.Name->isVisible());
    EXPECT_FALSE(frame.NameLabel->isVisible());
    // Once the name is hidden, switching to the long name must not bring it back through the memo.
    frame.useLongName();
    EXPECT_FALSE(frame.LongName->isVisible());
}

TEST(IntegrityCheckDetailsForm, ListsErrorsAndReloadsOnlyThroughALiveChecker)
{
    Domain::EPSG::CoordRefSys crs;
    crs.setCode(4326);
    crs.setName("WGS 84");
    crs.setIntegrityState(3);
    crs.addIntegrityError("CRS 4326 WGS 84 has the following integrity errors:");
    crs.addIntegrityError("Ellipsoid 7030 WGS 84: SMA:");
    auto link = std::make_shared<RepairLink>();
    // The test keeps its own reference to the link, so it can count repairs and switch the link
    // off later.
    crs.setObserver(link);

    QWidget host;
    Gui::TEntityIDFrame frame(&host, &host, &crs, false);
    // Each click opens a form of its own; an open one is not reused.
    frame.ReportIntegrityErrors->click();
    frame.ReportIntegrityErrors->click();
    std::vector<Gui::TIntegrityCheckDetailsForm*> forms;
    // The forms are children of the frame, among its ordinary controls, so the cast picks them
    // out.
    for (QObject* child : frame.children())
        if (auto* details = dynamic_cast<Gui::TIntegrityCheckDetailsForm*>(child))
            forms.push_back(details);
    ASSERT_EQ(forms.size(), 2u);
    Gui::TIntegrityCheckDetailsForm* form = forms.front();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle().toStdString(), "Integrity errors for " + crs.typeName() + " 4326");
    EXPECT_EQ(form->DetailsMemo->toPlainText(),
              "CRS 4326 WGS 84 has the following integrity errors:\nEllipsoid 7030 WGS 84: SMA:");
    // Filling the memo must leave the cursor at the start with nothing selected, so a long list
    // opens at its first line.
    EXPECT_EQ(form->DetailsMemo->textCursor().position(), 0);
    EXPECT_FALSE(form->DetailsMemo->textCursor().hasSelection());
    EXPECT_EQ(form->ReloadButton->text(), "Reload From EPSG Reference Database");

    EXPECT_TRUE(form->ReloadButton->isEnabled());
    form->ReloadButton->click();
    EXPECT_EQ(link->repairs, 1);

    // The checker is gone: nothing is called and the button goes grey.
    link->alive = false;
    // The handler is called directly while the button is still enabled. It must ask the observer
    // at that moment and not rely on the state found when the form was opened.
    form->ReloadButtonClick();
    EXPECT_EQ(link->repairs, 1);
    EXPECT_FALSE(form->ReloadButton->isEnabled());

    form->CloseButton->click();
    EXPECT_FALSE(form->isVisible());
    // Closing only hides the form; it remains a child of the frame, which deletes it in the end.
    EXPECT_EQ(form->parent(), &frame);
}

TEST(IntegrityCheckDetailsForm, WithoutObserverReloadIsDisabled)
{
    auto ellipsoid = makeEllipsoid(3, false);
    Gui::TIntegrityCheckDetailsForm form(nullptr, &ellipsoid);
    EXPECT_FALSE(form.ReloadButton->isEnabled());
    // A disabled button ignores click(), so the handler is called directly to show that it copes
    // without an observer, and below without an entity.
    form.ReloadButtonClick();
    Gui::TIntegrityCheckDetailsForm empty(nullptr, nullptr);
    empty.ReloadButtonClick();
    EXPECT_TRUE(empty.DetailsMemo->toPlainText().isEmpty());
}

}  // namespace EntityIDFrameTest
