/*
 * Fills combos and list boxes with entity rows in columns and keeps the chosen entity across
 * refills. The base ListControlMediator holds the widget-independent part: layoutColumns decides
 * the columns, setItems replaces the rows, cellsOf turns a summary into cells, and virtual methods
 * pass the result to a QComboBox or a QTreeWidget. Codes and names are later read back from the
 * cell texts. Filling rows and building a DBImageMediator need a counted user of TEPSG_ImagesForm,
 * because its instance is dereferenced unchecked. The last classes show and choose among three
 * databases by a fixed index from 0 to 2.
 */
#include "gui/crs/EPSGListMediators.h"

#include "epsgdb/EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/Filter.h"
#include "epsg/model/Entity.h"
#include "gui/common/WaitCursor.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <charconv>

namespace Gui {

namespace {

// Column kinds passed to addColumn, 0 being plain text. Both addColumn methods here ignore the
// kind; blue text and pictures come from the cells instead.
constexpr int kImageColumn = 2;
constexpr int kBlueColumn = 1;

// The style's smallest section is wider than the 20-pixel image columns,
// which would push the columns past the list's width.
void allowImageColumnWidth(QTreeView* view)
{
    view->header()->setMinimumSectionSize(16);
}

// An image column's cell without an image: a row with an image is taller
// than one of text alone, so every image cell shows one, blank if need be.
const QIcon& blankIcon()
{
    // Made at the first call and then shared, since a QPixmap cannot be created before the GUI
    // application exists.
    static const QIcon icon = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        return QIcon(pixmap);
    }();
    return icon;
}

bool isImageColumn(ListColumnRole role)
{
    return role == ListColumnRole::Integrity || role == ListColumnRole::Deprecated;
}

// Keeps the wheel from changing a combo's entry, and fits its pop-up's
// name column whenever the combo's width changes: a combo can be laid out
// anew (shown for editing, its row rearranged) while its form keeps its size.
class ComboEvents : public QObject {
public:
    explicit ComboEvents(ListControlMediator* mediator) : mediator_(mediator) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true swallows the wheel event. The filter sits on the combo and not on its
        // view, so scrolling inside the open list is not caught.
        if (event->type() == QEvent::Wheel)
            return true;
        // The widget already has its new width when this event arrives. The event is passed on, as
        // the combo needs it for its own layout.
        if (event->type() == QEvent::Resize)
            mediator_->fitNameColumn();
        return QObject::eventFilter(watched, event);
    }

private:
    ListControlMediator* mediator_;
};

// The room of a six-digit code in the control's font, with the cell's
// margins: the least a code column takes.
int codeColumnWidth(const QWidget* control)
{
    return control->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12;
}

// Accepts a whole decimal integer and nothing else: "4326" gives 4326, while "4326a", an empty
// text and a number too large for int give 0. Callers treat 0 as "no code".
int parseCode(const QString& text)
{
    const std::string s = text.trimmed().toStdString();
    int value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    return ec == std::errc() && end == s.data() + s.size() ? value : 0;
}

// Goes through QString so that letters outside ASCII are lowered too, which a byte-by-byte
// conversion of UTF-8 would miss.
std::string lower(const std::string& text)
{
    return QString::fromStdString(text).toLower().toStdString();
}

}  // namespace

// Columns from left to right: layout 0 has code, name, deprecated; 1 adds the kind before
// deprecated; 2 has integrity, code, name, kind; 3 has number, code, name, deprecated. With layout
// 1, width 400 and codeWidth 50, small is 20 and wide is 50, the other columns take 50 + 50 + 20 =
// 120, and the name gets 400 - 20 - 120 = 260.
std::vector<ListColumn> layoutColumns(int layout, int width, int codeWidth)
{
    const int small = std::max(static_cast<int>(width * 0.05), 20);
    const int wide = std::max({static_cast<int>(width * 0.10), 40, codeWidth});
    const bool known = layout >= 0 && layout <= 3;
    const bool integrity = layout == 2;
    const bool number = layout == 3;
    const bool kind = layout == 1 || layout == 2;
    const bool deprecated = layout != 2;
    std::vector<ListColumn> columns;
    if (integrity)
        columns.push_back({ListColumnRole::Integrity, small, kImageColumn});
    if (number)
        columns.push_back({ListColumnRole::Number, small, 0});
    columns.push_back({ListColumnRole::Code, wide, kBlueColumn});
    // The name's width stays 0 until the other widths have been added up, so it does not count in
    // its own remainder.
    columns.push_back({ListColumnRole::Name, 0, 0});
    if (kind)
        columns.push_back({ListColumnRole::Kind, wide, 0});
    if (deprecated)
        columns.push_back({ListColumnRole::Deprecated, small, kImageColumn});
    int others = 0;
    for (const ListColumn& c : columns)
        others += c.width;
    for (ListColumn& c : columns) {
        if (c.role == ListColumnRole::Name)
            c.width = known ? width - 20 - others : 0;
    }
    return columns;
}

