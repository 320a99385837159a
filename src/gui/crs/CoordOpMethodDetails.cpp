/*
 * Builds a read-only window for one coordinate operation method and lets the user step on from it.
 * The constructor lays out the widgets, connects them, then calls loadEntity, which stores the
 * record in method_ and hands it to the base class. When no record is found the constructor stops
 * there, because the base has already released the form. Otherwise the two frames are attached and
 * fillControls copies the record into the fields and the parameter grid. Later refreshes reuse
 * loadEntity and fillControls, so method_ must be renewed before the controls are filled.
 */
#include "gui/crs/CoordOpMethodDetails.h"

#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "foundation/StringUtils.h"
#include "gui/common/ComboMediators.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/DetailFormParts.h"
#include "gui/crs/EntityIDFrame.h"
#include "gui/crs/EntityMetaFrame.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace Gui {

namespace {

// A read-only field showing the cut text, a button dropping down the full
// text in a popup as wide as the form.
QLineEdit* dropDownField(QWidget* parent, QToolButton*& button, QFrame*& popup, QTextEdit*& text)
{
    // Returns the field and hands back the other three widgets through the reference arguments.
    // The button is not connected here; the caller links it to dropDown with the popup and field
    // that belong together.
    auto* field = new QLineEdit(parent);
    field->setReadOnly(true);
    button = new QToolButton(parent);
    button->setArrowType(Qt::DownArrow);
    // Qt::Popup makes the frame a top-level window that closes on a click outside it, while the
    // parent still owns and deletes it. Its position is therefore given in screen coordinates,
    // which dropDown relies on.
    popup = new QFrame(parent, Qt::Popup);
    popup->setFrameShape(QFrame::Box);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(1, 1, 1, 1);
    text = new QTextEdit(popup);
    text->setReadOnly(true);
    layout->addWidget(text);
    return field;
}

}  // namespace

