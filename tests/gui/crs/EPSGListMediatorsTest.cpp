/*
 * Exercises the mediators that fill combos and lists with entity rows, and the helpers for column
 * layout, shared images and database choice. Rows come from the row helper or the reference
 * database, pass through setItems or fillFiltered, and are then checked both through the mediator
 * and on the Qt widget it drives. Widgets are declared before their mediators, so each mediator is
 * destroyed while its widget still exists. Tests that measure laid-out columns or row heights show
 * the widget and process events first.
 */
#include "gui/crs/EPSGListMediators.h"

#include "CrsTestSupport.h"
#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/Filter.h"
#include "epsg/model/CoordRefSys.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Domain::EPSG::EntitySummary;
using Gui::ListColumnRole;

// Builds a summary from the fields these tests look at. The defaults describe a projected, current
// entry with integrity state 0, so a test spells out just what matters to it.
EntitySummary row(int code, const char* name, const char* kind = "projected",
                  bool deprecated = false, int integrity = 0)
{
    EntitySummary s;
    s.code = code;
    s.name = name;
    s.kindText = kind;
    s.deprecated = deprecated;
    s.integrityState = integrity;
    return s;
}

// The name column gets what the other columns leave, less 20 pixels. At width 300 in layout 1 that
// is 300 - 40 - 40 - 20 - 20 = 180, at width 1000 it is 1000 - 100 - 100 - 50 - 20 = 730. The
// minimum widths apply to the other columns before the rest is worked out.
TEST(ListLayoutTest, ColumnWidthsFollowTheControlWidth)
{
    struct Case {
        int layout, width;
        std::vector<ListColumnRole> roles;
        std::vector<int> widths;
    } cases[] = {
        // 10 % of 300 is 30, below the minimum of 40; 5 % is 15, below 20.
        {1, 300, {ListColumnRole::Code, ListColumnRole::Name, ListColumnRole::Kind,
                  ListColumnRole::Deprecated}, {40, 180, 40, 20}},
        {1, 1000, {ListColumnRole::Code, ListColumnRole::Name, ListColumnRole::Kind,
                   ListColumnRole::Deprecated}, {100, 730, 100, 50}},
        {0, 300, {ListColumnRole::Code, ListColumnRole::Name, ListColumnRole::Deprecated},
         {40, 220, 20}},
        {2, 300, {ListColumnRole::Integrity, ListColumnRole::Code, ListColumnRole::Name,
                  ListColumnRole::Kind}, {20, 40, 180, 40}},
        {3, 300, {ListColumnRole::Number, ListColumnRole::Code, ListColumnRole::Name,
                  ListColumnRole::Deprecated}, {20, 40, 200, 20}},
        // An unknown layout has a name column of width 0.
        {9, 300, {ListColumnRole::Code, ListColumnRole::Name, ListColumnRole::Deprecated},
         {40, 0, 20}},
    };
    for (const Case& c : cases) {
        const auto columns = Gui::layoutColumns(c.layout, c.width);
        // Stops the test on a wrong column count, since the loop indexes roles and widths by the
        // same i.
        ASSERT_EQ(columns.size(), c.roles.size()) << c.layout;
        for (size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].role, c.roles[i]) << c.layout << " column " << i;
            EXPECT_EQ(columns[i].width, c.widths[i]) << c.layout << " column " << i;
        }
    }
}

