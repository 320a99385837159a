/*
 * Maps an entity type and code to a detail form and opens it in one of three ways. Both show
 * functions and the embedding one go through createDetailForm, which picks the class, lets its
 * constructor load the record and discards a form that found none. The functions keep no state, so
 * each call builds a new form.
 */
#include "gui/crs/DetailFormFactory.h"

#include "gui/common/FormPlacement.h"
#include "gui/crs/CRSDetails.h"
#include "gui/crs/CoordAxisDetails.h"
#include "gui/crs/CoordAxisNameDetails.h"
#include "gui/crs/CoordOpDetails.h"
#include "gui/crs/CoordOpMethodDetails.h"
#include "gui/crs/CoordSysDetails.h"
#include "gui/crs/DatumDetails.h"
#include "gui/crs/EllipsoidDetails.h"
#include "gui/crs/ExtentDetailsForm.h"
#include "gui/crs/ParmDetails.h"
#include "gui/crs/PrimeMeridianDetails.h"
#include "gui/crs/UOMDetails.h"

#include <QWidget>

namespace Gui {

using Domain::EPSG::EntityType;

// The cases here must match those of createDetailForm: a type added to one switch only would leave
// a control enabled that opens nothing, or a form that cannot be reached.
bool hasDetailForm(EntityType type)
{
    switch (type) {
    case EntityType::Area:
    case EntityType::Extent:
    case EntityType::CoordAxis:
    case EntityType::CoordAxisName:
    case EntityType::CoordOp:
    case EntityType::CoordOpMethod:
    case EntityType::CoordOpParm:
    case EntityType::CRS:
    case EntityType::CoordSys:
    case EntityType::Datum:
    case EntityType::Ellipsoid:
    case EntityType::PM:
    case EntityType::UOM: return true;
    default: return false;
    }
}

DBForm* createDetailForm(EntityType type, QWidget* owner, int code, int top, int left,
                         Domain::EPSG::EPSG_DB* database)
{
    // Tested before any constructor runs, since the forms receive the database unchecked.
    if (database == nullptr || database->hasError())
        return nullptr;
    DBForm* form = nullptr;
    switch (type) {
    case EntityType::Area:
    case EntityType::Extent: form = new TExtentDetailsForm(owner, code, top, left, database); break;
    case EntityType::CoordAxis: form = new TCoordAxisDetails(owner, code, top, left, database); break;
    case EntityType::CoordAxisName: form = new TCoordAxisNameDetails(owner, code, top, left, database); break;
    case EntityType::CoordOp: form = new TCoordOpDetails(owner, code, top, left, database); break;
    case EntityType::CoordOpMethod: form = new TCoordOpMethodDetails(owner, code, top, left, database); break;
    case EntityType::CoordOpParm: form = new TParmDetails(owner, code, top, left, database); break;
    case EntityType::CRS: form = new TCRSDetails(owner, code, top, left, database); break;
    case EntityType::CoordSys: form = new TCoordSysDetails(owner, code, top, left, database); break;
    case EntityType::Datum: form = new TDatumDetails(owner, code, top, left, database); break;
    case EntityType::Ellipsoid: form = new TEllipsoidDetails(owner, code, top, left, database); break;
    case EntityType::PM: form = new TPrimeMeridianDetails(owner, code, top, left, database); break;
    case EntityType::UOM: form = new TUOMDetails(owner, code, top, left, database); break;
    default: return nullptr;
    }
    // The constructor cannot return a failure, so a missing record shows only here; the form has
    // not been shown yet and is deleted directly.
    if (!form->hasEntity()) {
        delete form;
        return nullptr;
    }
    return form;
}

bool showDetailForm(EntityType type, QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database)
{
    // createDetailForm does not test the code itself, so the "no reference" value 0 is stopped
    // here.
    if (code == 0)
        return false;
    DBForm* form = createDetailForm(type, owner, code, top, left, database);
    if (form == nullptr)
        return false;
    form->show();
    // Showing a window does not by itself put it in front of the caller or give it the keyboard.
    form->raise();
    form->activateWindow();
    return true;
}

bool showDetailFormCascaded(EntityType type, QWidget* callingForm, int code, Domain::EPSG::EPSG_DB* database)
{
    if (callingForm == nullptr)
        return showDetailForm(type, nullptr, code, 0, 0, database);
    const QPoint place = callingForm->pos();
    // Top comes before left, so y is passed first: a caller at x 100, y 60 opens the form at top
    // 80, left 120.
    return showDetailForm(type, callingForm, code, place.y() + 20, place.x() + 20, database);
}

DBForm* embedDetailForm(EntityType type, QWidget* owner, QWidget* hostPanel, int code,
                        Domain::EPSG::EPSG_DB* database)
{
    if (code == 0)
        return nullptr;
    DBForm* form = createDetailForm(type, owner, code, 0, 0, database);
    if (form != nullptr && form->editPanel() != nullptr && hostPanel != nullptr) {
        form->editPanel()->setParent(hostPanel);
        fillPanel(hostPanel, form->editPanel());
        // QWidget::setParent hides the widget it moves, so the panel must be shown again.
        form->editPanel()->show();
    }
    return form;
}

}  // namespace Gui