// Keeps a position that still exists and keeps -1, "nothing chosen", as it is. A position past the
// end goes to the first row: 5 in a list of 3 rows gives 0, while 2 stays 2.
int refillSelection(int rememberedIndex, int rowCount)
{
    if (rowCount <= 0)
        return -1;
    return rememberedIndex >= -1 && rememberedIndex < rowCount ? rememberedIndex : 0;
}

// ---------------------------------------------------------------------------

ListControlMediator::ListControlMediator(QWidget* control) : control_(control) {}

ListControlMediator::~ListControlMediator() = default;

// Calls the virtual addColumn and setLookupColumn, so it has to run from a derived constructor's
// body; in the base constructor those overrides are not in place yet.
void ListControlMediator::setUpColumns(int layout)
{
    hasIntegrityColumn_ = layout == 2;
    hasNumberColumn_ = layout == 3;
    hasKindColumn_ = layout == 1 || layout == 2;
    hasDeprecatedColumn_ = layout != 2;
    codeIndex_ = layout == 3 ? 1 : 0;
    nameIndex_ = layout == 3 ? 2 : 1;
    columns_ = layoutColumns(layout, control_->width(), codeColumnWidth(control_));
    for (const ListColumn& c : columns_)
        addColumn(c.width, c.kind);
    setLookupColumn();
}

// A role's position depends on the layout: the code is column 0 in layouts 0 and 1 but column 1 in
// layouts 2 and 3. A role the layout lacks gives -1.
int ListControlMediator::columnOf(ListColumnRole role) const
{
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].role == role)
            return static_cast<int>(i);
    }
    return -1;
}

void ListControlMediator::fitNameColumn()
{
    // The combo's event filter is installed before its columns are set up, so a resize can arrive
    // while there are none.
    if (columns_.empty())
        return;
    // The layout number is worked out again from the flags. Integrity is asked before kind because
    // layout 2 sets both.
    int layout = 0;
    if (hasIntegrityColumn_)
        layout = 2;
    else if (hasNumberColumn_)
        layout = 3;
    else if (hasKindColumn_)
        layout = 1;
    // The whole layout is computed for the current width, but only the name column takes its new
    // width; the others keep the one they were given at set-up.
    const std::vector<ListColumn> fresh = layoutColumns(layout, control_->width(), codeColumnWidth(control_));
    const int name = columnOf(ListColumnRole::Name);
    if (name >= 0 && static_cast<size_t>(name) < fresh.size()) {
        columns_[static_cast<size_t>(name)].width = fresh[static_cast<size_t>(name)].width;
        setColumnWidth(name, fresh[static_cast<size_t>(name)].width);
    }
}

void ListControlMediator::clear()
{
    beginUpdate();
    clearItems();
    endUpdate();
}

void ListControlMediator::fillAll(Domain::EPSG::EPSG_DAO& dao)
{
    std::vector<Domain::EPSG::EntitySummary> rows;
    dao.summaries(rows);
    setItems(std::move(rows));
}

void ListControlMediator::fillFiltered(Domain::EPSG::EPSG_DAO& dao, int filterKind)
{
    fillWithFilter(dao, Domain::EPSG::SimpleFilter(static_cast<unsigned>(filterKind)));
}

void ListControlMediator::fillWithFilter(Domain::EPSG::EPSG_DAO& dao,
                                         const Domain::EPSG::Filter& filter)
{
    std::vector<Domain::EPSG::EntitySummary> rows;
    dao.summaries(rows, filter);
    setItems(std::move(rows));
}