// A remembered row that still exists is kept. -1 means no selection and stays so, and an empty
// list always gives -1. Other positions outside the list fall back on the first row: row 2 of 2
// rows becomes 0, and so does -3 of 4.
TEST(ListLayoutTest, RefillSelectionKeepsThePosition)
{
    struct Case {
        int remembered, rows, expected;
    } cases[] = {
        {2, 5, 2}, {2, 2, 0}, {-1, 5, -1}, {-1, 0, -1}, {4, 0, -1}, {-3, 4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Gui::refillSelection(c.remembered, c.rows), c.expected)
            << c.remembered << " of " << c.rows;
}

// Follows one list through several refills; each step starts from the selection the previous one
// left, so the order of the statements matters.
TEST(ColumnComboMediatorTest, RowsSelectionAndComparison)
{
    QComboBox combo;
    combo.resize(300, 24);
    Gui::CRS_ColumnComboMediator list(&combo);
    EXPECT_EQ(list.model()->columnCount(), 4);
    list.setItems({row(4326, "WGS 84", "geographic 2D"), row(23031, "ED50 / UTM zone 31N"),
                   row(23032, "ED50 / UTM zone 32N"), row(2000, "Old", "projected", true)});
    EXPECT_EQ(list.itemCount(), 4);
    EXPECT_EQ(list.itemIndex(), -1) << "a refill keeps no selection as none";
    list.setItemIndex(0);
    // The kind column shows a short form of the kind text, here "2D" for "geographic 2D".
    EXPECT_EQ(list.model()->item(0, 2)->text(), "2D");
    EXPECT_FALSE(list.model()->item(3, 3)->icon().isNull()) << "deprecated cross";
    // The others a blank image of the same size, nothing shown.
    const QImage blank = list.model()->item(1, 3)->icon().pixmap(16, 16).toImage();
    // Bytes that are all 0 mean fully transparent pixels. The image is held in a variable because
    // constBits points into its memory.
    EXPECT_TRUE(std::all_of(blank.constBits(), blank.constBits() + blank.sizeInBytes(), [](uchar b) { return b == 0; }))
        << "no cross";
    EXPECT_EQ(combo.currentText(), "WGS 84") << "the closed combo shows the name";

    // Code 23032 moves from row 2 to row 3 in the next refill, which tells apart keeping the code
    // and keeping the row.
    list.setItemIndex(2);  // 23032
    list.setItems({row(2000, "Old"), row(4326, "WGS 84"), row(23031, "ED50 / UTM zone 31N"),
                   row(23032, "ED50 / UTM zone 32N")});
    EXPECT_EQ(list.selectedCode(), 23032) << "a refill keeps the chosen code, not its row";
    EXPECT_EQ(list.itemIndex(), 3);
    // Row 2 is now 23031. The next list lacks that code but has a row 2, so the selection lands on
    // code 3.
    list.setItemIndex(2);
    list.setItems({row(1, "a"), row(2, "b"), row(3, "c"), row(4, "d")});
    EXPECT_EQ(list.selectedCode(), 3) << "a code that left the list falls back on the row";
    // Neither code 3 nor row 2 exists in a list of two, so refillSelection's last resort applies
    // and the first row is chosen.
    list.setItems({row(1, "a"), row(2, "b")});
    EXPECT_EQ(list.itemIndex(), 0);

    list.selectByCode(2);
    list.selectByCode(999);
    EXPECT_EQ(list.selectedCode(), 2) << "a missing code keeps the selection";
    EXPECT_EQ(list.selectedName(), "b");
    EXPECT_FALSE(list.differsFrom(2, "B")) << "names compare without case";
    EXPECT_TRUE(list.differsFrom(2, "c"));
    EXPECT_TRUE(list.differsFromCode(1));
    // Code 0 clears the selection, unlike an unknown code such as 999, which leaves it alone.
    list.selectByCode(0);
    EXPECT_EQ(list.itemIndex(), -1);
    EXPECT_EQ(list.selectedCode(), 0);
    // With no selection both comparisons report no difference whatever they are given, so an unset
    // combo does not count as changed.
    EXPECT_FALSE(list.differsFrom(5, "x")) << "nothing selected differs from nothing";
    EXPECT_FALSE(list.differsFromCode(5));
    list.setItems({});
    EXPECT_EQ(list.itemIndex(), -1);
    // Row 0 does not exist in an empty list; reading it gives code 0 and an empty name.
    EXPECT_EQ(list.codeAt(0), 0);
    EXPECT_EQ(list.nameAt(0), "");
}

// A refill hands the combo a whole list: the drop-down keeps its columns and
// lookup, and the rows stay read-only with the blue code and the cross.
TEST(ColumnComboMediatorTest, RefillKeepsTheDropDownSetUp)
{
    QComboBox combo;
    combo.resize(1000, 24);
    Gui::CRS_ColumnComboMediator list(&combo);
    auto* view = qobject_cast<QTreeView*>(combo.view());
    ASSERT_NE(view, nullptr);
    // The first pass fills an empty list, the second refills it while row 1 is selected. The same
    // checks must hold after both.
    for (int fill = 0; fill < 2; ++fill) {
        SCOPED_TRACE(fill);
        list.setItems({row(4326, "WGS 84", "geographic 2D"), row(2000, "Old", "projected", true)});
        ASSERT_EQ(list.itemCount(), 2);
        // Combo and drop-down must both use the mediator's own model. If either were left on
        // another one, the widths, the lookup column and the rows would no longer belong together.
        EXPECT_EQ(combo.model(), list.model());
        EXPECT_EQ(view->model(), list.model());
        EXPECT_EQ(list.model()->columnCount(), 4);
        const std::vector<int> widths{100, 730, 100, 50};
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(view->columnWidth(c), widths[static_cast<size_t>(c)]) << "column " << c;
        // The model column decides which text the closed combo shows; without it the code would
        // appear in place of the name.
        EXPECT_EQ(combo.modelColumn(), list.columnOf(ListColumnRole::Name));
        for (int c = 0; c < 4; ++c) {
            const Qt::ItemFlags flags = list.model()->item(1, c)->flags();
            EXPECT_FALSE(flags & Qt::ItemIsEditable) << "column " << c;
            EXPECT_TRUE(flags & Qt::ItemIsSelectable) << "column " << c;
            EXPECT_TRUE(flags & Qt::ItemIsEnabled) << "column " << c;
        }
        EXPECT_EQ(list.model()->item(0, 0)->foreground().color(), QColor(Qt::blue));
        EXPECT_FALSE(list.model()->item(1, 3)->icon().isNull());
        list.setItemIndex(1);
        EXPECT_EQ(combo.currentText(), "Old");
    }
    EXPECT_EQ(list.selectedCode(), 2000);
    // A row added to a filled list joins it.
    list.addItem(row(4230, "ED50", "geographic 2D"));
    EXPECT_EQ(list.codeAt(2), 4230);
    // A row that is added singly has to be made read-only just like the rows of a whole list.
    EXPECT_FALSE(list.model()->item(2, 1)->flags() & Qt::ItemIsEditable);
}

// A CRS combo 160 pixels wide in a shown window of its own, filled.
struct ShownCombo {
    // Owns the combo as its parent. Declared before the mediator and so destroyed after it, which
    // keeps the combo alive until the mediator is gone.
    QWidget window;
    QComboBox* combo = new QComboBox(&window);
    std::unique_ptr<Gui::CRS_ColumnComboMediator> list;
    // Null if the combo's view is no tree view; tests assert on it before use.
    QTreeView* view = nullptr;

    // The combo gets its width before the mediator is made and filled, so the first column widths
    // are worked out for 160 pixels. The view is fetched last because a plain combo has no tree
    // view until the mediator has set one up.
    explicit ShownCombo(std::vector<EntitySummary> rows)
    {
        window.resize(800, 300);
        combo->setGeometry(10, 10, 160, 24);
        list = std::make_unique<Gui::CRS_ColumnComboMediator>(combo);
        list->setItems(std::move(rows));
        window.show();
        view = qobject_cast<QTreeView*>(combo->view());
    }
};

// Opening the pop-up keeps the code column at the width the combo's width
// gave it, long codes as well.
TEST(ColumnComboMediatorTest, ThePopupKeepsTheColumnWidths)
{
    ShownCombo shown({row(1032, "Position Vector transformation (geocentric domain)", ""),
                      row(69036405, "ED50 to WGS 84 (North Sea)", "geographic 2D")});
    QComboBox* combo = shown.combo;
    auto& list = *shown.list;
    QTreeView* view = shown.view;
    ASSERT_NE(view, nullptr);
    const int code = list.columnOf(Gui::ListColumnRole::Code);
    // Taken before the pop-up opens, as the reference for the comparison after it.
    const int before = view->columnWidth(code);
    combo->showPopup();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->columnWidth(code), before);
    // The column is narrower than the long code, so the check above cannot pass merely because the
    // text happened to fit.
    EXPECT_LT(view->columnWidth(code), QFontMetrics(view->font()).horizontalAdvance(QStringLiteral("69036405")));
    combo->hidePopup();
}

