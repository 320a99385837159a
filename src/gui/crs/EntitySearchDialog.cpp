/*
 * Lets the user pick one coordinate reference system or operation in a modal dialog and gives back
 * its code, or 0 when none was picked. The search functions pack their arguments into a request
 * for runSearch(), which passes it to an installed opener or else runs the dialog. Inside the
 * dialog each change of type, extent or text ends in refreshResultList(), which asks the
 * EntitySearch object for rows; the extent list has to be refreshed before it, because the result
 * depends on the extent selected there. The functions at the end fill combo and list boxes with
 * summaries and store each code as item data, from which the selection is read back.
 */
#include "gui/crs/EntitySearchDialog.h"

#include "epsgdb/Area_EPSG_DAO.h"
#include "epsgdb/EPSG_DAO.h"
#include "epsgdb/Extent_EPSG_DAO.h"
#include "epsgdb/Filter.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/ModalRunner.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/EPSGListMediators.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Gui {

namespace {

// The extent list's room, in pixels, before it is cut to whole rows.
constexpr int kExtentListHeight = 192;

// A list at most `room` pixels high that ends on a row boundary; without
// rows it takes any height.
void showWholeRows(QTreeWidget* list, int room)
{
    // Qt answers -1 for a list without rows, so no row height is known then.
    const int row = list->sizeHintForRow(0);
    if (row <= 0) {
        // Lifts a limit set earlier, so that an emptied list does not stay at its old height.
        list->setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    // The height that rows cannot use: the frame at top and bottom, then the header and a visible
    // horizontal scroll bar.
    int chrome = 2 * list->frameWidth();
    if (!list->isHeaderHidden())
        chrome += list->header()->sizeHint().height();
    if (list->horizontalScrollBar()->isVisible())
        chrome += list->horizontalScrollBar()->height();
    // With room 192, chrome 26 and rows of 17 pixels, 166 / 17 gives 9 rows and a height of 26 +
    // 153 = 179. At least one row is kept, even if that takes more than the room.
    const int rows = std::max(1, (room - chrome) / row);
    list->setMaximumHeight(chrome + rows * row);
}

// A static inside the function is built on first use, so it does not depend on the order in which
// other statics are set up. The reference lets setSearchOpener() replace it.
SearchOpener& installedOpener()
{
    static SearchOpener opener;
    return opener;
}

QToolButton* clearButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setToolTip(QStringLiteral("Clear filter"));
    button->setAutoRaise(true);
    TEPSG_ImagesForm::setButtonImage(button, 1);
    return button;
}

// Changes a copy of the label's own font, so family and size stay those of the dialog.
QLabel* header(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

TEntitySearchDialog::TEntitySearchDialog(QWidget* owner, const std::string& title,
                                         bool crsSearch, int kind,
                                         Domain::EPSG::EPSG_DB* database, bool showDeprecated)
    : QDialog(owner), DBBinding(database), crsSearch_(crsSearch)
{
    // Has to exist before the header label asks it for its title and before fillControls() at the
    // end runs the first search.
    if (crsSearch)
        search_ = std::make_unique<CRSEntitySearch>(kind, database, showDeprecated);
    else
        search_ = std::make_unique<CoordOpEntitySearch>(kind, database, showDeprecated);
    // Comes before the clear buttons are made, since they take their image from this form. The
    // destructor releases the images again.
    TEPSG_ImagesForm::ActivateImages();
    setWindowTitle(QString::fromStdString(title));
    // CustomizeWindowHint turns off the default title bar buttons, so the window shows a title but
    // no close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setSizeGripEnabled(true);
    resize(620, 640);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header(QStringLiteral("Type"), this));
    SelectionList = new QListWidget(this);
    SelectionList->setObjectName(QStringLiteral("SelectionList"));
    SelectionList->setMaximumHeight(130);
    layout->addWidget(SelectionList);

    auto* extentHeader = new QHBoxLayout();
    FilterByExtent = new QCheckBox(QStringLiteral("Filter by Extent"), this);
    ExtentHeaderLabel = header(QStringLiteral("Extent"), this);
    extentHeader->addWidget(FilterByExtent);
    extentHeader->addWidget(ExtentHeaderLabel);
    extentHeader->addStretch();
    layout->addLayout(extentHeader);
    ExtentPanel = new QWidget(this);
    auto* extentLayout = new QVBoxLayout(ExtentPanel);
    extentLayout->setContentsMargins(0, 0, 0, 0);
    auto* extentFilterRow = new QHBoxLayout();
    extentFilterRow->addWidget(new QLabel(QStringLiteral("Filter:"), ExtentPanel));
    ExtentFilter = new QLineEdit(ExtentPanel);
    extentFilterRow->addWidget(ExtentFilter);
    ClearExtentFilterButton = clearButton(ExtentPanel);
    extentFilterRow->addWidget(ClearExtentFilterButton);
    extentLayout->addLayout(extentFilterRow);
    ExtentList = new QTreeWidget(ExtentPanel);
    ExtentList->setMinimumHeight(120);
    // A starting size until the layout sets one, which for this list happens only when its panel
    // is shown.
    ExtentList->resize(580, kExtentListHeight);
    extentLayout->addWidget(ExtentList);
    layout->addWidget(ExtentPanel);

    auto* entityHeader = new QHBoxLayout();
    EntityHeaderLabel = header(QString::fromStdString(search_->title()), this);
    entityHeader->addWidget(EntityHeaderLabel);
    entityHeader->addStretch();
    entityHeader->addWidget(new QLabel(QStringLiteral("Filter:"), this));
    EntityFilter = new QLineEdit(this);
    EntityFilter->setMinimumWidth(200);
    entityHeader->addWidget(EntityFilter);
    ClearEntityFilterButton = clearButton(this);
    entityHeader->addWidget(ClearEntityFilterButton);
    layout->addLayout(entityHeader);
    // The result list stands in a host of its own: it fills the host in
    // whole rows, the part of a row left over stays below it.
    EntityListHost = new QWidget(this);
    auto* hostLayout = new QVBoxLayout(EntityListHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    EntityList = new QTreeWidget(EntityListHost);
    EntityList->resize(580, 300);
    // The stretch factor gives the list the host's whole height, up to the maximum that
    // showWholeRows() sets.
    hostLayout->addWidget(EntityList, 1);
    layout->addWidget(EntityListHost, 1);

    auto* buttons = new QHBoxLayout();
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    OkBtn->setObjectName(QStringLiteral("OkBtn"));
    OkBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    DetailsBtn = new QPushButton(QStringLiteral("Details"), this);
    buttons->addWidget(OkBtn);
    buttons->addWidget(CancelBtn);
    buttons->addStretch();
    buttons->addWidget(DetailsBtn);
    layout->addLayout(buttons);

    // The mediators wrap the two trees, so the trees are made first. Everything that reads a
    // selection or fills a list goes through them.
    extentMediator_ = std::make_unique<ColumnListBoxMediator>(ExtentList, ListLayout::Default);
    resultMediator_ = std::make_unique<CRS_ColumnListBoxMediator>(EntityList);
    // The lists get their width from the layout, the extent list only once
    // it is shown: their name columns follow their own resizes.
    ExtentList->installEventFilter(this);
    EntityList->installEventFilter(this);
    // The host is watched for its height, which decides how many whole rows fit in the result
    // list.
    EntityListHost->installEventFilter(this);

    // A click on the row that is already current does not emit currentRowChanged; this connection
    // catches it. The other one covers the keyboard.
    connect(SelectionList, &QListWidget::itemClicked, this, [this] { SelectionListClick(); });
    connect(SelectionList, &QListWidget::currentRowChanged, this, [this] {
        // fillControls() moves the current row itself and refreshes afterwards, so the changes it
        // causes are ignored here.
        if (!filling_)
            SelectionListClick();
    });
    // clicked is emitted for the user's action but not by setChecked(), so code that ticks the box
    // has to refresh the lists itself.
    connect(FilterByExtent, &QCheckBox::clicked, this, [this] {
        refreshExtentList();
        refreshResultList();
    });
    // The extent list goes first: refilling it can change the selected extent, which the result
    // list reads.
    connect(ExtentFilter, &QLineEdit::textChanged, this, [this] {
        refreshExtentList();
        refreshResultList();
    });
    connect(ClearExtentFilterButton, &QToolButton::clicked, this, [this] {
        // With signals blocked, clear() does not start the textChanged handler, and the lists are
        // refreshed once, by the calls below.
        ExtentFilter->blockSignals(true);
        ExtentFilter->clear();
        ExtentFilter->blockSignals(false);
        refreshExtentList();
        refreshResultList();
    });
    connect(ExtentList, &QTreeWidget::itemClicked, this, [this] { refreshResultList(); });
    connect(EntityFilter, &QLineEdit::textChanged, this, [this] { refreshResultList(); });
    connect(ClearEntityFilterButton, &QToolButton::clicked, this, [this] {
        EntityFilter->blockSignals(true);
        EntityFilter->clear();
        EntityFilter->blockSignals(false);
        refreshResultList();
    });
    connect(OkBtn, &QPushButton::clicked, this, [this] { OkBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(DetailsBtn, &QPushButton::clicked, this, [this] { showSelectedDetails(); });
    // A double click shows the details; it does not choose the entity and close the dialog.
    connect(EntityList, &QTreeWidget::itemDoubleClicked, this, [this] { showSelectedDetails(); });
    // Comes last because it uses the controls, the mediators and the search. Filling while nothing
    // is shown yet means the dialog opens with its first result.
    fillControls();
}

TEntitySearchDialog::~TEntitySearchDialog()
{
    search_.reset();
    // Balances the ActivateImages() call in the constructor.
    TEPSG_ImagesForm::releaseImages();
}

ColumnListBoxMediator& TEntitySearchDialog::resultList() const
{
    return *resultMediator_;
}

ColumnListBoxMediator& TEntitySearchDialog::extentList() const
{
    return *extentMediator_;
}

// typeNames() puts the search back to "RECENTLY USED", so each refill drops the user's type
// choice. The texts and the extent check box keep their state and apply to the new result.
void TEntitySearchDialog::fillControls()
{
    filling_ = true;
    SelectionList->clear();
    for (const std::string& item : search_->typeNames())
        SelectionList->addItem(QString::fromStdString(item));
    // Shows the type that typeNames() has just chosen; filling_ keeps this from starting a search.
    SelectionList->setCurrentRow(search_->currentType());
    filling_ = false;
    refreshExtentList();
    refreshResultList();
}

// Without a database the controls stay as they are.
void TEntitySearchDialog::databaseChanged()
{
    if (database() != nullptr)
        fillControls();
}

void TEntitySearchDialog::showSelectedDetails()
{
    // Candidates can still be listed after the database was closed, so a selected row alone is not
    // enough to open a detail form.
    if (database() == nullptr || resultMediator_->itemIndex() < 0)
        return;
    showDetailFormCascaded(crsSearch_ ? Domain::EPSG::EntityType::CRS : Domain::EPSG::EntityType::CoordOp,
                           this, resultMediator_->selectedCode(), database());
}

// The constructor has already filled the result from the database; the refill replaces it with
// rows from the candidates.
void TEntitySearchDialog::setCandidates(const std::vector<Domain::EPSG::EntitySummary>& list)
{
    search_->setCandidates(list);
    fillControls();
}

void TEntitySearchDialog::SelectionListClick()
{
    // Works because the rows of SelectionList stand in the order of typeNames(), so a row number
    // is also a type index.
    search_->setCurrentType(SelectionList->currentRow());
    refreshResultList();
}

void TEntitySearchDialog::refreshExtentList()
{
    // The early return skips fitListRows(), which is made up for by the refreshResultList() call
    // that follows each call of this method.
    if (!FilterByExtent->isChecked()) {
        ExtentHeaderLabel->setEnabled(false);
        ExtentPanel->hide();
        return;
    }
    ExtentHeaderLabel->setEnabled(true);
    ExtentPanel->show();
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || db->hasError()) {
        extentMediator_->clear();
        return;
    }
    const std::string text = ExtentFilter->text().toStdString();
    // Extent and area codes come from different tables. EntitySearch makes the same test when it
    // builds its filter, so the selected code is read as what was listed here.
    if (db->isCurrentModel()) {
        const Domain::EPSG::Filter filter =
            text.empty() ? Domain::EPSG::Filter()
                         : Domain::EPSG::Filter(Domain::EPSG::FilterByPartialExtentNameOrCode(text));
        extentMediator_->fillWithFilter(db->extentDAO(), filter);
    } else {
        const Domain::EPSG::Filter filter =
            text.empty() ? Domain::EPSG::Filter()
                         : Domain::EPSG::Filter(Domain::EPSG::FilterByPartialAreaNameOrCode(text));
        extentMediator_->fillWithFilter(db->areaDAO(), filter);
    }
    fitListRows();
}

void TEntitySearchDialog::refreshResultList()
{
    // While the box is unticked, a selection left in the hidden list is ignored, and 0 means no
    // restriction.
    const int extentCode = FilterByExtent->isChecked() ? extentMediator_->selectedCode() : 0;
    resultMediator_->setItems(search_->search(extentCode, EntityFilter->text().toStdString()));
    // Selecting the first row lets OK and Details work at once, without a click in the list.
    if (resultMediator_->itemCount() > 0)
        resultMediator_->setItemIndex(0);
    // The row height is known only when there are rows, so the fit is repeated after each fill.
    fitListRows();
}

// With nothing selected the dialog stays open after the message, so that the user can choose or
// cancel.
void TEntitySearchDialog::OkBtnClick()
{
    if (resultMediator_->itemIndex() < 0) {
        showError("No Coordinate Reference System selected\n\n");
        return;
    }
    // Stored before accept() ends the modal loop, since runSearch() reads it right after that.
    // Only OK adds to the recently used codes; Cancel and Details do not.
    chosenCode_ = resultMediator_->selectedCode();
    search_->addRecentCode(chosenCode_);
    accept();
}

void TEntitySearchDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The mediators are made late in the constructor, so a resize before that finds none.
    if (extentMediator_)
        extentMediator_->fitNameColumn();
    if (resultMediator_)
        resultMediator_->fitNameColumn();
}

bool TEntitySearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize) {
        // Only the host starts a new fit of the rows. The fit changes the height of the lists
        // themselves, so doing it on their own resizes would make it trigger itself.
        if (watched == EntityListHost)
            fitListRows();
        else if (watched == ExtentList && extentMediator_)
            extentMediator_->fitNameColumn();
        else if (watched == EntityList && resultMediator_)
            resultMediator_->fitNameColumn();
    }
    // The event is passed on, so the watched widgets still do their own resize work.
    return QDialog::eventFilter(watched, event);
}