TCoordOpMethodDetails::TCoordOpMethodDetails(QWidget* owner, int code, int top, int left,
                                             Domain::EPSG::EPSG_DB* database)
    : DBForm(owner, database, Domain::EPSG::EntityType::CoordOpMethod)
{
    setObjectName(QStringLiteral("TCoordOpMethodDetails"));
    const FormSkeleton skeleton =
        makeFormSkeleton(this, QStringLiteral("Coord Operation Method Details"), 560, 520, 460, 420);
    auto* root = skeleton.root;
    EditPanel = skeleton.editPanel;
    auto* edit = skeleton.edit;
    EntityIdPanel = skeleton.idPanel;

    QGridLayout* grid = nullptr;
    QWidget* fields = formPanel(EditPanel, grid, 110);
    Reversible = formCombo(fields);
    addFormRow(grid, QStringLiteral("Reversible:"), Reversible);
    FormulaDropDown = dropDownField(fields, FormulaButton, FormulaPopup, Formula);
    addFormRow(grid, QStringLiteral("Formula:"), FormulaDropDown, FormulaButton);
    ExampleDropDown = dropDownField(fields, ExampleButton, ExamplePopup, Example);
    addFormRow(grid, QStringLiteral("Example:"), ExampleDropDown, ExampleButton);
    edit->addWidget(fields);
    EntityMetaPanel = new QWidget(EditPanel);
    edit->addWidget(EntityMetaPanel);
    auto* bevel = new QFrame(EditPanel);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    edit->addWidget(bevel);
    edit->addWidget(new QLabel(QStringLiteral("Parameters:"), EditPanel));
    ParmGrid = new QTableWidget(0, 4, EditPanel);
    ParmGrid->setHorizontalHeaderLabels(
        {QStringLiteral("Order"), QStringLiteral("Code"), QStringLiteral("Type"), QStringLiteral("Sign Reversal")});
    ParmGrid->verticalHeader()->hide();
    ParmGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    ParmGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ParmGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ParmGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ParmGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without this policy Qt would not emit customContextMenuRequested, and the menu connected
    // below would never open.
    ParmGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    ParmGrid->setWordWrap(false);
    // Follows the viewport as well as the form's own resizeEvent, since the viewport also changes
    // width when the vertical scroll bar comes or goes.
    followResize(ParmGrid->viewport(), [this] { resizeColumns(); });
    edit->addWidget(ParmGrid, 1);
    ParmGridPopupMenu = new QMenu(this);
    ParmGridPopupMenuParameterTypeDetails = ParmGridPopupMenu->addAction(QStringLiteral("Parameter Type Details"));

    const ButtonBarParts bar = makeButtonBar(this, false);
    setButtonBar(bar);
    root->addWidget(bar.bar);

    placeForm(top, left);
    setEditPanel(EditPanel);
    // The mediator needs the finished combo box, and fillControls uses the mediator, so it is made
    // between the two.
    reversibleMediator_ = std::make_unique<YesNoSingleColumnComboMediator>(Reversible);
    resizeColumns();

    // The combo stays enabled, so the user can still open it and pick an entry. The handler then
    // puts back the index that lockComboUnless stored.
    connect(Reversible, qOverload<int>(&QComboBox::activated), this,
            [this] { keepLockedComboSelection(Reversible); });
    connect(FormulaButton, &QToolButton::clicked, this, [this] { dropDown(FormulaPopup, FormulaDropDown); });
    connect(ExampleButton, &QToolButton::clicked, this, [this] { dropDown(ExamplePopup, ExampleDropDown); });
    connect(ParmGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ParmGridDblClick(row); });
    connect(ParmGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The links can be switched off while the form is open, so the state is checked at each
        // request and not once at construction.
        ParmGridPopupMenuParameterTypeDetails->setVisible(detailLinksEnabled());
        if (detailLinksEnabled())
            ParmGridPopupMenu->popup(ParmGrid->viewport()->mapToGlobal(at));
    });
    connect(ParmGridPopupMenuParameterTypeDetails, &QAction::triggered, this, [this] {
        // The menu entry works on the grid's current row. With no current row that is -1, for
        // which parameterCodeAt gives 0.
        showDetailFormCascaded(Domain::EPSG::EntityType::CoordOpParm, this, parameterCodeAt(ParmGrid->currentRow()),
                               this->database());
    });
    // The second argument skips the save question: this form does not override isUnchanged, so
    // there would be nothing to ask about.
    connect(PreviousBtn, &QPushButton::clicked, this, [this] { navigate(true, false); });
    connect(NextBtn, &QPushButton::clicked, this, [this] { navigate(false, false); });

    // Everything above must exist by now, but nothing above may need the record. A null database
    // or an unknown code leaves no entity, and setEntity has then already hidden the form and
    // scheduled its deletion.
    loadEntity(code);
    if (!hasEntity())
        return;
    // Nothing typed here could be saved: the fields are read-only always.
    setFrames(new TEntityIDFrame(this, EntityIdPanel, method_, false),
              new TEntityMetaFrame(this, EntityMetaPanel, method_, false));
    // The database pointer can be dereferenced here, because a null one gives no entity and leaves
    // through the return above.
    setNavigationButtons(database->coordOpMethodDAO(), code, PreviousBtn, NextBtn);
    fillControls();
}

// Defined here and not in the header because deleting the mediator held by the unique_ptr needs
// its complete type, which the header only forward declares.
TCoordOpMethodDetails::~TCoordOpMethodDetails() = default;

void TCoordOpMethodDetails::loadEntity(int code)
{
    // Runs again after each change notice, as the record held before may have been replaced.
    // Passing null to setEntity closes the form.
    method_ = database() != nullptr ? database()->coordOpMethodDAO().getByCode(code) : nullptr;
    setEntity(method_);
}