// A combo widened while its window keeps its size (a row laid out anew, the
// combo shown for editing) gives the new width to its name column, and a
// five-digit EPSG code has room in the code column at any width.
TEST(ColumnComboMediatorTest, TheNameColumnFollowsTheCombosOwnWidth)
{
    ShownCombo shown({row(23031, "ED50 / UTM zone 31N"), row(1311, "ED50 to WGS 84 (18)", "")});
    QComboBox* combo = shown.combo;
    auto& list = *shown.list;
    QTreeView* view = shown.view;
    ASSERT_NE(view, nullptr);
    const int code = list.columnOf(ListColumnRole::Code);
    const int name = list.columnOf(ListColumnRole::Name);
    // Measured with the view's own font, so the check does not depend on the platform's default
    // font.
    const int digits = QFontMetrics(view->font()).horizontalAdvance(QStringLiteral("23031"));
    EXPECT_GT(view->columnWidth(code), digits);
    const int narrow = view->columnWidth(name);
    combo->setGeometry(10, 10, 560, 24);
    QCoreApplication::processEvents();
    // The combo gains 400 pixels. By the shares in ListLayoutTest the other three columns grow
    // from 100 to 140 together, which leaves about 360 for the name; 300 allows some slack.
    EXPECT_GT(view->columnWidth(name), narrow + 300);
    EXPECT_GT(view->columnWidth(name),
              QFontMetrics(view->font()).horizontalAdvance(QStringLiteral("ED50 to WGS 84 (18)")));
}

