/*
 * Builds and runs the form for one coordinate axis name. The constructor lays out the panels,
 * loads the record and fills the controls; a code without a record leaves the form without frames.
 * The identity and metadata frames hold part of the input, so both the change test and the save
 * combine them with the description box. Saving writes a changed copy to the database and leaves
 * the loaded record alone.
 */
#include "gui/crs/CoordAxisNameDetails.h"

#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordAxisName.h"
#include "gui/crs/DetailFormParts.h"
#include "gui/crs/EntityFrameParts.h"
#include "gui/crs/EntityIDFrame.h"
#include "gui/crs/EntityMetaFrame.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Gui {

using Domain::EPSG::EntityType;

TCoordAxisNameDetails::TCoordAxisNameDetails(QWidget* owner, int code, int top, int left,
                                             Domain::EPSG::EPSG_DB* database)
    : DBForm(owner, database, EntityType::CoordAxisName)
{
    setObjectName(QStringLiteral("TCoordAxisNameDetails"));
    const FormSkeleton skeleton =
        makeFormSkeleton(this, QStringLiteral("Coordinate Axis Name Details"), 500, 340, 420, 300);
    EditPanel = skeleton.editPanel;
    EntityIdPanel = skeleton.idPanel;
    skeleton.edit->addWidget(new QLabel(QStringLiteral("Description:"), EditPanel));
    Description = new QPlainTextEdit(EditPanel);
    Description->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    limitMemoLength(Description, 254);
    skeleton.edit->addWidget(Description, 1);
    EntityMetaPanel = new QWidget(EditPanel);
    skeleton.edit->addWidget(EntityMetaPanel);

    const ButtonBarParts bar = makeButtonBar(this, false);
    setButtonBar(bar);
    skeleton.root->addWidget(bar.bar);

    placeForm(top, left);
    setEditPanel(EditPanel);
    connectNavigation(PreviousBtn, NextBtn);

    loadEntity(code);
    // Without a record there is nothing to show, so the frames are never made; the other methods
    // test axisName_ before they use them.
    if (!hasEntity())
        return;
    // The frames must be set before fillControls, which calls both of them.
    setFrames(new TEntityIDFrame(this, EntityIdPanel, axisName_, canEdit()),
              new TEntityMetaFrame(this, EntityMetaPanel, axisName_, canEdit()));
    setNavigationButtons(database->coordAxisNameDAO(), code, PreviousBtn, NextBtn);
    fillControls();
}

void TCoordAxisNameDetails::loadEntity(int code)
{
    axisName_ = database() != nullptr ? database()->coordAxisNameDAO().getByCode(code) : nullptr;
    setEntity(axisName_);
}

void TCoordAxisNameDetails::fillControls()
{
    if (axisName_ == nullptr)
        return;
    setWindowTitle(QStringLiteral("Coordinate Axis Name: ") + QString::fromStdString(axisName_->name));
    Description->setPlainText(QString::fromStdString(axisName_->description));
    // Taken back from the box rather than from the record, since isUnchanged compares it with the
    // box's text.
    shownDescription_ = Description->toPlainText();
    const bool editable = canEdit();
    idFrame()->showEntity(axisName_, editable);
    metaFrame()->showEntity(axisName_, editable);
    Description->setReadOnly(!editable);
}

bool TCoordAxisNameDetails::isUnchanged()
{
    if (axisName_ == nullptr)
        return true;
    return !idFrame()->isChanged() && !metaFrame()->isChanged() && Description->toPlainText() == shownDescription_;
}

bool TCoordAxisNameDetails::saveEntity()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || axisName_ == nullptr)
        return false;
    Domain::EPSG::CoordAxisName written;
    // The copy starts with all that assign takes over, then the frames and the description
    // overwrite their own parts.
    written.assign(*axisName_);
    readFramesInto(written);
    if (Description->toPlainText() != shownDescription_)
        written.description = Description->toPlainText().toStdString();
    return db->coordAxisNameDAO().store(&written);
}

void TCoordAxisNameDetails::onDatabaseClosed()
{
    // The record came from the closed database, so the pointer is dropped; isUnchanged then
    // answers true and saveEntity false.
    axisName_ = nullptr;
}

}  // namespace Gui