// Replaces all rows and restores the choice. The old position and code are read first, because
// clearing the list loses them. If 4326 was chosen in row 5 and now stands in row 2, row 2 is
// chosen; if it is gone and 3 rows remain, row 0 is. The index is set last since a QComboBox may
// pick an entry by itself when rows enter an empty list.
void ListControlMediator::setItems(std::vector<Domain::EPSG::EntitySummary> rows)
{
    const int remembered = itemIndex();
    const int rememberedCode = selectedCode();
    TWaitCursor wait;
    beginUpdate();
    clearItems();
    int sameCode = -1;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Rows are numbered from 0 in list order, so layout 3 shows "0:" on the first one.
        rows[i].number = static_cast<int>(i);
        // The first match wins if a code occurs twice. A remembered code of 0 means nothing was
        // chosen and must not match a row with code 0.
        if (sameCode < 0 && rememberedCode != 0 && rows[i].code == rememberedCode)
            sameCode = static_cast<int>(i);
    }
    addItems(rows);
    endUpdate();
    // The chosen entity stays chosen wherever the refill puts it; only a
    // code that left the list falls back on the position.
    setItemIndex(sameCode >= 0 ? sameCode : refillSelection(remembered, itemCount()));
}

// Gives one cell per entry of columns_, in the same order; the code that builds rows relies on
// this when it uses one index for both.
std::vector<ListControlMediator::Cell> ListControlMediator::cellsOf(
    const Domain::EPSG::EntitySummary& summary) const
{
    std::vector<Cell> cells;
    for (const ListColumn& c : columns_) {
        Cell cell;
        switch (c.role) {
        case ListColumnRole::Integrity:
            // The image numbers are positions in IntegrityStatusImageList_16: state 3 shows the
            // red disc, 1 the green one, 0 and 2 the grey one. Another state leaves the cell's
            // image as it was created.
            if (summary.integrityState == 3)
                cell.image = 0;
            else if (summary.integrityState == 1)
                cell.image = 1;
            else if (summary.integrityState == 0 || summary.integrityState == 2)
                cell.image = 2;
            break;
        case ListColumnRole::Number:
            cell.text = QString::number(summary.number) + QLatin1Char(':');
            break;
        case ListColumnRole::Code:
            cell.text = QString::number(summary.code);
            cell.blue = true;
            break;
        case ListColumnRole::Name:
            cell.text = QString::fromStdString(summary.name);
            break;
        case ListColumnRole::Kind:
            cell.text = QString::fromStdString(Domain::EPSG::crsKindLabel(summary));
            break;
        case ListColumnRole::Deprecated:
            // Image 0 is the grey cross of EntityImageList_16; -1 asks for no image, and the row
            // builders then use the blank icon.
            cell.image = summary.deprecated ? 0 : -1;
            break;
        }
        cells.push_back(cell);
    }
    return cells;
}

void ListControlMediator::addItems(const std::vector<Domain::EPSG::EntitySummary>& rows)
{
    for (const Domain::EPSG::EntitySummary& row : rows)
        addItem(row);
}

// The list that image numbers refer to unless a subclass overrides this. The reference ends with
// the registry, so use it at once and do not keep it.
const EPSGImageList& ListControlMediator::rowImages() const
{
    return TEPSG_ImagesForm::instance()->EntityImageList_16;
}

// Code 0 clears the choice, while a code that is not in the list leaves the present choice alone.
void ListControlMediator::selectByCode(int code)
{
    if (code == 0) {
        setItemIndex(-1);
        return;
    }
    for (int i = 0; i < itemCount(); ++i) {
        if (codeAt(i) == code) {
            setItemIndex(i);
            return;
        }
    }
}

int ListControlMediator::selectedCode() const
{
    return codeAt(itemIndex());
}

// The code is parsed from the shown text, as no separate copy of the rows is kept. A row outside
// the list gives 0, which also makes selectedCode return 0 when nothing is chosen.
int ListControlMediator::codeAt(int index) const
{
    if (index < 0 || index >= itemCount())
        return 0;
    return parseCode(textAt(index, columnOf(ListColumnRole::Code)));
}

std::string ListControlMediator::selectedName() const
{
    return nameAt(itemIndex());
}

