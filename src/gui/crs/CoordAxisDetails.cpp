/*
 * Shows one coordinate axis in a form and writes edited values back to its database. The
 * constructor builds the controls, loads the axis by its code, fills the two combo lists and then
 * copies the axis into the controls. The other methods work on the same axis_ pointer, which comes
 * from the database's DAO and is null when there is no axis or the database was closed. Name and
 * unit are held as codes by the mediators, so their lists must be filled before a code can be
 * selected. Saving goes through a separate copy and leaves axis_ itself alone.
 */
#include "gui/crs/CoordAxisDetails.h"

#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordAxis.h"
#include "foundation/StringUtils.h"
#include "gui/crs/DetailFormParts.h"
#include "gui/crs/DictionaryFormRules.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EntityIDFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Gui {

using Domain::EPSG::EntityType;

TCoordAxisDetails::TCoordAxisDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database)
    : DBForm(owner, database, EntityType::CoordAxis)
{
    setObjectName(QStringLiteral("TCoordAxisDetails"));
    const FormSkeleton skeleton =
        makeFormSkeleton(this, QStringLiteral("Coordinate Axis Details"), 500, 270, 420, 250);
    EditPanel = skeleton.editPanel;
    EntityIdPanel = skeleton.idPanel;

    QGridLayout* grid = nullptr;
    QWidget* fields = formPanel(EditPanel, grid, 110);
    // The limit of 80 characters applies to the three text fields, the order number included.
    auto edit = [fields] {
        auto* field = new QLineEdit(fields);
        field->setMaxLength(80);
        return field;
    };
    Name = formCombo(fields);
    NameBtn = detailButton(fields, QStringLiteral("Axis Name Details"));
    addFormRow(grid, QStringLiteral("Name:"), Name, NameBtn);
    Orientation = edit();
    addFormRow(grid, QStringLiteral("Orientation:"), Orientation);
    Abbreviation = edit();
    addFormRow(grid, QStringLiteral("Abbreviation:"), Abbreviation);
    UOM = formCombo(fields);
    UOMBtn = detailButton(fields, QStringLiteral("Unit of Measure Details"));
    addFormRow(grid, QStringLiteral("Unit of Measure:"), UOM, UOMBtn);
    Order = edit();
    addFormRow(grid, QStringLiteral("Order:"), Order);
    const ButtonBarParts bar = finishFormSkeleton(this, skeleton, fields, nullptr, false);
    setButtonBar(bar);

    placeForm(top, left);
    setEditPanel(EditPanel);
    // The mediators come before the connections below, which receive plain pointers to them. The
    // form owns them, so those pointers hold as long as the form does.
    nameMediator_ = std::make_unique<ColumnComboMediator>(Name, ListLayout::Default);
    uomMediator_ = std::make_unique<ColumnComboMediator>(UOM, ListLayout::Default);
    connectDetailButton(NameBtn, EntityType::CoordAxisName, nameMediator_.get());
    connectDetailButton(UOMBtn, EntityType::UOM, uomMediator_.get());
    fitNameColumnsOnResize(EditPanel, {nameMediator_.get(), uomMediator_.get()});
    connectLockedCombos({Name, UOM});
    connectNavigation(PreviousBtn, NextBtn);

    loadEntity(code);
    // Without an axis the form has its empty controls but no identification frame. fillControls()
    // and isUnchanged() therefore test axis_ before they touch idFrame().
    if (!hasEntity())
        return;
    auto* idFrame = new TEntityIDFrame(this, EntityIdPanel, axis_, canEdit());
    idFrame->hideDeprecated();
    idFrame->hideName();
    setFrames(idFrame, nullptr);
    setNavigationButtons(database->coordAxisDAO(), code, PreviousBtn, NextBtn);
    // The lists go first, because fillControls() selects entries by code and would find none in an
    // empty combo.
    refreshEntityLists();
    fillControls();
}

TCoordAxisDetails::~TCoordAxisDetails() = default;