void TEntitySearchDialog::fitListRows()
{
    showWholeRows(ExtentList, kExtentListHeight);
    // Measured by the host, not the list, whose height is already cut and could not grow again.
    showWholeRows(EntityList, EntityListHost->height());
}

void TEntitySearchDialog::databaseWasClosed()
{
    // From here on the search runs no query. Extents came from the database and are cleared;
    // candidates are held in memory, so their rows can stay.
    search_->forgetDatabase();
    extentMediator_->clear();
    if (search_->candidates().empty())
        resultMediator_->clear();
}

// ---------------------------------------------------------------------------

SearchOpener setSearchOpener(SearchOpener opener)
{
    // The former opener is handed back, so a caller can install its own for a while and then
    // restore the old one.
    SearchOpener previous = std::move(installedOpener());
    installedOpener() = std::move(opener);
    return previous;
}

namespace {

int runSearch(const SearchRequest& request)
{
    // Tested before the opener, so an opener is not called without a database, not even for a list
    // of candidates.
    if (request.database == nullptr)
        return 0;
    if (installedOpener())
        return installedOpener()(request);
    // Lives on the stack and has no parent, so it is destroyed when this function returns, after
    // the chosen code was read.
    TEntitySearchDialog dialog(nullptr, request.title, request.crsSearch, request.kind,
                               request.database, request.showDeprecated);
    if (request.candidates != nullptr)
        dialog.setCandidates(*request.candidates);
    const int result = execModal(dialog);
    // 0 means cancelled; callers cannot tell it from a missing database.
    return result == QDialog::Accepted ? dialog.chosenCode() : 0;
}

}  // namespace