std::string ListControlMediator::nameAt(int index) const
{
    if (index < 0 || index >= itemCount())
        return {};
    return textAt(index, columnOf(ListColumnRole::Name)).toStdString();
}

// Without an entity there is nothing to differ from, so the answer is false.
bool ListControlMediator::differsFrom(const Domain::EPSG::Entity* entity) const
{
    return entity != nullptr && differsFrom(entity->getCode(), entity->getName());
}

// No choice counts as no difference. Names are compared without regard to case, so "wgs 84" with
// the same code is equal to "WGS 84".
bool ListControlMediator::differsFrom(int code, const std::string& name) const
{
    if (itemIndex() < 0)
        return false;
    return selectedCode() != code || lower(selectedName()) != lower(name);
}

bool ListControlMediator::differsFromCode(int code) const
{
    return itemIndex() >= 0 && selectedCode() != code;
}

// Rebuilds summaries from the cell texts, so only code and name are filled; the remaining members
// keep their defaults.
std::vector<Domain::EPSG::EntitySummary> ListControlMediator::items() const
{
    std::vector<Domain::EPSG::EntitySummary> result;
    for (int i = 0; i < itemCount(); ++i) {
        Domain::EPSG::EntitySummary row;
        row.code = codeAt(i);
        row.name = nameAt(i);
        result.push_back(row);
    }
    return result;
}

// ---------------------------------------------------------------------------

ColumnComboMediator::ColumnComboMediator(QComboBox* combo, ListLayout layout)
    : ListControlMediator(combo)
    , combo_(combo)
    , model_(new QStandardItemModel(0, 0, combo))
    , view_(new QTreeView(combo))
    , comboEvents_(std::make_unique<ComboEvents>(this))
{
    view_->setRootIsDecorated(false);
    view_->setHeaderHidden(true);
    view_->setAllColumnsShowFocus(true);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setIconSize(QSize(16, 16));
    allowImageColumnWidth(view_);
    combo_->setModel(model_);
    combo_->setView(view_);
    // Installed on the combo alone. The filter object belongs to this mediator, not to the combo.
    combo_->installEventFilter(comboEvents_.get());
    // Comes last because a column can be given a width only once the view is attached to the model
    // and the column exists in it.
    setUpColumns(static_cast<int>(layout));
}

ColumnComboMediator::~ColumnComboMediator()
{
    // The filter holds a plain pointer to this mediator, so it leaves the combo before either of
    // them is destroyed.
    if (combo_ != nullptr)
        combo_->removeEventFilter(comboEvents_.get());
}

void ColumnComboMediator::addColumn(int width, int /*kind*/)
{
    const int column = model_->columnCount();
    // The column must exist before its width is set; the view's header has no section for it until
    // then.
    model_->setColumnCount(column + 1);
    view_->setColumnWidth(column, width);
}

void ColumnComboMediator::setColumnWidth(int column, int width)
{
    view_->setColumnWidth(column, width);
}

void ColumnComboMediator::setLookupColumn()
{
    // Makes the closed combo show the name. Without it column 0 would be shown, which is the code
    // in layouts 0 and 1 and a picture without text in layout 2.
    combo_->setModelColumn(columnOf(ListColumnRole::Name));
}

void ColumnComboMediator::setSortColumn(int column)
{
    model_->sort(column);
}

void ColumnComboMediator::clearItems()
{
    model_->removeRows(0, model_->rowCount());
}

int ColumnComboMediator::itemCount() const
{
    return model_->rowCount();
}

int ColumnComboMediator::itemIndex() const
{
    return combo_->currentIndex();
}

void ColumnComboMediator::setItemIndex(int index)
{
    // An index outside the list becomes -1, so a stale position clears the choice.
    combo_->setCurrentIndex(index < -1 || index >= itemCount() ? -1 : index);
}

void ColumnComboMediator::beginUpdate()
{
    // Calls may nest: only the outermost begin stops painting, and only its matching end resumes
    // it.
    if (updateDepth_++ == 0)
        combo_->setUpdatesEnabled(false);
}

void ColumnComboMediator::endUpdate()
{
    // An end without a begin is ignored, so the depth cannot go below 0 and upset the next pair.
    if (updateDepth_ > 0 && --updateDepth_ == 0)
        combo_->setUpdatesEnabled(true);
}