// In this layout the first column holds a disc for the integrity state and there is no column for
// deprecation, so the deprecated first row is marked by its state alone. The four rows cover
// states 3, 1, 2 and 0.
TEST(ColumnComboMediatorTest, IntegrityLayoutShowsStatusNotDeprecation)
{
    QComboBox combo;
    combo.resize(300, 24);
    Gui::CRSIntegrity_ColumnComboMediator list(&combo);
    EXPECT_FALSE(list.hasDeprecatedColumn());
    list.setItems({row(40000, "Mine", "projected", true, 3), row(40001, "Checked", "projected", false, 1),
                   row(40002, "Own, checked", "projected", false, 2), row(40003, "Unchecked", "projected", false, 0)});
    const QImage errors = list.model()->item(0, 0)->icon().pixmap(16).toImage();
    const QImage passed = list.model()->item(1, 0)->icon().pixmap(16).toImage();
    // Pixels are read from this image further down, which needs an image that is not null.
    ASSERT_FALSE(errors.isNull());
    EXPECT_NE(errors, passed);
    // State 2 (the user's own, nothing to compare) shows the not-checked disc.
    EXPECT_EQ(list.model()->item(2, 0)->icon().pixmap(16).toImage(),
              list.model()->item(3, 0)->icon().pixmap(16).toImage());
    EXPECT_NE(list.model()->item(3, 0)->icon().pixmap(16).toImage(), passed);
    // Red disc against green disc at the centre.
    EXPECT_GT(qRed(errors.pixel(8, 12)), qGreen(errors.pixel(8, 12)));
    // -1 is the answer for a role the layout does not have; callers must check it before using it
    // as a column index.
    EXPECT_EQ(list.columnOf(ListColumnRole::Deprecated), -1);
    // Filling selects nothing, so the selected code is still 0.
    EXPECT_EQ(list.selectedCode(), 0);
}

// The running number takes the first column and moves code and name one to the right. A mediator
// reading the code from a fixed first column would pick up "1:" instead of 8903. Numbers count
// from 0, like the row indexes.
TEST(ColumnListBoxMediatorTest, NumberedRowsReadTheirCodeFromTheSecondText)
{
    QTreeWidget box;
    box.resize(300, 200);
    Gui::ColumnListBoxMediator list(&box, Gui::ListLayout::Numbered);
    EXPECT_FALSE(box.rootIsDecorated());
    list.setItems({row(8901, "Greenwich"), row(8903, "Paris")});
    EXPECT_EQ(box.topLevelItem(0)->text(0), "0:");
    EXPECT_EQ(box.topLevelItem(1)->text(0), "1:");
    EXPECT_EQ(list.codeAt(1), 8903);
    EXPECT_EQ(list.nameAt(1), "Paris");
    const auto items = list.items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].code, 8901);
}

