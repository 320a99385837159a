// The Line Naming, Px Header and General Information tabs of the project
// setup frame.

#include "gui/setup/ProjectSetupFrame.h"

#include "foundation/DateTimeUtils.h"
#include "foundation/StringUtils.h"
#include "gui/common/AdvStringGridMediator.h"
#include "gui/common/ControlAccessors.h"
#include "gui/common/MessageDialogs.h"
#include "gui/setup/ProjectSetupFrameObserver.h"
#include "gui/setup/ProjectSetupFrameWidgets.h"
#include "commondata/CommonModuleData.h"
#include "project/ParmDomains.h"

#include <QDate>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <cmath>
#include <cstdio>
#include <utility>

namespace Gui {

using namespace SetupWidgets;

namespace {

// Builds the Line Naming, Px Header and General Information tabs and moves the two item tables
// between their grids and the project's info record. The Px header is driven by one table that
// ties each grid row to a text, integer or date field, and loading, checking and saving all walk
// that table. An edited cell is checked first and reported to the observer only when it is
// accepted. General information is a free list of title and text pairs, with blank rows dropped on
// saving. Grid row 0 is the heading in both tables, so data starts at row 1.
constexpr int kPxRows = 19;
// Grid rows count from 1, so row 7 is element 6 of kPxHeaderRows. Both date row numbers must be
// changed along with the order of that table, or the day editor opens on the wrong rows.
constexpr int kStartDateRow = 7;
constexpr int kIssueDateRow = 8;
// A short or empty list still shows ten rows, which leaves room for typing new entries.
constexpr int kMinGeneralInfoRows = 10;

// The Px header rows: item text and field; the integer rows with their
// project-file key, whose domain the cell takes.
struct PxHeaderRow {
    const char* item;
    // Exactly one of the three member pointers is set in each row. The code tests text, then
    // integer, and takes the date for granted when both are null, so a row with none of them would
    // go through a null member pointer.
    std::string InfoHeader::*text;
    std::int32_t InfoHeader::*integer;
    TDateTime InfoHeader::*date;
    // Null for rows whose text is accepted unchecked.
    const char* key = nullptr;
};

// The position decides the grid row: element n - 1 is shown in row n. A new row also needs kPxRows
// raised; with too small a count the table does not compile, and with too large a count the last
// elements have no field at all.
const PxHeaderRow kPxHeaderRows[kPxRows] = {
    {"Project Identifier", &InfoHeader::project_id, nullptr, nullptr},
    {"Survey Area", &InfoHeader::survey_area, nullptr, nullptr},
    {"General Survey Details", &InfoHeader::survey_details, nullptr, nullptr},
    {"Survey Layout Description", &InfoHeader::survey_layout_description, nullptr, nullptr},
    {"Numeric Country Code", nullptr, &InfoHeader::country_code_numeric, nullptr, "country_code_numeric"},
    {"Text Country Code", &InfoHeader::country_code_text, nullptr, nullptr},
    {"Date of Survey", nullptr, nullptr, &InfoHeader::start_date},
    {"Date of Issue", nullptr, nullptr, &InfoHeader::issue_date},
    {"Tape Version", &InfoHeader::tape_version, nullptr, nullptr},
    {"Client", &InfoHeader::client, nullptr, nullptr},
    {"Geophysical Contractor", &InfoHeader::geophysical_contractor, nullptr, nullptr},
    {"Positioning Contractor", &InfoHeader::positioning_contractor, nullptr, nullptr},
    {"Position Processing", &InfoHeader::position_processing_contractor, nullptr, nullptr},
    {"Receiver Groups per Shot", nullptr, &InfoHeader::rx_groups_per_shot, nullptr, "rx_groups_per_shot"},
    {"Vertical Datum", &InfoHeader::vertical_datum, nullptr, nullptr},
    {"Field computer system(s)", &InfoHeader::field_computer, nullptr, nullptr},
    {"Coordinate location", &InfoHeader::coordinate_position, nullptr, nullptr},
    {"Offset from coord. location", &InfoHeader::offset_from_coordinate_position, nullptr, nullptr},
    {"Clock time w.r.t. GMT", &InfoHeader::clock_time, nullptr, nullptr},
};

// "yyyy-MM-dd", followed by " hh:mm:ss" when the value has a time of day.
std::string dateText(TDateTime value)
{
    const Utils::DateTimeParts parts = Utils::decodeDateTime(value);
    char text[32];
    // A value at midnight gives the ten characters of the day alone; one at five past six in the
    // morning gets " 06:05:00" appended. The longest usual form is 19 characters, well within the
    // buffer.
    if (parts.hour == 0 && parts.minute == 0 && parts.second == 0)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", parts.year, parts.month, parts.day);
    else
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", parts.year, parts.month, parts.day,
                      parts.hour, parts.minute, parts.second);
    return text;
}

// The date of a cell: the stored value when the cell still shows it, the
// typed day when the text is one, else the stored value.
TDateTime cellDate(const std::string& cell, TDateTime stored)
{
    const std::string text = Utils::trim(cell);
    // An untouched cell must return the stored value itself. Going through the parsing below would
    // rebuild it from year, month and day and lose its time of day.
    if (text == dateText(stored))
        return stored;
    const QDate date = QDate::fromString(QString::fromStdString(text), Qt::ISODate);
    // The result starts as the stored value and is returned only when both the parse and the
    // encoding succeed, so an empty or unreadable cell leaves the date as it was.
    TDateTime result = stored;
    if (date.isValid() && Utils::tryEncodeDate(date.year(), date.month(), date.day(), result))
        return result;
    return stored;
}

// The day editor of the two date rows.
class PxDateDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Without an editor the view opens nothing, so the item names in column 0 cannot be
        // changed through this delegate.
        if (index.column() != 1)
            return nullptr;
        auto* edit = new QDateEdit(parent);
        edit->setObjectName(QStringLiteral("PxHeaderDateEdit"));
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        edit->setCalendarPopup(true);
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The first ten characters are the day, so a cell that also shows a time can still be
        // read. An empty or unreadable cell opens the editor on today.
        const QDate value = QDate::fromString(index.data().toString().left(10), Qt::ISODate);
        static_cast<QDateEdit*>(editor)->setDate(value.isValid() ? value : QDate::currentDate());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Writes the day alone, in the form that cellDate reads back. The change to the item
        // raises itemChanged and so reaches PxHeaderCellsChanged like a typed edit.
        model->setData(index, static_cast<QDateEdit*>(editor)->date().toString(Qt::ISODate));
    }
};