// Builds one cell item per column. The caller must hand the row to a model, which then owns the
// items.
QList<QStandardItem*> ColumnComboMediator::makeRow(const Domain::EPSG::EntitySummary& summary) const
{
    // Everything is set before the items reach a model, so no change is
    // announced per cell.
    static const Qt::ItemFlags readOnly = QStandardItem().flags() & ~Qt::ItemIsEditable;
    const EPSGImageList& images = rowImages();
    const EPSGImageList& entityImages = TEPSG_ImagesForm::instance()->EntityImageList_16;
    const std::vector<Cell> cells = cellsOf(summary);
    QList<QStandardItem*> row;
    row.reserve(static_cast<qsizetype>(cells.size()));
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& cell = cells[i];
        auto* item = new QStandardItem(cell.text);
        item->setFlags(readOnly);
        if (cell.blue)
            item->setForeground(QColor(Qt::blue));
        if (cell.image >= 0) {
            // The two image columns take their pictures from different lists: image 0 is the red
            // disc for integrity but the grey cross for deprecated.
            const bool integrity = columns_[i].role == ListColumnRole::Integrity;
            item->setIcon(integrity ? images.icon(cell.image) : entityImages.icon(cell.image));
        } else if (isImageColumn(columns_[i].role)) {
            item->setIcon(blankIcon());
        }
        row.push_back(item);
    }
    return row;
}

void ColumnComboMediator::addItem(const Domain::EPSG::EntitySummary& summary)
{
    model_->appendRow(makeRow(summary));
}

// Takes the quick way only for 2 or more rows into an empty model, which is what setItems leaves
// after clearing. Rows added to a filled list go in one by one, because the quick way replaces the
// model and would drop the rows already there.
void ColumnComboMediator::addItems(const std::vector<Domain::EPSG::EntitySummary>& rows)
{
    if (model_->rowCount() > 0 || rows.size() < 2) {
        ListControlMediator::addItems(rows);
        return;
    }
    // A model without views takes its rows without anyone listening; the
    // combo and its view then see the whole list at once.
    auto* filled = new QStandardItemModel(0, model_->columnCount(), combo_);
    for (const Domain::EPSG::EntitySummary& summary : rows)
        filled->appendRow(makeRow(summary));
    attachModel(filled);
}

// Swaps in a filled model. Between the first two statements model_ points to a deleted object, so
// nothing may use it there. The widths are set again because the view's header builds its sections
// anew for the new model, and the name column is chosen again as well.
void ColumnComboMediator::attachModel(QStandardItemModel* model)
{
    combo_->setModel(model);  // deletes the previous model, a child of the combo
    model_ = model;
    for (int i = 0; i < static_cast<int>(columns_.size()); ++i)
        view_->setColumnWidth(i, columns_[static_cast<size_t>(i)].width);
    setLookupColumn();
}

void ColumnComboMediator::deleteItem(int index)
{
    if (index >= 0 && index < itemCount())
        model_->removeRow(index);
}

QString ColumnComboMediator::textAt(int row, int column) const
{
    // A missing item, such as one in a column the layout lacks, reads as empty text, which codeAt
    // then turns into 0.
    const QStandardItem* item = model_->item(row, column);
    return item != nullptr ? item->text() : QString();
}

// ---------------------------------------------------------------------------

ColumnListBoxMediator::ColumnListBoxMediator(QTreeWidget* listBox, ListLayout layout)
    : ListControlMediator(listBox), listBox_(listBox)
{
    listBox_->setRootIsDecorated(false);
    listBox_->setHeaderHidden(true);
    // A QTreeWidget starts with one column. Dropping it lets addColumn count from 0, so that
    // widget columns and columns_ agree.
    listBox_->setColumnCount(0);
    listBox_->setAllColumnsShowFocus(true);
    listBox_->setIconSize(QSize(16, 16));
    allowImageColumnWidth(listBox_);
    setUpColumns(static_cast<int>(layout));
}

ColumnListBoxMediator::~ColumnListBoxMediator() = default;

void ColumnListBoxMediator::addColumn(int width, int /*kind*/)
{
    const int column = listBox_->columnCount();
    listBox_->setColumnCount(column + 1);
    listBox_->setColumnWidth(column, width);
}

void ColumnListBoxMediator::setColumnWidth(int column, int width)
{
    listBox_->setColumnWidth(column, width);
}