// A list too long for its height shows its vertical scroll bar; its columns
// still fit beside it, for either layout and at any width the form gives.
TEST(ColumnListBoxMediatorTest, ColumnsFitBesideTheScrollBar)
{
    for (const Gui::ListLayout layout : {Gui::ListLayout::Default, Gui::ListLayout::CRS})
        for (const int width : {300, 408, 651}) {
            SCOPED_TRACE(width);
            QTreeWidget box;
            box.resize(width, 120);
            Gui::ColumnListBoxMediator list(&box, layout);
            std::vector<EntitySummary> rows;
            // Forty rows cannot fit into a height of 120 pixels, which forces the vertical scroll
            // bar.
            for (int k = 0; k < 40; ++k)
                rows.push_back(row(1000 + k, "ED50 to WGS 84"));
            list.setItems(rows);
            box.show();
            // Called once the box is shown, when the scroll bar takes its part of the width. The
            // viewport measured below is what remains beside it.
            list.fitNameColumn();
            QCoreApplication::processEvents();
            // Without a visible scroll bar the width check would prove nothing, so the test stops
            // here.
            ASSERT_TRUE(box.verticalScrollBar()->isVisible());
            int columns = 0;
            for (int c = 0; c < box.columnCount(); ++c)
                columns += box.columnWidth(c);
            EXPECT_LE(columns, box.viewport()->width());
            EXPECT_FALSE(box.horizontalScrollBar()->isVisible());
        }
}

// The code column keeps its share of the control's width (a tenth, at
// least 40 pixels) whatever codes it holds, when filled and when resized;
// the name column takes the rest.
TEST(ColumnListBoxMediatorTest, TheCodeColumnKeepsItsShare)
{
    // At 220 a tenth is just 22 pixels, so one of the minimum widths decides; at 651 the tenth is
    // 65.
    for (const int width : {220, 651}) {
        SCOPED_TRACE(width);
        QTreeWidget box;
        box.resize(width, 120);
        Gui::ColumnListBoxMediator list(&box, Gui::ListLayout::Default);
        list.setItems({row(1133, "ED50 to WGS 84 (1)"), row(69036405, "ETRS89 to WGS 84 (realization)")});
        box.show();
        QCoreApplication::processEvents();
        const int code = list.columnOf(ListColumnRole::Code);
        // A tenth of the width, at least 40 and at least a six-digit code.
        const int share = std::max({width / 10, 40, box.fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12});
        EXPECT_EQ(box.columnWidth(code), share);
        // Only the name column may react to the wider box. The expected code width is still the
        // one for the first size: a tenth of 851 would be 85, but the share computed from 651 has
        // to stay.
        box.resize(width + 200, 120);
        list.fitNameColumn();
        EXPECT_EQ(box.columnWidth(code), share);
    }
}

// A deprecated row shows its image; rows with and without one are equally
// high, in the list and in a combo's drop-down.
TEST(ColumnListBoxMediatorTest, RowsWithAndWithoutImagesEquallyHigh)
{
    QTreeWidget box;
    box.resize(300, 200);
    Gui::ColumnListBoxMediator list(&box, Gui::ListLayout::Default);
    list.setItems({row(1086, "JAD69 to WGS 84 (3)", "", true), row(1087, "ED50 to WGS 84 (37)")});
    box.show();
    QCoreApplication::processEvents();
    // visualItemRect gives real heights only for items that have been laid out, hence the show and
    // the event processing before it.
    EXPECT_EQ(box.visualItemRect(box.topLevelItem(0)).height(), box.visualItemRect(box.topLevelItem(1)).height());

    QComboBox combo;
    Gui::ColumnComboMediator choices(&combo, Gui::ListLayout::CRS);
    choices.setItems({row(4230, "ED50", "geographic 2D", true), row(4326, "WGS 84", "geographic 2D")});
    auto* view = qobject_cast<QTreeView*>(combo.view());
    ASSERT_NE(view, nullptr);
    // The drop-down is never opened here, so the row heights are compared by size hint instead of
    // by rectangle.
    EXPECT_EQ(view->sizeHintForRow(0), view->sizeHintForRow(1));
}

