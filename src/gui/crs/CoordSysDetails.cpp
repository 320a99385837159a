/*
 * Shows one coordinate system and saves changes to its type, its dimension and the values of the
 * two frames. The constructor builds the widgets and wraps the combos in mediators before loading
 * the record, then fills the lists, and only then selects values in them through fillControls. The
 * base class drives saving: it calls isUnchanged, validateControls and saveEntity in turn, and
 * saveEntity writes a copy, not the shown record. The axis combos are filled and validated but
 * always locked, so they serve for display and as links to the axis forms.
 */
#include "gui/crs/CoordSysDetails.h"

#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordSys.h"
#include "gui/common/ComboMediators.h"
#include "gui/crs/DetailFormParts.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EntityIDFrame.h"
#include "gui/crs/EntityMetaFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Gui {

using Domain::EPSG::EntityType;

TCoordSysDetails::TCoordSysDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database)
    : DBForm(owner, database, EntityType::CoordSys)
{
    setObjectName(QStringLiteral("TCoordSysDetails"));
    const FormSkeleton skeleton =
        makeFormSkeleton(this, QStringLiteral("Coordinate System Details"), 540, 380, 460, 340);
    EditPanel = skeleton.editPanel;
    EntityIdPanel = skeleton.idPanel;
    EntityIdPanel->setMinimumHeight(84);

    QGridLayout* grid = nullptr;
    QWidget* fields = formPanel(EditPanel, grid, 100);
    Type = formCombo(fields);
    addFormRow(grid, QStringLiteral("Type:"), Type);
    Dimension = formCombo(fields);
    addFormRow(grid, QStringLiteral("Dimensions:"), Dimension);
    // Pointers to the members let one loop create the three rows, and the loop further down reuses
    // them for the mediators.
    QComboBox** axes[] = {&Axis1, &Axis2, &Axis3};
    QPushButton** buttons[] = {&Axis1Btn, &Axis2Btn, &Axis3Btn};
    for (int i = 0; i < 3; ++i) {
        *axes[i] = formCombo(fields);
        *buttons[i] = detailButton(fields, QStringLiteral("Axis %1 Details").arg(i + 1));
        addFormRow(grid, QStringLiteral("Axis %1:").arg(i + 1), *axes[i], *buttons[i]);
    }
    const ButtonBarParts bar = finishFormSkeleton(this, skeleton, fields, &EntityMetaPanel, false);
    setButtonBar(bar);

    placeForm(top, left);
    setEditPanel(EditPanel);
    for (int i = 0; i < 3; ++i) {
        // The mediator must exist before its button is connected, since the click handler keeps
        // the raw pointer and asks it for the selected code.
        axisMediators_[i] = std::make_unique<ColumnComboMediator>(*axes[i], ListLayout::Default);
        connectDetailButton(*buttons[i], EntityType::CoordAxis, axisMediators_[i].get());
    }
    typeMediator_ = std::make_unique<SingleColumnComboMediator>(Type);
    typeMediator_->disableWheel();
    dimensionMediator_ = std::make_unique<SingleColumnComboMediator>(Dimension);
    dimensionMediator_->disableWheel();
    fitNameColumnsOnResize(EditPanel, {axisMediators_[0].get(), axisMediators_[1].get(), axisMediators_[2].get()});
    connectLockedCombos({Type, Dimension, Axis1, Axis2, Axis3});
    connectNavigation(PreviousBtn, NextBtn);

    // A missing record has already released the form through setEntity, so the constructor leaves
    // before it touches the null record or the database.
    loadEntity(code);
    if (!hasEntity())
        return;
    auto* idFrame = new TEntityIDFrame(this, EntityIdPanel, coordSys_, canEdit());
    idFrame->useLongName();
    setFrames(idFrame, new TEntityMetaFrame(this, EntityMetaPanel, coordSys_, canEdit()));
    setNavigationButtons(database->coordSysDAO(), code, PreviousBtn, NextBtn);
    // Both lists must be filled before fillControls, which selects by index and by code in them.
    typeMediator_->setItems(Domain::EPSG::coordSysTypeNames());
    refreshEntityList(EntityType::CoordAxis);
    fillControls();
}

TCoordSysDetails::~TCoordSysDetails() = default;