int searchCRS(const std::string& title, Domain::EPSG::CRSFilterKind kind,
              Domain::EPSG::EPSG_DB* database, bool showDeprecated)
{
    // The values go by position, so their order has to follow SearchRequest; true selects the CRS
    // search.
    return runSearch({title, true, kind, database, showDeprecated, nullptr});
}

int searchCoordOp(const std::string& title, Domain::EPSG::CoordOpFilterKind kind,
                  Domain::EPSG::EPSG_DB* database, bool showDeprecated)
{
    return runSearch({title, false, kind, database, showDeprecated, nullptr});
}

int searchCoordOpInList(const std::string& title, Domain::EPSG::CoordOpFilterKind kind,
                        const std::vector<Domain::EPSG::EntitySummary>& candidates,
                        Domain::EPSG::EPSG_DB* database)
{
    // Passes a pointer to the caller's list, valid only during this call, so an opener must not
    // keep it. Deprecated entities are allowed.
    return runSearch({title, false, kind, database, true, &candidates});
}

// ---------------------------------------------------------------------------

namespace {

// With the code, 4326 and "WGS 84" give "4326  WGS 84", with two spaces between them.
QString itemText(const Domain::EPSG::EntitySummary& summary, bool withCode)
{
    const QString name = QString::fromStdString(summary.name);
    return withCode ? QString::number(summary.code) + QStringLiteral("  ") + name : name;
}

}  // namespace

