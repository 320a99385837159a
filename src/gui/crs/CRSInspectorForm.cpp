/*
 * Builds a window that picks a coordinate reference system from a combo box, a search dialog or a
 * typed code and shows it in an embedded inspector frame. Search and typed codes go through
 * inspectCRS, which selects the row in the list and then passes the list's selected code to the
 * frame; a pick in the list itself goes to the frame directly. The rows come from refreshCRSList,
 * which depends on the Show Deprecated box and runs again when that box is clicked, CRS entities
 * change or the database changes. The mediator and the frame must exist before the first fill at
 * the end of the constructor.
 */
#include "gui/crs/CRSInspectorForm.h"

#include "gui/common/ControlAccessors.h"
#include "gui/common/ElidingComboBox.h"
#include "gui/common/MessageDialogs.h"
#include "gui/common/WaitCursor.h"
#include "gui/crs/CRSInspectorFrame.h"
#include "gui/crs/EPSGImages.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EntitySearchDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "epsgdb/CoordRefSys_EPSG_DAO.h"
#include "epsgdb/Filter.h"
#include "epsg/model/CoordRefSys.h"

namespace Gui {

namespace {

// Enter in the code box presses "Go" and goes no further.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, std::function<void()> onEnter) : QObject(parent), onEnter_(std::move(onEnter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Both the main Return key and the keypad Enter count. Returning true consumes the key
        // press, so neither the line edit nor its parents see it; other events take the base class
        // path.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                onEnter_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onEnter_;
};

}  // namespace

TCRSInspectorForm::TCRSInspectorForm(QWidget* owner, Domain::EPSG::EPSG_DB* database, const std::string& title,
                                     int crsCode)
    : DBForm(owner, database, Domain::EPSG::EntityType::CRS), initialCRSCode_(crsCode)
{
    setObjectName("CRSInspectorForm");
    setWindowTitle(QString::fromStdString(title.empty() ? "CRS Inspector" : "CRS Inspector - " + title));
    resize(1000, 800);
    // Paired with releaseImages in the destructor. It comes before the instance is asked for the
    // database icon below.
    TEPSG_ImagesForm::ActivateImages();

    auto* controls = new QWidget(this);
    controls->setObjectName("ControlsPanel");
    controls->setFixedHeight(65);
    DBImage = new QLabel(controls);
    DBImage->setObjectName("DBImage");
    DBImage->setFixedSize(48, 48);
    DBImage->setScaledContents(true);
    // The icon index is 0 for the reference database or none at all, 1 for a user database and 2
    // for any other kind.
    const int image = database == nullptr || database->isReference() ? 0 : (database->isUser() ? 1 : 2);
    if (const TEPSG_ImagesForm* images = TEPSG_ImagesForm::instance())
        DBImage->setPixmap(images->DBImageList_48.pixmap(image));
    auto* label1 = new QLabel(QStringLiteral("Select CRS:"), controls);
    label1->setObjectName("Label1");
    CRSList = new ElidingComboBox(controls);
    CRSList->setObjectName("CRSList");
    CRSList->setMinimumWidth(420);
    CRSList->setMaxVisibleItems(20);
    SearchCRSButton = new QPushButton(controls);
    SearchCRSButton->setObjectName("SearchCRSButton");
    SearchCRSButton->setFixedWidth(32);
    auto* label2 = new QLabel(QStringLiteral("Enter Code:"), controls);
    label2->setObjectName("Label2");
    QuickCode = new QLineEdit(controls);
    QuickCode->setObjectName("QuickCode");
    // The upper bound of nine digits fits a 32-bit int. The validator still lets the box be empty,
    // which QuickCodeGoButtonClick checks for itself.
    QuickCode->setValidator(new QIntValidator(0, 999999999, QuickCode));
    QuickCode->setFixedWidth(90);
    QuickCodeGoButton = new QPushButton(QStringLiteral("Go"), controls);
    QuickCodeGoButton->setObjectName("QuickCodeGoButton");
    QuickCodeGoButton->setFixedWidth(40);
    ShowDeprecated = new QCheckBox(QStringLiteral("Show Deprecated"), controls);
    ShowDeprecated->setObjectName("ShowDeprecated");
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(10, 4, 10, 4);
    row->addWidget(DBImage);
    row->addSpacing(8);
    row->addWidget(label1);
    row->addWidget(CRSList, 1);
    row->addWidget(SearchCRSButton);
    row->addSpacing(16);
    row->addWidget(label2);
    row->addWidget(QuickCode);
    row->addWidget(QuickCodeGoButton);
    row->addSpacing(16);
    row->addWidget(ShowDeprecated);
    CRSPanel = new QWidget(this);
    CRSPanel->setObjectName("CRSPanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(controls);
    layout->addWidget(CRSPanel, 1);
    auto* panelLayout = new QVBoxLayout(CRSPanel);
    panelLayout->setContentsMargins(10, 10, 10, 10);

    if (owner != nullptr) {
        // Offsets the form from the owner's top-level window so that both stay visible: an owner
        // window at top 100, left 200 gives 120 and 220. placeForm takes top before left.
        const QRect frame = owner->window()->frameGeometry();
        placeForm(frame.top() + 20, frame.left() + 20);
    } else {
        placeForm(0, 0);
    }
    crsListMediator_ = std::make_unique<CRSIntegrity_ColumnComboMediator>(CRSList, SearchCRSButton);
    inspectorFrame_ = new TCRSInspectorFrame(owner, CRSPanel, database, nullptr);

    // The activated and clicked signals fire on user action only, so selecting a row or setting
    // the check box from code does not run these handlers.
    connect(CRSList, &QComboBox::activated, this, [this] { CRSListChange(); });
    connect(SearchCRSButton, &QPushButton::clicked, this, [this] { SearchCRSButtonClick(); });
    connect(QuickCodeGoButton, &QPushButton::clicked, this, [this] { QuickCodeGoButtonClick(); });
    connect(ShowDeprecated, &QCheckBox::clicked, this, [this] { ShowDeprecatedClick(); });
    // The filter is a child of the form, so it is deleted with it and its captured pointer does
    // not outlive the form's QObject base.
    QuickCode->installEventFilter(new EnterFilter(this, [this] { QuickCodeGoButtonClick(); }));

    // Called in a constructor, this runs this class's own version, even if a derived class
    // overrides it. It uses the mediator and the frame made above.
    fillControls();
}

TCRSInspectorForm::~TCRSInspectorForm()
{
    TEPSG_ImagesForm::releaseImages();
    // The combo box is a child widget, deleted later by the QWidget destructor, so it still exists
    // while its mediator is destroyed.
    crsListMediator_.reset();
}

// Does nothing: the record to show is chosen through inspectCRS.
void TCRSInspectorForm::loadEntity(int /*code*/) {}

void TCRSInspectorForm::fillControls()
{
    TWaitCursor wait;
    refreshCRSList();
    inspectCRS(initialCRSCode_);
    // The starting code is used once. With 4326 passed in, the first fill selects 4326; a later
    // fill passes 0 and selects the first row.
    initialCRSCode_ = 0;
}

void TCRSInspectorForm::onEntitiesChanged(Domain::EPSG::EntityType type)
{
    if (type == Domain::EPSG::EntityType::CRS)
        refreshCRSList();
}

void TCRSInspectorForm::onDatabaseChanged()
{
    refreshCRSList();
}

void TCRSInspectorForm::refreshCRSList()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr)
        return;
    TWaitCursor wait;
    std::vector<Domain::EPSG::EntitySummary> rows;
    auto& dao = db->coordRefSysDAO();
    // The filter is applied in the query, so deprecated systems are absent from the list, not just
    // hidden, while the box is clear.
    if (ShowDeprecated->isChecked())
        dao.summaries(rows);
    else
        dao.summaries(rows, Domain::EPSG::SimpleFilter(Domain::EPSG::SimpleFilter::NOT_DEPRECATED));
    // Integrity states are set by the checks of user and working databases
    // only: reading every CRS of the reference database would find none.
    if (!db->isReference()) {
        // Looks up each listed system by code to copy its integrity state into the row; a code
        // that yields no object gets state 0.
        for (Domain::EPSG::EntitySummary& row : rows) {
            const Domain::EPSG::CoordRefSys* crs = dao.getByCode(row.code);
            row.integrityState = crs != nullptr ? crs->integrityState() : 0;
        }
    }
    crsListMediator_->setItems(std::move(rows));
}