ColumnComboMediator& TCoordSysDetails::axisList(int axis) const
{
    // Numbers outside the range fall on the nearest axis: 0 gives the first mediator and 7 the
    // third.
    return *axisMediators_[std::clamp(axis, 1, 3) - 1];
}

void TCoordSysDetails::loadEntity(int code)
{
    coordSys_ = database() != nullptr ? database()->coordSysDAO().getByCode(code) : nullptr;
    setEntity(coordSys_);
}

void TCoordSysDetails::refreshEntityList(EntityType type)
{
    // A change of axis names refills the axis combos too. Other types do not affect any list on
    // this form.
    if ((type != EntityType::CoordAxis && type != EntityType::CoordAxisName) || database() == nullptr)
        return;
    // One read for the three combos.
    std::vector<Domain::EPSG::EntitySummary> rows;
    database()->coordAxisDAO().summaries(rows);
    for (auto& mediator : axisMediators_)
        mediator->setItems(rows);
}

void TCoordSysDetails::refreshEntityLists()
{
    refreshEntityList(EntityType::CoordAxis);
}

void TCoordSysDetails::fillControls()
{
    if (coordSys_ == nullptr)
        return;
    setWindowTitle(QStringLiteral("Coord System: ") + QString::fromStdString(coordSys_->name));
    typeMediator_->setItemIndex(coordSys_->coordSysType);
    dimensionMediator_->setItems({"1", "2", "3"});
    // Dimensions count from 1 and combo entries from 0, so dimension 2 selects index 1.
    // isUnchanged and saveEntity add the 1 back.
    dimensionMediator_->setItemIndex(coordSys_->dimension - 1);
    const Domain::EPSG::CoordAxis* axes[] = {coordSys_->axis1, coordSys_->axis2, coordSys_->axis3};
    for (int i = 0; i < 3; ++i) {
        // An axis the record does not have clears its combo, so a value from an earlier fill
        // cannot stay visible.
        if (axes[i] != nullptr)
            axisMediators_[i]->selectByCode(axes[i]->code);
        else
            axisMediators_[i]->setItemIndex(-1);
    }
    const bool editable = canEdit();
    idFrame()->showEntity(coordSys_, editable);
    metaFrame()->showEntity(coordSys_, editable);
    // The locks come after the selections above, because each one stores the current index as the
    // one to return to.
    lockComboUnless(Type, editable);
    lockComboUnless(Dimension, editable);
    // The axes belong to their axis records: shown here, never written.
    for (QComboBox* axis : {Axis1, Axis2, Axis3})
        lockComboUnless(axis, false);
}

bool TCoordSysDetails::isUnchanged()
{
    if (coordSys_ == nullptr)
        return true;
    // Compares against the loaded record, so typing a value and then restoring it counts as
    // unchanged.
    return !idFrame()->isChanged() && !metaFrame()->isChanged() && Type->currentIndex() == coordSys_->coordSysType &&
           Dimension->currentIndex() + 1 == coordSys_->dimension;
}

bool TCoordSysDetails::validateControls()
{
    // The index is one less than the dimension: d = 1 means two dimensions and requires axes 1 and
    // 2 but not 3. With no dimension chosen, only the type and the dimension are reported.
    const int d = Dimension->currentIndex();
    return runFieldChecks({
        {Type->currentIndex() < 0, Type},
        {d < 0, Dimension},
        {d >= 0 && Axis1->currentIndex() < 0, Axis1},
        {d >= 1 && Axis2->currentIndex() < 0, Axis2},
        {d >= 2 && Axis3->currentIndex() < 0, Axis3},
    });
}

bool TCoordSysDetails::saveEntity()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || coordSys_ == nullptr)
        return false;
    // Edits go into a separate object, so a refused store leaves the shown record as it was. The
    // full assign comes first to keep the fields this form does not edit; the frames and combos
    // then overwrite theirs.
    Domain::EPSG::CoordSys written;
    written.assign(*coordSys_);
    readFramesInto(written);
    written.coordSysType = Type->currentIndex();
    written.dimension = Dimension->currentIndex() + 1;
    return db->coordSysDAO().store(&written);
}

void TCoordSysDetails::onDatabaseClosed()
{
    coordSys_ = nullptr;
}

}  // namespace Gui