// axis_ is null when there is no database or the code is not found. The base class is told in
// either case, so hasEntity() can be asked right afterwards.
void TCoordAxisDetails::loadEntity(int code)
{
    axis_ = database() != nullptr ? database()->coordAxisDAO().getByCode(code) : nullptr;
    setEntity(axis_);
}

// Both calls receive the requested type next to the type their own list holds, so a caller names a
// type and need not know which combo shows it.
void TCoordAxisDetails::refreshEntityList(EntityType type)
{
    refillList(type, EntityType::CoordAxisName, *nameMediator_);
    refillList(type, EntityType::UOM, *uomMediator_);
}

void TCoordAxisDetails::refreshEntityLists()
{
    refreshEntityList(EntityType::CoordAxisName);
    refreshEntityList(EntityType::UOM);
}

// The title and the Name combo both depend on the axis name. All controls are filled from axis_
// again, not just these two.
void TCoordAxisDetails::onEntitiesChanged(EntityType type)
{
    if (type == EntityType::CoordAxisName)
        fillControls();
}

void TCoordAxisDetails::onDatabaseChanged()
{
    fillControls();
}

// Copies axis_ into the controls and then locks or unlocks them according to canEdit(). Without an
// axis everything stays as it is.
void TCoordAxisDetails::fillControls()
{
    if (axis_ == nullptr)
        return;
    setWindowTitle(QStringLiteral("Coordinate Axis: ") + QString::fromStdString(axis_->getName()));
    nameMediator_->selectByCode(axis_->axisNameCode);
    Orientation->setText(QString::fromStdString(axis_->orientation));
    Abbreviation->setText(QString::fromStdString(axis_->abbreviation));
    uomMediator_->selectByCode(axis_->uomCode);
    Order->setText(QString::number(axis_->order));
    const bool editable = canEdit();
    idFrame()->showEntity(axis_, editable);
    lockComboUnless(Name, editable);
    lockComboUnless(UOM, editable);
    for (QLineEdit* field : {Orientation, Abbreviation, Order})
        field->setReadOnly(!editable);
}

// Orientation and abbreviation are compared untrimmed, so an added space counts as a change even
// though saving trims it. The integer test is needed as well: "abc" converts to the default 0 and
// would look unchanged on an axis whose order is 0.
bool TCoordAxisDetails::isUnchanged()
{
    if (axis_ == nullptr)
        return true;
    return !idFrame()->isChanged() && !nameMediator_->differsFrom(axis_->axisName) &&
           !uomMediator_->differsFrom(axis_->uom) && Orientation->text().toStdString() == axis_->orientation &&
           Abbreviation->text().toStdString() == axis_->abbreviation &&
           Utils::strToIntDef(Utils::trim(Order->text().toStdString()), 0) == axis_->order &&
           isIntegerText(Order->text().toStdString());
}

// Each pair holds a condition that is true when the control is wrong. An index below 0 means that
// nothing is selected in the combo.
bool TCoordAxisDetails::validateControls()
{
    return runFieldChecks({{Name->currentIndex() < 0, Name},
                           {UOM->currentIndex() < 0, UOM},
                           {!isIntegerText(Order->text().toStdString()), Order}});
}

bool TCoordAxisDetails::saveEntity()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || axis_ == nullptr)
        return false;
    // The new values go into a copy, so axis_ still holds the old ones if the store fails and
    // isUnchanged() keeps reporting the edits. assign() comes first, or it would overwrite the
    // values set below.
    Domain::EPSG::CoordAxis written;
    written.assign(*axis_);
    written.axisNameCode = nameMediator_->selectedCode();
    written.orientation = Utils::trim(Orientation->text().toStdString());
    written.abbreviation = Utils::trim(Abbreviation->text().toStdString());
    written.uomCode = uomMediator_->selectedCode();
    written.order = Utils::strToIntDef(Utils::trim(Order->text().toStdString()), 0);
    return db->coordAxisDAO().store(&written);
}

// The axis came from the closed database's DAO, so the pointer is dropped. The null tests in the
// other methods then keep them from using it.
void TCoordAxisDetails::onDatabaseClosed()
{
    axis_ = nullptr;
}

}  // namespace Gui