TEST(EPSGImagesTest, ImagesLiveWhileTheyHaveUsers)
{
    // Counts are compared with this starting value, since other users of the images may exist when
    // the test begins.
    const int before = Gui::TEPSG_ImagesForm::userCount();
    {
        QComboBox combo;
        Gui::CRS_ColumnComboMediator list(&combo);
        // The mediator counts once, the CRS combo once more.
        EXPECT_EQ(Gui::TEPSG_ImagesForm::userCount(), before + 2);
        // Usable just inside this block: once the last user is gone instance() returns null.
        const Gui::TEPSG_ImagesForm* images = Gui::TEPSG_ImagesForm::instance();
        ASSERT_NE(images, nullptr);
        EXPECT_EQ(images->ButtonsImageList_24.count(), 2);
        EXPECT_EQ(images->DBImageList_96.count(), 4);
        EXPECT_EQ(images->DBImageList_48.count(), 3);
        EXPECT_EQ(images->DBImageList_16.count(), 3);
        EXPECT_EQ(images->EntityImageList_16.count(), 1);
        EXPECT_EQ(images->IntegrityStatusImageList_16.count(), 3);
        EXPECT_EQ(images->DBImageList_96.pixmap(0).width(), 96);
        // Index 3 is one past the end of a list of three and gives a null pixmap.
        EXPECT_TRUE(images->DBImageList_16.pixmap(3).isNull());
    }
    EXPECT_EQ(Gui::TEPSG_ImagesForm::userCount(), before);
    // The images can be expected to be gone only if nobody used them before this test.
    if (before == 0) {
        EXPECT_EQ(Gui::TEPSG_ImagesForm::instance(), nullptr);
    }
}

// Three mediators take over the same radio group in turn. Each enables the items whose database it
// was given and selects the last of those: user when working is absent, working when all three are
// there. With none given, nothing is enabled and no database is selected.
TEST(DBSelectionMediatorTest, ItemsFollowTheDatabasesGiven)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    auto user = data.makeUser({});
    auto working = data.makeWorking({});
    Gui::TDBRadioGroup group;
    {
        Gui::DBSelectionMediator none(&group, nullptr, nullptr, nullptr);
        for (int i = 0; i < 3; ++i)
            EXPECT_FALSE(group.isItemEnabled(i));
        EXPECT_EQ(none.selectedDatabase(), nullptr);
    }
    {
        Gui::DBSelectionMediator two(&group, reference.get(), user.get(), nullptr);
        EXPECT_TRUE(group.isItemEnabled(0));
        EXPECT_TRUE(group.isItemEnabled(1));
        EXPECT_FALSE(group.isItemEnabled(2));
        EXPECT_EQ(group.itemIndex(), 1);
        EXPECT_EQ(two.selectedDatabase(), user.get());
        two.selectDatabase(2);  // absent: unchanged
        EXPECT_EQ(two.selectedDatabase(), user.get());
        two.selectDatabase(0);
        EXPECT_EQ(two.selectedDatabase(), reference.get());
    }
    Gui::DBSelectionMediator all(&group, reference.get(), user.get(), working.get());
    EXPECT_EQ(all.selectedDatabase(), working.get());
    // Forgetting the selected database leaves no selection; it does not fall back on another one,
    // though reference and user are still there.
    all.forget(working.get());
    EXPECT_EQ(all.selectedDatabase(), nullptr);
    EXPECT_FALSE(group.isItemEnabled(2));
}

// Positions are 0, 30 and 60; at a width of 16 the pictures stand 14 pixels apart.
TEST(DBImageMediatorTest, ThreeHintedPicturesThirtyPixelsApart)
{
    QWidget host;
    Gui::DBImageMediator legend(&host);
    const char* hints[] = {"EPSG DB", "User DB", "Working DB"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(legend.image(i)->x(), i * 30);
        EXPECT_EQ(legend.image(i)->toolTip(), hints[i]);
        EXPECT_EQ(legend.image(i)->pixmap().width(), 16);
    }
}

TEST(ColumnComboMediatorTest, FillsFromTheReferenceDatabase)
{
    REQUIRE_DATA_FOLDER(data);
    auto reference = data.openReference();
    QComboBox combo;
    combo.resize(400, 24);
    Gui::CRS_ColumnComboMediator list(&combo);
    list.fillFiltered(reference->coordRefSysDAO(),
                      Domain::EPSG::SimpleFilter::PROJECTED_CRS);
    // A loose lower bound, so the test does not hang on the exact number of projected systems in
    // the data.
    EXPECT_GT(list.itemCount(), 1000);
    list.selectByCode(23031);
    EXPECT_EQ(list.selectedName(), "ED50 / UTM zone 31N");
    // This overload takes the entity itself, so a record read from the database can be compared
    // directly with the selection.
    EXPECT_FALSE(list.differsFrom(reference->coordRefSysDAO().getByCode(23031)));
    EXPECT_TRUE(list.differsFrom(reference->coordRefSysDAO().getByCode(23032)));
}

}  // namespace