void ColumnListBoxMediator::setLookupColumn()
{
    // QTreeWidget's keyboard search runs on the first text column with
    // content; the name is found by typing as well.
}

void ColumnListBoxMediator::setSortColumn(int column)
{
    listBox_->sortItems(column, Qt::AscendingOrder);
}

void ColumnListBoxMediator::clearItems()
{
    listBox_->clear();
}

int ColumnListBoxMediator::itemCount() const
{
    return listBox_->topLevelItemCount();
}

// The current item alone is not enough: an item can be current without being selected, and then
// nothing counts as chosen.
int ColumnListBoxMediator::itemIndex() const
{
    QTreeWidgetItem* current = listBox_->currentItem();
    if (current == nullptr || !current->isSelected())
        return -1;
    return listBox_->indexOfTopLevelItem(current);
}

void ColumnListBoxMediator::setItemIndex(int index)
{
    if (index < 0 || index >= itemCount()) {
        // Selection and current item are separate in Qt, so both are cleared.
        listBox_->clearSelection();
        listBox_->setCurrentItem(nullptr);
        return;
    }
    QTreeWidgetItem* item = listBox_->topLevelItem(index);
    listBox_->setCurrentItem(item);
    item->setSelected(true);
}

void ColumnListBoxMediator::beginUpdate()
{
    if (updateDepth_++ == 0)
        listBox_->setUpdatesEnabled(false);
}

void ColumnListBoxMediator::endUpdate()
{
    if (updateDepth_ > 0 && --updateDepth_ == 0)
        listBox_->setUpdatesEnabled(true);
}

// Fills the item completely before the list gets it, so the insertion is the only change the view
// sees. The list owns the item afterwards.
void ColumnListBoxMediator::addItem(const Domain::EPSG::EntitySummary& summary)
{
    auto* item = new QTreeWidgetItem();
    const std::vector<Cell> cells = cellsOf(summary);
    const EPSGImageList& images = rowImages();
    for (size_t i = 0; i < cells.size(); ++i) {
        const int column = static_cast<int>(i);
        item->setText(column, cells[i].text);
        if (cells[i].blue)
            item->setForeground(column, QColor(Qt::blue));
        if (cells[i].image >= 0)
            item->setIcon(column, images.icon(cells[i].image));
        else if (isImageColumn(columns_[i].role))
            item->setIcon(column, blankIcon());
    }
    listBox_->addTopLevelItem(item);
}

void ColumnListBoxMediator::deleteItem(int index)
{
    // takeTopLevelItem hands the item over to the caller, hence the delete. For an index outside
    // the list it returns null, and deleting null does nothing.
    delete listBox_->takeTopLevelItem(index);
}

QString ColumnListBoxMediator::textAt(int row, int column) const
{
    const QTreeWidgetItem* item = listBox_->topLevelItem(row);
    return item != nullptr && column >= 0 ? item->text(column) : QString();
}

// ---------------------------------------------------------------------------

CRS_ColumnComboMediator::CRS_ColumnComboMediator(QComboBox* combo, QAbstractButton* button)
    : ColumnComboMediator(combo, ListLayout::CRS)
{
    // The button is optional; image 0 is the magnifying glass.
    if (button != nullptr)
        TEPSG_ImagesForm::setButtonImage(button, 0);
}

CRSIntegrity_ColumnComboMediator::CRSIntegrity_ColumnComboMediator(QComboBox* combo,
                                                                   QAbstractButton* button)
    : ColumnComboMediator(combo, ListLayout::CRSIntegrity)
{
    if (button != nullptr)
        TEPSG_ImagesForm::setButtonImage(button, 0);
}

// Makes the image numbers that cellsOf sets for integrity point into the list of discs. The base
// constructor runs before this override takes effect, but it only sets up columns and needs no
// images.
const EPSGImageList& CRSIntegrity_ColumnComboMediator::rowImages() const
{
    return TEPSG_ImagesForm::instance()->IntegrityStatusImageList_16;
}

CRS_ColumnListBoxMediator::CRS_ColumnListBoxMediator(QTreeWidget* listBox)
    : ColumnListBoxMediator(listBox, ListLayout::CRS)
{
}

// ---------------------------------------------------------------------------

