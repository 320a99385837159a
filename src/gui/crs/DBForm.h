#pragma once

// The base of every EPSG entity detail form: a non-modal window bound to one
// EPSG database as its observer, showing one entity found again by its code
// after every reload. It decides whether the entity may be edited, runs the
// common flows (reload on change, save with checks, the question before
// unsaved edits are dropped, stepping to the previous or next code, New and
// Copy) and lets a host embed the form's edit panel.
//
// A concrete form:
//   - calls DBForm(owner, database, its entity type), then placeForm,
//     setEditPanel, addDetailLink for each "..." button and
//     addDatabaseControl for each other control that reaches the database
//     (New, Copy, Save, Delete, search buttons, ...);
//   - then, in its own constructor (never here: no override is called from
//     a base constructor), loadEntity(code), and only when hasEntity(): the
//     identity and metadata frames, setNavigationButtons, refreshEntityLists
//     and fillControls;
//   - implements loadEntity (read by code from its DAO, keep the typed
//     pointer, call setEntity) and fillControls, and where it edits
//     isUnchanged, validateControls and saveEntity.
//
// Lifetime. The form is a window (Qt::Window) with WA_DeleteOnClose, owned
// by its QObject parent (an opened form closes with its opener). Closing
// runs confirmClose. A form is never deleted synchronously by itself:
// release() hides it, stops observing and defers the deletion, so it may
// happen inside a database notification, even during its own save. A form
// whose code has no entity releases itself; one built that way is never
// usable (the factory deletes it).
//
// Locked combo boxes: a combo's "tag" (-2 free, else the locked item index)
// is set in fillControls; keepLockedComboSelection, connected to the
// combo's activated signal, restores the locked index.
//
// After databaseClosed the form keeps showing what it showed, forgets its
// entity and disables the detail links, the navigation buttons and every
// control registered with addDatabaseControl. UI thread only.

#include "gui/crs/DBBinding.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QPushButton;

namespace Domain::EPSG {
class CoordOp;
class CoordRefSys;
class Datum;
class Ellipsoid;
class EPSG_DAO;
class Entity;
}  // namespace Domain::EPSG

namespace Gui {

struct ButtonBarParts;
class ListControlMediator;
class TEntityIDFrame;
class TEntityMetaFrame;

// The common messages of the detail forms.
inline constexpr const char* kUnableToSaveText = "UNABLE TO SAVE DATA";
inline constexpr const char* kBlankFieldsText = "One or more fields are blank or invalid.\n\nContinue with save?";
inline constexpr const char* kConfirmDeleteText = "This record will be permanently deleted\n\n CONFIRM DELETE?";
inline constexpr const char* kNothingToSaveText = "There are no changes to save.";

// The close question for an entity: its type name, code and quoted name,
// then " has been edited and not saved.\n\n Save now?".
std::string unsavedEditsQuestion(const Domain::EPSG::Entity& entity);

// The code next to code in the DAO's table: the greatest code below it
// (previous) or the smallest above it; 0 when there is none.
int neighbourCode(Domain::EPSG::EPSG_DAO& dao, int code, bool previous);

// Which navigation buttons a code leaves enabled: Previous is off for the
// first code; otherwise Next is off for the last one.
struct NavigationState {
    bool previousEnabled = true;
    bool nextEnabled = true;
};
NavigationState navigationState(Domain::EPSG::EPSG_DAO& dao, int code);

// The locked-combo tag: -2 free, else the item index it is locked to.
// A combo without a tag is free.
void setComboTag(QComboBox* combo, int tag);
int comboTag(const QComboBox* combo);
// Free (tag -2) when editable, else locked to its current index.
void lockComboUnless(QComboBox* combo, bool editable);

class DBForm : public QWidget, public DBBinding {
    Q_OBJECT

public:
    // The form shows entities of entityType; it observes the database.
    DBForm(QWidget* owner, Domain::EPSG::EPSG_DB* database, Domain::EPSG::EntityType entityType);
    // Deletes the edit panel wherever it is (an embedding host holds it),
    // since the form's members point into it.
    ~DBForm() override;