// Code 0 stands for no particular system and selects the first row.
void TCRSInspectorForm::inspectCRS(int code)
{
    if (database() == nullptr)
        return;
    if (code != 0)
        crsListMediator_->selectByCode(code);
    else
        crsListMediator_->setItemIndex(0);
    // Reads the code back from the list instead of using the argument, so the frame follows the
    // row the list has selected.
    inspectorFrame_->showCRS(crsListMediator_->selectedCode(), true);
    inspectorFrame_->showNode(0);
}

void TCRSInspectorForm::CRSListChange()
{
    inspectorFrame_->showCRS(crsListMediator_->selectedCode(), true);
    inspectorFrame_->showNode(0);
    // Moves the keyboard focus out of the combo box after a pick, which inspectCRS does not do.
    inspectorFrame_->setFocus();
}

void TCRSInspectorForm::SearchCRSButtonClick()
{
    if (database() == nullptr)
        return;
    inspectCRS(searchCRS("Select Coordinate Reference System", static_cast<Domain::EPSG::CRSFilterKind>(0),
                         database(), ShowDeprecated->isChecked()));
}

void TCRSInspectorForm::QuickCodeGoButtonClick()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || QuickCode->text().trimmed().isEmpty())
        return;
    // The blank check above keeps an empty box from being read as the default code 0.
    const int code = Utils::controlInt(QuickCode, 0);
    const Domain::EPSG::CoordRefSys* crs = db->coordRefSysDAO().getByCode(code);
    if (crs == nullptr) {
        showWarning("Unable to find CRS with code " + std::to_string(code));
        return;
    }
    // A deprecated system has no row while the box is clear, so it is refused here before
    // inspectCRS tries to select it. With the box checked, the same code goes through.
    if (crs->metaData.deprecated && !ShowDeprecated->isChecked()) {
        showWarning("CRS with code " + std::to_string(code) + " is deprecated.");
        return;
    }
    inspectCRS(code);
}

void TCRSInspectorForm::ShowDeprecatedClick()
{
    refreshCRSList();
}

void TCRSInspectorForm::closeEvent(QCloseEvent* event)
{
    // A released form skips the frame's canClose question. Otherwise a refusal ignores the event,
    // which keeps the window open and leaves the base class handler uncalled.
    if (!isReleased() && !inspectorFrame_->canClose()) {
        event->ignore();
        return;
    }
    DBForm::closeEvent(event);
}

}  // namespace Gui