// Sets up the two-column layout shared by the Px header and the general information. The row count
// includes the heading, so callers pass their number of data rows plus one. The caller owns the
// mediator that is returned, while the table stays with its parent widget.
std::unique_ptr<AdvStringGridMediator> itemGrid(QTableWidget* table, int rows)
{
    auto grid = std::make_unique<AdvStringGridMediator>(table, 2);
    grid->setFixed(0, 1);
    grid->hideFocusRect();
    grid->addColumn("Item", 200);
    grid->addColumn("Description", 200);
    grid->setStretchColumn(1);
    grid->setStretch(true);
    grid->allowColumnSizing();
    grid->setColumnWidth(0, 200);
    grid->setRowCount(rows);
    return grid;
}

}  // namespace

QWidget* TProjectSetupFrame::buildLineNamingTab()
{
    QVBoxLayout* tab = nullptr;
    QWidget* panel = tabPanel("LineNamingTabPanel", tab);
    QGridLayout* grid = groupGrid(tab, namedGroup(panel, "LineNameNamingGroupBox", "Line Naming"));
    QWidget* group = grid->parentWidget();
    labelled(grid, 0, 0, "Line name:", textEdit(group, "LineName", 180));
    labelled(grid, 1, 0, "Line name position:", choiceBox(group, "LineNameNamePos"));
    LineNameIncludeDir = captioned(checkBox("LineNameIncludeDir"), "Include direction in line name");
    grid->addWidget(LineNameIncludeDir, 2, 1);

    LineNumberingGroupBox = namedGroup(panel, "LineNumberingGroupBox", "Line Numbering");
    grid = groupGrid(tab, LineNumberingGroupBox);
    group = LineNumberingGroupBox;
    labelled(grid, 0, 0, "Sail line numbering method:", choiceBox(group, "LineNameNumberingMode"));
    LineNameCMPForLineNum =
        labelled(grid, 1, 0, "CMP for sail line number:", choiceBox(group, "LineNameCMPForLineNum"));
    LineNameFirstNum = labelled(grid, 2, 0, "First sail line number:", numberEdit(group, "LineNameFirstNum"));
    LineNameNumInc = labelled(grid, 3, 0, "Sail line number increment:", numberEdit(group, "LineNameNumInc"));
    // The labels are looked up by name because labelled returns only the controls;
    // updateLineNamingControls needs them to hide each caption together with its box.
    LineNameCMPForLineNumLabel = group->findChild<QLabel*>("LineNameCMPForLineNumLabel");
    LineNameFirstNumLabel = group->findChild<QLabel*>("LineNameFirstNumLabel");
    LineNameNumIncLabel = group->findChild<QLabel*>("LineNameNumIncLabel");
    tab->addStretch(1);
    return panel;
}