    Domain::EPSG::EntityType entityType() const { return entityType_; }
    Domain::EPSG::Entity* entity() const { return entity_; }
    bool hasEntity() const { return entity_ != nullptr; }
    // The code of the entity shown; it survives reloads.
    int code() const { return code_; }
    QWidget* editPanel() const { return editPanel_; }
    TEntityIDFrame* idFrame() const { return idFrame_; }
    TEntityMetaFrame* metaFrame() const { return metaFrame_; }
    // The form released itself (its deletion is pending).
    bool isReleased() const { return released_; }

    // A top other than 0 moves the form there; top 0 centres it on the
    // available area of its screen.
    void placeForm(int top, int left);
    void setEditPanel(QWidget* panel);
    // A control that opens another entity's form: hidden once embedded,
    // disabled once the database closed.
    void addDetailLink(QWidget* control);
    // As above for a link to a form of the type: disabled while the type
    // has no form.
    void addDetailLink(QWidget* control, Domain::EPSG::EntityType type);
    // A control that reaches the database: disabled once it closed.
    void addDatabaseControl(QWidget* control);
    // Disables Previous for the first code, else Next for the last one.
    void setNavigationButtons(Domain::EPSG::EPSG_DAO& dao, int code, QAbstractButton* previous,
                              QAbstractButton* next);

    // Used when a host embeds the form: hides the detail links.
    void disableDetailLinks();
    bool detailLinksEnabled() const { return detailLinksEnabled_; }

    // Not forced read-only and the database is writable.
    bool canEdit() const;
    // Forces editing off (or allows it again), then fillControls.
    void setReadOnly(bool on);

    // Without an entity the form releases itself.
    void setEntity(Domain::EPSG::Entity* entity);
    Domain::EPSG::Entity* reloadEntity();

    // True when the controls still equal the entity; true here.
    virtual bool isUnchanged();
    // Validates (asking "One or more fields are blank or invalid..." when it
    // fails, only Yes going on), then saves; a failed save shows
    // "UNABLE TO SAVE DATA". True when saved.
    bool saveWithChecks();
    // The Save button: says kNothingToSaveText while the controls equal the
    // entity, else saveWithChecks.
    void saveButtonClick();
    // True without asking for the reference or a read-only database, no
    // database, or unchanged controls; else the unsaved-edits question:
    // Yes saves (its result), No drops the edits (true), Cancel false.
    bool confirmClose();

    // Restores a locked combo's index (its tag -1 or more); a free one is
    // left alone. The handler of every combo's activated signal.
    static void keepLockedComboSelection(QObject* sender);

    // New and Copy: a new entity (a copy of source, or an empty one) under
    // the next user code, stored, then opened cascaded and owned by this
    // form; "UNABLE TO SAVE DATA" when that fails. This form stays.
    void newOrCopyCRS(Domain::EPSG::CoordRefSys* source);
    void copyCoordOp(Domain::EPSG::CoordOp* source);
    void newCoordOp(int operationType);
    void newOrCopyDatum(Domain::EPSG::Datum* source);
    void newOrCopyEllipsoid(Domain::EPSG::Ellipsoid* source);

    // Steps to the neighbouring code: asks confirmClose first when asked
    // to, opens a form of the same kind at this form's place, without
    // owner, and releases this one. A neighbour of 0 opens nothing.
    void navigate(bool previous, bool askFirst);
    // "<" and ">" step with the close question first, so that typed edits
    // are never dropped unasked.
    void connectNavigation(QAbstractButton* previous, QAbstractButton* next);
    // Each combo's pick goes through keepLockedComboSelection, then the
    // optional follow-up.
    void connectLockedCombos(std::initializer_list<QComboBox*> combos, std::function<void(QComboBox*)> then = {});