void TCoordOpMethodDetails::fillControls()
{
    if (method_ == nullptr)
        return;
    setWindowTitle(QStringLiteral("Coord Operation Method: ") + QString::fromStdString(method_->name));
    reversibleMediator_->setValue(method_->reverseOp);
    // The one-line fields get the text cut to 50 characters; the popups below get the whole text
    // from the same record.
    FormulaDropDown->setText(QString::fromStdString(Utils::truncateText(method_->formula, 50, true)));
    ExampleDropDown->setText(QString::fromStdString(Utils::truncateText(method_->example, 50, true)));
    Formula->setPlainText(QString::fromStdString(method_->formula));
    Example->setPlainText(QString::fromStdString(method_->example));

    const auto& parameters = method_->parameters;
    // Old cells must go first: a null parameter is skipped in the loop, so its row would otherwise
    // keep showing the previous contents.
    ParmGrid->clearContents();
    // A method without parameters still shows one blank row. That row has no code cell, so
    // parameterCodeAt returns 0 for it.
    ParmGrid->setRowCount(std::max<int>(1, static_cast<int>(parameters.size())));
    for (size_t i = 0; i < parameters.size(); ++i) {
        const Domain::EPSG::CoordOpParm* parameter = parameters[i];
        // The row stays blank and later rows keep their place. With a null second entry of three,
        // the grid shows orders 1 and 3 with an empty row between them.
        if (parameter == nullptr)
            continue;
        const int row = static_cast<int>(i);
        ParmGrid->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        ParmGrid->setItem(row, 1, new QTableWidgetItem(QString::number(parameter->code)));
        ParmGrid->setItem(row, 2, new QTableWidgetItem(QString::fromStdString(parameter->name)));
        ParmGrid->setItem(row, 3,
                          new QTableWidgetItem(parameter->signReversal ? QStringLiteral("Yes") : QStringLiteral("No")));
    }
    idFrame()->showEntity(method_, false);
    metaFrame()->showEntity(method_, false);
    // Has to follow setValue, because the lock remembers the index that is current at this moment
    // and returns to it after each user pick.
    lockComboUnless(Reversible, false);
}

int TCoordOpMethodDetails::parameterCodeAt(int row) const
{
    // Reads the code back from the grid's text, so column 1 must stay the code column in
    // fillControls. The row test covers the -1 of an empty selection.
    const QTableWidgetItem* item = row >= 0 ? ParmGrid->item(row, 1) : nullptr;
    return item != nullptr ? item->text().toInt() : 0;
}

void TCoordOpMethodDetails::ParmGridDblClick(int row)
{
    if (detailLinksEnabled())
        showDetailFormCascaded(Domain::EPSG::EntityType::CoordOpParm, this, parameterCodeAt(row), database());
}

void TCoordOpMethodDetails::resizeColumns()
{
    // The designed widths 40, 40 and 90, each widened to its header's text,
    // and the type column the rest of the visible width: nothing cut and no
    // sideways scroll.
    const int designed[] = {40, 40, 0, 90};
    int fixed = 0;
    for (int column : {0, 1, 3}) {
        const QString header = ParmGrid->horizontalHeaderItem(column)->text();
        // The 16 pixels are room around the header text. A 50 pixel header in a column designed
        // for 40 gives 66, while a 60 pixel header in the 90 column leaves it at 90.
        const int width = std::max(designed[column], ParmGrid->horizontalHeader()->fontMetrics().horizontalAdvance(header) + 16);
        ParmGrid->setColumnWidth(column, width);
        fixed += width;
    }
    // With 200 pixels used by the other columns, a 500 pixel viewport leaves 300 for the type. At
    // 240 only 40 would remain, so the minimum of 60 applies.
    ParmGrid->setColumnWidth(2, std::max(60, ParmGrid->viewport()->width() - fixed));
}

void TCoordOpMethodDetails::dropDown(QFrame* popup, QLineEdit* field)
{
    popup->resize(width(), height());
    // Only the vertical position comes from the field; the left edge is the form's. A field at y
    // 200 with height 24 puts the popup at (0, 224) in the form, then mapped to the screen.
    popup->move(mapToGlobal(QPoint(0, field->mapTo(this, QPoint(0, field->height())).y())));
    popup->show();
}

void TCoordOpMethodDetails::onDatabaseClosed()
{
    // The pointer must not outlive the database. The texts already shown stay, and fillControls
    // does nothing from now on.
    method_ = nullptr;
}

void TCoordOpMethodDetails::resizeEvent(QResizeEvent* event)
{
    DBForm::resizeEvent(event);
    // A resize can arrive before the constructor has made the grid, when the member still holds
    // its null default.
    if (ParmGrid != nullptr)
        resizeColumns();
}

}  // namespace Gui