QWidget* TProjectSetupFrame::buildPxHeaderTab()
{
    QVBoxLayout* tab = nullptr;
    QWidget* panel = tabPanel("PxHeaderTabPanel", tab);
    PxHeader = namedWidget<QTableWidget>(panel, "PxHeader");
    // Every row shown whole, however many rows the tab bar takes; the
    // comments take the room that is left.
    PxHeader->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    tab->addWidget(PxHeader);
    tab->addWidget(namedLabel(panel, "PxHeaderCommentsLabel", "Comments:"));
    PxHeaderComments = namedWidget<QPlainTextEdit>(panel, "PxHeaderComments");
    PxHeaderComments->setMinimumHeight(120);
    tab->addWidget(PxHeaderComments, 1);

    pxHeader_ = itemGrid(PxHeader, kPxRows + 1);
    fitTableHeightToRows(PxHeader, 0, kPxRows + 1);
    // The item names are fixed; only the description column takes input.
    pxHeader_->setCanEditCell([](int column, int) { return column == 1; });
    // One delegate serves both date rows. A view does not take ownership of a delegate set for a
    // row, so the table is made its parent and deletes it. tableRow turns the grid's row number
    // into the one the widget uses.
    auto* dates = new PxDateDelegate(PxHeader);
    PxHeader->setItemDelegateForRow(pxHeader_->tableRow(kStartDateRow), dates);
    PxHeader->setItemDelegateForRow(pxHeader_->tableRow(kIssueDateRow), dates);
    connect(PxHeader, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) { PxHeaderCellsChanged(item); });
    connect(PxHeaderComments, &QPlainTextEdit::textChanged, this, [this] { notifyChange(ChangeKind::Texts); });
    return panel;
}

QWidget* TProjectSetupFrame::buildGeneralInformationTab()
{
    QVBoxLayout* tab = nullptr;
    QWidget* panel = tabPanel("GeneralInformationTabPanel", tab);
    GeneralInformation = namedWidget<QTableWidget>(panel, "GeneralInformation");
    GeneralInformation->setMinimumHeight(330);
    tab->addWidget(GeneralInformation, 1);
    generalInformation_ = itemGrid(GeneralInformation, kMinGeneralInfoRows + 1);
    connect(GeneralInformation, &QTableWidget::itemChanged, this, [this] { notifyChange(ChangeKind::Texts); });
    return panel;
}

// Px header ---------------------------------------------------------------------

void TProjectSetupFrame::loadPxHeader()
{
    // Filling the cells raises itemChanged, and PxHeaderCellsChanged would otherwise check each
    // one and report it as an edit. The earlier state is put back at the end, so a surrounding
    // load stays suppressed.
    const bool suppressed = suppressNotifications_;
    suppressNotifications_ = true;
    const InfoParms& info = project().info;
    pxHeader_->beginUpdate();
    for (int row = 1; row <= kPxRows; ++row) {
        const PxHeaderRow& item = kPxHeaderRows[row - 1];
        std::string value;
        if (item.text)
            value = info.*item.text;
        else if (item.integer)
            value = std::to_string(info.*item.integer);
        else
            value = dateText(info.*item.date);
        pxHeader_->setRow2(row, item.item, value);
    }
    pxHeader_->endUpdate();
    // The project keeps the comments as one string per line, while the box takes a single text, so
    // the lines are joined here and split again by savePxHeader.
    QStringList lines;
    for (const std::string& line : info.header_client_comment)
        lines.push_back(QString::fromStdString(line));
    PxHeaderComments->setPlainText(lines.join(QLatin1Char('\n')));
    suppressNotifications_ = suppressed;
}

// The refusal of the integer row's cell text; empty when it is taken.
std::string TProjectSetupFrame::pxHeaderRefusal(int row) const
{
    const PxHeaderRow& item = kPxHeaderRows[row - 1];
    // Text and date rows have no key, and a key may have no domain; both cases count as accepted.
    // The row must lie between 1 and kPxRows, since it is used as an index without a test.
    const App::NumberDomain* domain = item.key ? App::fieldDomain(item.key) : nullptr;
    if (domain == nullptr)
        return {};
    return App::numberRefusal(std::string("Px Header, ") + item.item, pxHeader_->cell(1, row), *domain);
}