    // A "..." button: a detail link (addDetailLink with the type) that opens
    // the form of the code selected in the list, cascaded.
    void connectDetailButton(QAbstractButton* button, Domain::EPSG::EntityType type, ListControlMediator* list);
    // For a refresh of type: refills the list with every entity of that
    // type when it lists that type.
    void refillList(Domain::EPSG::EntityType type, Domain::EPSG::EntityType listed, ListControlMediator& list);
    // The column combos fit their name columns whenever the panel resizes.
    void fitNameColumnsOnResize(QWidget* panel, std::vector<ListControlMediator*> lists);

    // Delete: asks "CONFIRM DELETE?", then deletes the shown entity through
    // the CRS manager, which refuses while anything uses it (its text is
    // shown). The form is released once the entity is gone.
    void deleteShownEntity();

    // Hides the form, stops observing and deletes it later.
    void release();

    // Database notifications.
    void entitiesChanged(Domain::EPSG::EntityType type) override;
    void databaseChanged() override;

    // The bottom bar (makeButtonBar) of every detail form; the edit buttons
    // are null on a form without them.
    QWidget* ButtonBar = nullptr;
    QPushButton* NewBtn = nullptr;
    QPushButton* CopyBtn = nullptr;
    QPushButton* SaveBtn = nullptr;
    QPushButton* DeleteBtn = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* PreviousBtn = nullptr;
    QPushButton* NextBtn = nullptr;

protected:
    // Reads the entity of code from the form's DAO, keeps the typed pointer
    // and calls setEntity.
    virtual void loadEntity(int code) = 0;
    // Shows the entity, its frames with canEdit, and locks or frees every
    // control by canEdit.
    virtual void fillControls() = 0;
    // False when a required field is blank or invalid (the form marks it).
    virtual bool validateControls() { return true; }
    // Copies the controls into the entity and stores it; true when stored.
    virtual bool saveEntity() { return true; }
    // Why saveEntity stores nothing, for the message that says so.
    void refuseSave(const std::string& reason) { saveRefusal_ = reason; }
    // The end of disableDetailLinks.
    virtual void onDetailLinksDisabled() {}
    // Refills the form's lists of that type; every list.
    virtual void refreshEntityList(Domain::EPSG::EntityType /*type*/) {}
    virtual void refreshEntityLists() {}
    // Run by entitiesChanged before the lists are refilled, and by
    // databaseChanged.
    virtual void onEntitiesChanged(Domain::EPSG::EntityType /*type*/) {}
    virtual void onDatabaseChanged() {}
    // The database closed: forget typed entity pointers.
    virtual void onDatabaseClosed() {}

    // Keeps the buttons of the form's bar.
    void setButtonBar(const ButtonBarParts& bar);
    // The frames are made by the concrete form (owned as children).
    void setFrames(TEntityIDFrame* idFrame, TEntityMetaFrame* metaFrame);
    // The name, deprecated flag and metadata the frames show, into target
    // (a copy of the entity being saved); the shown entity is left as it is.
    void readFramesInto(Domain::EPSG::Entity& target);

    void closeEvent(QCloseEvent* event) override;
    void databaseWasClosed() override;

private:
    template <class T, class Dao>
    void newOrCopy(Dao& dao, T* source, Domain::EPSG::EntityType type);
    // Opens the form of a new code cascaded; "UNABLE TO SAVE DATA" for code 0.
    void openNew(int code, Domain::EPSG::EntityType type);

    Domain::EPSG::EntityType entityType_;
    QPointer<QWidget> editPanel_;
    TEntityIDFrame* idFrame_ = nullptr;
    TEntityMetaFrame* metaFrame_ = nullptr;
    std::vector<QPointer<QWidget>> detailLinks_;
    std::vector<QPointer<QWidget>> databaseControls_;
    bool detailLinksEnabled_ = true;
    Domain::EPSG::Entity* entity_ = nullptr;
    int code_ = 0;
    bool readOnly_ = false;
    bool released_ = false;
    // While saving, notifications reload the entity but leave the
    // controls, so that a failed save keeps the edits.
    bool saving_ = false;
    // What the notifications held back during a save would have refreshed.
    std::vector<Domain::EPSG::EntityType> heldTypes_;
    bool heldDatabaseChange_ = false;
    std::string saveRefusal_;
};

}  // namespace Gui
