/*
 * Shows one prime meridian record in a form and writes the edited fields back to the database. The
 * constructor builds the widgets, loads the record, then fills the unit list and the fields from
 * it. From then on meridian_ is the reference: isUnchanged compares the fields with it and
 * saveEntity starts from a copy of it. A null meridian_ means there is nothing to show or save,
 * and filling, comparing and saving test for that first.
 */
#include "gui/crs/PrimeMeridianDetails.h"

#include "epsgdb/EPSG_DB.h"
#include "epsg/model/PrimeMeridian.h"
#include "foundation/NumberFormat.h"
#include "gui/crs/DetailFormParts.h"
#include "gui/crs/DictionaryFormRules.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EntityIDFrame.h"
#include "gui/crs/EntityMetaFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Gui {

using Domain::EPSG::EntityType;

TPrimeMeridianDetails::TPrimeMeridianDetails(QWidget* owner, int code, int top, int left,
                                             Domain::EPSG::EPSG_DB* database)
    : DBForm(owner, database, EntityType::PM)
{
    setObjectName(QStringLiteral("TPrimeMeridianDetails"));
    const FormSkeleton skeleton =
        makeFormSkeleton(this, QStringLiteral("Prime Meridian Details"), 500, 260, 420, 240);
    EditPanel = skeleton.editPanel;
    EntityIdPanel = skeleton.idPanel;

    QGridLayout* grid = nullptr;
    QWidget* fields = formPanel(EditPanel, grid, 145);
    GLon = new QLineEdit(fields);
    GLon->setMaxLength(80);
    addFormRow(grid, QStringLiteral("Greenwich Longitude:"), GLon);
    UOM = formCombo(fields);
    UOMBtn = detailButton(fields, QStringLiteral("Unit of Measure Details"));
    addFormRow(grid, QStringLiteral("Unit of Measure:"), UOM, UOMBtn);
    // Sets EntityMetaPanel through its address, so it has to run before the meta frame is built on
    // that panel.
    const ButtonBarParts bar = finishFormSkeleton(this, skeleton, fields, &EntityMetaPanel, false);
    setButtonBar(bar);

    placeForm(top, left);
    setEditPanel(EditPanel);
    uomMediator_ = std::make_unique<ColumnComboMediator>(UOM, ListLayout::Default);
    connectDetailButton(UOMBtn, EntityType::UOM, uomMediator_.get());
    fitNameColumnsOnResize(EditPanel, {uomMediator_.get()});
    connectLockedCombos({UOM});
    connectNavigation(PreviousBtn, NextBtn);

    // Called from the constructor, this runs this class's own loadEntity. Without a record the
    // form stops here, with no frames and no filled fields.
    loadEntity(code);
    if (!hasEntity())
        return;
    setFrames(new TEntityIDFrame(this, EntityIdPanel, meridian_, canEdit()),
              new TEntityMetaFrame(this, EntityMetaPanel, meridian_, canEdit()));
    setNavigationButtons(database->primeMeridianDAO(), code, PreviousBtn, NextBtn);
    // The unit list needs its rows before fillControls can select one by code.
    refreshEntityLists();
    fillControls();
}

// Defined here because the class header only forward-declares ColumnComboMediator, and unique_ptr
// needs the full type to delete it.
TPrimeMeridianDetails::~TPrimeMeridianDetails() = default;

void TPrimeMeridianDetails::loadEntity(int code)
{
    meridian_ = database() != nullptr ? database()->primeMeridianDAO().getByCode(code) : nullptr;
    setEntity(meridian_);
}

void TPrimeMeridianDetails::refreshEntityList(EntityType type)
{
    refillList(type, EntityType::UOM, *uomMediator_);
}

void TPrimeMeridianDetails::refreshEntityLists()
{
    refreshEntityList(EntityType::UOM);
}

void TPrimeMeridianDetails::fillControls()
{
    if (meridian_ == nullptr)
        return;
    setWindowTitle(QStringLiteral("Prime Meridian: ") + QString::fromStdString(meridian_->name));
    GLon->setText(QString::fromStdString(Utils::floatToStr(meridian_->greenwichLongitude)));
    uomMediator_->selectByCode(meridian_->uomCode);
    const bool editable = canEdit();
    idFrame()->showEntity(meridian_, editable);
    metaFrame()->showEntity(meridian_, editable);
    GLon->setReadOnly(!editable);
    lockComboUnless(UOM, editable);
}

bool TPrimeMeridianDetails::isUnchanged()
{
    if (meridian_ == nullptr)
        return true;
    return !idFrame()->isChanged() && !metaFrame()->isChanged() &&
           !numberEdited(GLon->text().toStdString(), meridian_->greenwichLongitude, kMeridianLongitudeTolerance) &&
           !uomMediator_->differsFrom(meridian_->uom);
}

bool TPrimeMeridianDetails::validateControls()
{
    // Each pair is a failure condition and the field it belongs to; a combo index of -1 means no
    // unit is picked.
    return runFieldChecks({{!isNumberText(GLon->text().toStdString()), GLon}, {UOM->currentIndex() < 0, UOM}});
}

bool TPrimeMeridianDetails::saveEntity()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || meridian_ == nullptr)
        return false;
    // The edits go into a copy, so this method itself leaves meridian_ as it was, also when store
    // returns false.
    Domain::EPSG::PrimeMeridian written;
    written.assign(*meridian_);
    readFramesInto(written);
    written.greenwichLongitude = fieldNumber(GLon->text().toStdString());
    written.uomCode = uomMediator_->selectedCode();
    return db->primeMeridianDAO().store(&written);
}

void TPrimeMeridianDetails::onDatabaseClosed()
{
    // After this isUnchanged returns true and saveEntity returns false, so the old record is no
    // longer read.
    meridian_ = nullptr;
}

}  // namespace Gui