DBImageMediator::DBImageMediator(QWidget* host)
{
    static const char* const hints[3] = {"EPSG DB", "User DB", "Working DB"};
    const EPSGImageList& list = TEPSG_ImagesForm::instance()->DBImageList_16;
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(host);
        label->setPixmap(list.pixmap(i));
        label->setAlignment(Qt::AlignCenter);
        // Left edges at 0, 30 and 60 match the radio buttons, which are 16 wide with a spacing of
        // 14.
        label->setGeometry(i * 30, 0, 16, 16);
        label->setToolTip(QString::fromLatin1(hints[i]));
        images_[i] = label;
    }
}

DBImageMediator::~DBImageMediator() = default;

TDBRadioGroup::TDBRadioGroup(QWidget* parent) : QWidget(parent), group_(new QButtonGroup(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // One item every 30 pixels, under the images of the database legend.
    layout->setSpacing(14);
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(this);
        button->setFixedWidth(16);
        // The button's id is its position, so checkedId can serve directly as the item index.
        group_->addButton(button, i);
        layout->addWidget(button);
    }
    // Takes up any extra width, which would otherwise spread the buttons away from their 30-pixel
    // steps.
    layout->addStretch();
    group_->button(0)->setChecked(true);
    // idClicked comes from clicks and not from setChecked, so choosing an item through
    // setItemIndex does not emit clicked.
    connect(group_, &QButtonGroup::idClicked, this, &TDBRadioGroup::clicked);
}

QRadioButton* TDBRadioGroup::item(int index) const
{
    return qobject_cast<QRadioButton*>(group_->button(index));
}

int TDBRadioGroup::itemIndex() const
{
    return group_->checkedId();
}

// An index without a button, such as -1, unchecks everything, and itemIndex then returns -1.
void TDBRadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* button = group_->button(index)) {
        button->setChecked(true);
        return;
    }
    // An exclusive group does not let its checked button be unchecked, so exclusiveness is lifted
    // for the loop and restored after it.
    group_->setExclusive(false);
    for (QAbstractButton* button : group_->buttons())
        button->setChecked(false);
    group_->setExclusive(true);
}

bool TDBRadioGroup::isItemEnabled(int index) const
{
    const QAbstractButton* button = group_->button(index);
    return button != nullptr && button->isEnabled();
}

// Keeps the three pointers without owning them; a null one disables its button.
DBSelectionMediator::DBSelectionMediator(TDBRadioGroup* group, Domain::EPSG::EPSG_DB* reference,
                                         Domain::EPSG::EPSG_DB* user,
                                         Domain::EPSG::EPSG_DB* working)
    : group_(group), databases_{reference, user, working}
{
    int selected = -1;
    for (int i = 0; i < 3; ++i) {
        group_->item(i)->setEnabled(databases_[i] != nullptr);
        // A later database overrides an earlier one, so working comes before user and user before
        // reference. With reference and user given and working null, item 1 is chosen; with none,
        // nothing is.
        if (databases_[i] != nullptr)
            selected = i;
    }
    group_->setItemIndex(selected);
}

Domain::EPSG::EPSG_DB* DBSelectionMediator::database(int item) const
{
    return item >= 0 && item < 3 ? databases_[item] : nullptr;
}

// Null when no button is checked, as the index is then -1, and also when the checked item's
// database has been forgotten.
Domain::EPSG::EPSG_DB* DBSelectionMediator::selectedDatabase() const
{
    return database(group_->itemIndex());
}

// Compares addresses and does not touch the object. The loop runs through all three items, since
// one database may fill several. A checked button stays checked, so selectedDatabase returns null
// until another item is chosen.
void DBSelectionMediator::forget(const Domain::EPSG::EPSG_DB* database)
{
    for (int i = 0; i < 3; ++i) {
        if (database != nullptr && databases_[i] == database) {
            databases_[i] = nullptr;
            group_->item(i)->setEnabled(false);
        }
    }
}

// Takes the first item whose database is of this kind; without a match the choice stays as it is.
void DBSelectionMediator::selectDatabase(int kind)
{
    for (int i = 0; i < 3; ++i) {
        if (databases_[i] != nullptr && databases_[i]->kind() == kind) {
            group_->setItemIndex(i);
            return;
        }
    }
}

}  // namespace Gui
