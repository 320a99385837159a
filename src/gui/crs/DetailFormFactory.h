#pragma once

// Opens the detail form of an EPSG entity by entity type and code. Types
// without a form (parameter values, datum-ensemble members, scopes and
// usages) give no form; callers disable the controls that would open one
// (hasDetailForm). UI thread only.

#include "epsg/model/EPSGDefinitions.h"

class QWidget;

namespace Domain::EPSG {
class EPSG_DB;
}

namespace Gui {

class DBForm;

// Whether createDetailForm can make a form for the type.
bool hasDetailForm(Domain::EPSG::EntityType type);

// The form of the type for the code, constructed with (owner, code, top,
// left, database) and not shown; none for a type without a form, without
// a database, or for a code with no entity (that form is deleted).
DBForm* createDetailForm(Domain::EPSG::EntityType type, QWidget* owner, int code, int top, int left,
                         Domain::EPSG::EPSG_DB* database);

// Code 0 opens nothing. Otherwise the form is created, shown and raised;
// false when there is none.
bool showDetailForm(Domain::EPSG::EntityType type, QWidget* owner, int code, int top, int left,
                    Domain::EPSG::EPSG_DB* database);

// showDetailForm owned by the calling window, 20 pixels right of and below
// it: the new form closes with the caller.
bool showDetailFormCascaded(Domain::EPSG::EntityType type, QWidget* callingForm, int code,
                            Domain::EPSG::EPSG_DB* database);

// A form that is never shown: its edit panel is moved into the host panel
// (filling it). Code 0, or no form: none. The host then calls
// disableDetailLinks, may force setReadOnly, uses reloadEntity,
// isUnchanged, confirmClose and saveWithChecks, and deletes the form when
// done, before it deletes the host panel.
DBForm* embedDetailForm(Domain::EPSG::EntityType type, QWidget* owner, QWidget* hostPanel, int code,
                        Domain::EPSG::EPSG_DB* database);

}  // namespace Gui