void TProjectSetupFrame::PxHeaderCellsChanged(QTableWidgetItem* changed)
{
    if (suppressNotifications_)
        return;
    // A number its row refuses goes back to the stored value, and nothing
    // is reported.
    for (int row = 1; row <= kPxRows; ++row) {
        // Finds the grid row that belongs to the changed item. A change outside the description
        // column, or a null item, matches no row and goes on to the plain report below.
        if (changed == nullptr || pxHeader_->tableRow(row) != changed->row() || changed->column() != 1)
            continue;
        const std::string refusal = pxHeaderRefusal(row);
        if (refusal.empty())
            break;
        // Putting the old number back raises itemChanged again, so that nested call has to be
        // suppressed. The integer pointer can be used untested because only rows with a key can be
        // refused, and in the table above those are the integer rows.
        const bool suppressed = std::exchange(suppressNotifications_, true);
        pxHeader_->setCell(1, row, std::to_string(project().info.*kPxHeaderRows[row - 1].integer));
        suppressNotifications_ = suppressed;
        showWarning(refusal);
        // Leaves without a report, since the project still holds the value that the cell shows
        // again.
        return;
    }
    notifyChange(ChangeKind::Texts);
}

void TProjectSetupFrame::savePxHeader()
{
    InfoParms& info = project().info;
    for (int row = 1; row <= kPxRows; ++row) {
        const PxHeaderRow& item = kPxHeaderRows[row - 1];
        // A refused number keeps the field's last value; it is no date.
        if (item.text) {
            info.*item.text = Utils::trim(pxHeader_->cell(1, row));
        } else if (item.integer) {
            // The check is repeated here because a save reads whatever the cell holds at that
            // moment, not only text that PxHeaderCellsChanged has accepted.
            if (pxHeaderRefusal(row).empty())
                info.*item.integer = pxHeader_->cellInt(1, row);
        } else {
            // The field's present value goes in as the fallback, so it is replaced only by a day
            // that can be read.
            info.*item.date = cellDate(pxHeader_->cell(1, row), info.*item.date);
        }
    }
    info.header_client_comment.clear();
    const QString text = PxHeaderComments->toPlainText();
    // Splitting an empty text would give one empty part and so store a blank comment line; the
    // test keeps the list empty instead. Blank lines inside a text are kept: "a", a blank line and
    // "b" give three entries.
    if (!text.isEmpty())
        for (const QString& line : text.split(QLatin1Char('\n')))
            info.header_client_comment.push_back(line.toStdString());
}

// General information -----------------------------------------------------------

void TProjectSetupFrame::loadGeneralInformation()
{
    const std::vector<App::GeneralInfo>& list = project().info.general_info;
    // The grid grows with the list but never falls below the minimum: 3 entries give 10 data rows
    // and 13 entries give 13, with the heading row added on top.
    const int rows = std::max(kMinGeneralInfoRows, static_cast<int>(list.size()));
    generalInformation_->beginUpdate();
    generalInformation_->setRowCount(rows + 1);
    // The old rows are cleared before filling, or entries of a longer list shown earlier would
    // remain below a shorter one and be saved as part of it.
    generalInformation_->clearRows(1, rows);
    for (std::size_t i = 0; i < list.size(); ++i)
        generalInformation_->setRow2(static_cast<int>(i) + 1, list[i].title, list[i].text);
    generalInformation_->endUpdate();
}

void TProjectSetupFrame::saveGeneralInformation()
{
    std::vector<App::GeneralInfo>& list = project().info.general_info;
    list.clear();
    for (int row = 1; row < generalInformation_->rowCount(); ++row) {
        const std::string title = Utils::trim(generalInformation_->cell(0, row));
        const std::string text = Utils::trim(generalInformation_->cell(1, row));
        // A row counts when either cell has text after trimming. Blank rows are skipped, so
        // entries typed in rows 1 and 3 come back in rows 1 and 2 at the next load.
        if (!title.empty() || !text.empty())
            list.push_back({title, text});
    }
}

// Rules -------------------------------------------------------------------------

void TProjectSetupFrame::updateLineNamingControls()
{
    const MarvolenProject& p = project();
    LineNameIncludeDir->setVisible(p.is4DBase());
    LineNumberingGroupBox->setVisible(p.is3DOrSegmented());
    // The CMP choice belongs to AutoFromCMP, and the first number with its increment to Manual.
    // The two modes exclude each other, so at most one of these sets is visible, and under another
    // mode neither is. The mode is read from the project, which must already hold the user's
    // choice.
    Utils::setVisiblePair(LineNameCMPForLineNum, LineNameCMPForLineNumLabel,
                          p.line_name.numberingMode() == App::LineNumberingMode::AutoFromCMP);
    const bool manual = p.line_name.numberingMode() == App::LineNumberingMode::Manual;
    Utils::setVisiblePair(LineNameFirstNum, LineNameFirstNumLabel, manual);
    Utils::setVisiblePair(LineNameNumInc, LineNameNumIncLabel, manual);
}

}  // namespace Gui