void fillStringsWithSummaries(QComboBox* combo,
                              const std::vector<Domain::EPSG::EntitySummary>& summaries,
                              bool withCode)
{
    // Avoids a repaint for each item. Signals are not blocked, so slots connected to the combo box
    // still run during the fill.
    combo->setUpdatesEnabled(false);
    combo->clear();
    for (const auto& summary : summaries)
        combo->addItem(itemText(summary, withCode), summary.code);
    combo->setUpdatesEnabled(true);
}

void fillStringsWithSummaries(QListWidget* list,
                              const std::vector<Domain::EPSG::EntitySummary>& summaries,
                              bool withCode)
{
    list->setUpdatesEnabled(false);
    list->clear();
    for (const auto& summary : summaries) {
        // Giving the list as parent appends the item and makes the list its owner.
        auto* item = new QListWidgetItem(itemText(summary, withCode), list);
        item->setData(Qt::UserRole, summary.code);
    }
    list->setUpdatesEnabled(true);
}

void fillComboWithSummaries(QComboBox* combo,
                            const std::vector<Domain::EPSG::EntitySummary>& summaries)
{
    // Keeps the position, not the code. Index 2 stays selected in a new list of 4 items, while
    // index 5 becomes -1, which is no selection; -1 stays -1.
    const int remembered = combo->currentIndex();
    fillStringsWithSummaries(combo, summaries, true);
    combo->setCurrentIndex(remembered < combo->count() ? remembered : -1);
}

void fillComboFromDAO(QComboBox* combo, Domain::EPSG::EPSG_DAO& dao)
{
    std::vector<Domain::EPSG::EntitySummary> summaries;
    // Called without a filter, so the summaries are not narrowed down here.
    dao.summaries(summaries);
    fillComboWithSummaries(combo, summaries);
}

void selectItemByCode(QComboBox* combo, int code)
{
    // 0 means no code and leaves the selection alone, as does a code that is not in the list.
    if (code == 0)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        const QVariant data = combo->itemData(i);
        // Items that were added without data are passed over. The first match wins.
        if (data.isValid() && data.toInt() == code) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

int selectedComboCode(const QComboBox* combo)
{
    const int index = combo->currentIndex();
    // An item without data also gives 0, since an invalid QVariant converts to 0.
    return index < 0 ? 0 : combo->itemData(index).toInt();
}

int selectedListBoxCode(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    // In Qt the current item can be unselected, so being current is not enough to count as the
    // choice.
    return item == nullptr || !item->isSelected() ? 0 : item->data(Qt::UserRole).toInt();
}

}  // namespace Gui
