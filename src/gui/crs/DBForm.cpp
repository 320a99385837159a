/*
 * Carries the life cycle shared by the detail forms: loading, refreshing, saving, stepping to a
 * neighbour, deleting and closing. A derived form loads its record through loadEntity, which must
 * end in setEntity; a null record there releases the form. Database notices reload the record
 * first and then refresh lists and controls, but while a save runs the refreshes are held back
 * until it has succeeded. Once released_ is set or the database is gone, the entry points return
 * early, so late notices and clicks do no work. The helpers at the top handle copies, navigation
 * and locked combos.
 */
#include "gui/crs/DBForm.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/EPSG_EntityFactory.h"
#include "epsg/model/Ellipsoid.h"
#include "crsservices/CRSManager.h"
#include "foundation/DateTimeUtils.h"
#include "gui/common/MessageDialogs.h"
#include "gui/crs/DetailFormParts.h"
#include "gui/crs/DetailFormFactory.h"
#include "gui/crs/DetailFormParts.h"
#include "gui/crs/EPSGListMediators.h"
#include "gui/crs/EntityIDFrame.h"
#include "gui/crs/EntityMetaFrame.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

#include <exception>
#include <memory>
#include <utility>

namespace Gui {

namespace {

// The tag lives on the combo as a dynamic property. An index of 0 or more is restored after a user
// pick, -1 is a lock with nothing selected, and -2 or no tag means not locked.
constexpr const char* kTagProperty = "lockedComboTag";

// A new entity of the DAO's class copied from source (every field but the
// code) under the next user code, data source "USER", revised now, stored.
// Its code; 0 when no user code is left or storing failed.
template <class T, class Dao>
int storeCopy(Dao& dao, const T& source)
{
    // A code of 0 means no user code is left, and nothing is created or stored then.
    const int next = dao.nextUserCode();
    if (next == 0)
        return 0;
    auto copy = std::make_unique<T>();
    copy->assign(source);
    copy->setCode(next);
    // Errors recorded for the source are not carried over to the new record.
    copy->clearIntegrityErrors();
    copy->metaData.data_source = "USER";
    copy->metaData.revision_date = Utils::now();
    auto stored = Domain::EPSG::EPSG_EntityFactory::storeNew<T>(dao, std::move(copy));
    return stored ? next : 0;
}

}  // namespace

std::string unsavedEditsQuestion(const Domain::EPSG::Entity& entity)
{
    return entity.typeName() + " " + std::to_string(entity.getCode()) + " \"" + entity.getName() +
           "\" has been edited and not saved.\n\n Save now?";
}

int neighbourCode(Domain::EPSG::EPSG_DAO& dao, int code, bool previous)
{
    return previous ? dao.previousCode(code) : dao.nextCode(code);
}

NavigationState navigationState(Domain::EPSG::EPSG_DAO& dao, int code)
{
    NavigationState state;
    if (dao.isFirstCode(code))
        state.previousEnabled = false;
    else if (dao.isLastCode(code))
        state.nextEnabled = false;
    return state;
}

void setComboTag(QComboBox* combo, int tag)
{
    if (combo != nullptr)
        combo->setProperty(kTagProperty, tag);
}

int comboTag(const QComboBox* combo)
{
    if (combo == nullptr)
        return -2;
    const QVariant tag = combo->property(kTagProperty);
    return tag.isValid() ? tag.toInt() : -2;
}

void lockComboUnless(QComboBox* combo, bool editable)
{
    // Call this after the selection is set. A locked combo showing index 1 gets tag 1; an editable
    // one gets -2, which also lifts an earlier lock.
    if (combo != nullptr)
        setComboTag(combo, editable ? -2 : combo->currentIndex());
}

// ---------------------------------------------------------------------------

DBForm::DBForm(QWidget* owner, Domain::EPSG::EPSG_DB* database, Domain::EPSG::EntityType entityType)
    : QWidget(owner, Qt::Window), DBBinding(database), entityType_(entityType)
{
    // Covers an accepted close. release only hides the form, which does not count as a close, and
    // so schedules the deletion itself.
    setAttribute(Qt::WA_DeleteOnClose);
}

DBForm::~DBForm()
{
    // Stops notices before the widgets go. The derived part is already destroyed here, so a notice
    // could no longer reach its overrides.
    unbindDatabase();
    delete editPanel_.data();
}

void DBForm::placeForm(int top, int left)
{
    // A top of 0 stands for no given place, and left is then ignored. A form 560 wide on a 1920
    // wide screen area starting at 0 is centred at x 680.
    if (top != 0) {
        move(left, top);
        return;
    }
    QScreen* screen = this->screen() != nullptr ? this->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void DBForm::setEditPanel(QWidget* panel)
{
    editPanel_ = panel;
}

void DBForm::addDetailLink(QWidget* control)
{
    if (control != nullptr)
        detailLinks_.emplace_back(control);
}

void DBForm::addDetailLink(QWidget* control, Domain::EPSG::EntityType type)
{
    addDetailLink(control);
    // A link to a type without a detail form stays visible but cannot be clicked.
    if (control != nullptr && !hasDetailForm(type))
        control->setEnabled(false);
}

void DBForm::addDatabaseControl(QWidget* control)
{
    if (control != nullptr)
        databaseControls_.emplace_back(control);
}

void DBForm::setNavigationButtons(Domain::EPSG::EPSG_DAO& dao, int code, QAbstractButton* previous,
                                  QAbstractButton* next)
{
    const NavigationState state = navigationState(dao, code);
    if (previous != nullptr) {
        // The buttons also join the database controls, so databaseWasClosed disables them together
        // with the detail links.
        previous->setEnabled(state.previousEnabled);
        addDatabaseControl(previous);
    }
    if (next != nullptr) {
        next->setEnabled(state.nextEnabled);
        addDatabaseControl(next);
    }
}

void DBForm::disableDetailLinks()
{
    // The flag matters besides the hiding, because double clicks and menus have no button to hide
    // and test detailLinksEnabled instead.
    detailLinksEnabled_ = false;
    for (const QPointer<QWidget>& control : detailLinks_) {
        if (control)
            control->hide();
    }
    onDetailLinksDisabled();
}

bool DBForm::canEdit() const
{
    // All three must hold: the form not set read-only, a database still bound, and that database
    // writable.
    return !readOnly_ && database() != nullptr && database()->isWritable();
}

void DBForm::setReadOnly(bool on)
{
    readOnly_ = on;
    // Refilling lets the form apply the new canEdit result to its locks and frames. Before an
    // entity is loaded there is nothing to fill.
    if (hasEntity())
        fillControls();
}

void DBForm::setEntity(Domain::EPSG::Entity* entity)
{
    entity_ = entity;
    // The code is kept apart from the pointer so that the record can be loaded again after the old
    // pointer has become stale. A null entity ends the form.
    if (entity != nullptr)
        code_ = entity->getCode();
    else
        release();
}

Domain::EPSG::Entity* DBForm::reloadEntity()
{
    // Can return null: if the record has gone, loadEntity passes null to setEntity and the form is
    // released.
    if (database() != nullptr && !released_)
        loadEntity(code_);
    return entity_;
}

namespace {

// The label and field of the first row of the form's first two-column grid
// outside the identity frame: the column the identity frame lines up with.
std::pair<QLabel*, QWidget*> firstFormRow(QWidget* form, const QWidget* idFrame)
{
    for (QGridLayout* grid : form->findChildren<QGridLayout*>()) {
        QWidget* host = grid->parentWidget();
        // Grids inside the identity frame are skipped, since the frame would otherwise line up
        // with itself.
        if (host == nullptr || (idFrame != nullptr && (host == idFrame || idFrame->isAncestorOf(host))))
            continue;
        for (int row = 0; row < grid->rowCount(); ++row) {
            QLayoutItem* labelItem = grid->itemAtPosition(row, 0);
            QLayoutItem* fieldItem = grid->itemAtPosition(row, 1);
            auto* label = labelItem != nullptr ? qobject_cast<QLabel*>(labelItem->widget()) : nullptr;
            if (label == nullptr || fieldItem == nullptr)
                continue;
            QWidget* field = fieldItem->widget();
            // A row with a button beside its field may hold a layout instead of a widget; its
            // first item is then taken as the field.
            if (field == nullptr && fieldItem->layout() != nullptr && fieldItem->layout()->count() > 0)
                field = fieldItem->layout()->itemAt(0)->widget();
            if (field != nullptr)
                return {label, field};
        }
    }
    return {nullptr, nullptr};
}

// Without such a row: the form's first label outside both frames (a
// "Description:" over its box), for the label column alone.
QLabel* firstFormLabel(QWidget* form, const QWidget* idFrame, const QWidget* metaFrame)
{
    for (QLabel* label : form->findChildren<QLabel*>()) {
        const auto inside = [label](const QWidget* frame) {
            return frame != nullptr && (label == frame || frame->isAncestorOf(label));
        };
        // The first label outside both frames ends the search. Either frame may be null and then
        // excludes nothing.
        if (!inside(idFrame) && !inside(metaFrame))
            return label;
    }
    return nullptr;
}

}  // namespace

void DBForm::setButtonBar(const ButtonBarParts& bar)
{
    ButtonBar = bar.bar;
    NewBtn = bar.newBtn;
    CopyBtn = bar.copyBtn;
    SaveBtn = bar.saveBtn;
    DeleteBtn = bar.deleteBtn;
    CloseBtn = bar.closeBtn;
    PreviousBtn = bar.previousBtn;
    NextBtn = bar.nextBtn;
}

void DBForm::setFrames(TEntityIDFrame* idFrame, TEntityMetaFrame* metaFrame)
{
    idFrame_ = idFrame;
    metaFrame_ = metaFrame;
    if (idFrame != nullptr) {
        // The form's rows must already exist when the frames are set, because their columns are
        // measured here. The metadata frame is lined up only when a field was found, not for a
        // lone label.
        const auto [label, field] = firstFormRow(this, idFrame);
        if (label != nullptr)
            idFrame->lineUpWith(label, field);
        else if (QLabel* alone = firstFormLabel(this, idFrame, metaFrame))
            idFrame->lineUpWith(alone, nullptr);
        if (metaFrame != nullptr && field != nullptr)
            metaFrame->lineUpWith(field);
    }
}

void DBForm::readFramesInto(Domain::EPSG::Entity& target)
{
    Domain::EPSG::Entity* shown = idFrame_ != nullptr ? idFrame_->entity() : nullptr;
    if (shown != nullptr) {
        // The identity frame can only write into the entity it shows. Its name and deprecated flag
        // are therefore saved, read in, copied to the target and put back, so the shown record is
        // unchanged if the store later fails.
        const std::string name = shown->getName();
        const bool deprecated = shown->metaData.deprecated;
        idFrame_->readIntoEntity();
        target.setName(shown->getName());
        target.metaData.deprecated = shown->metaData.deprecated;
        shown->setName(name);
        shown->metaData.deprecated = deprecated;
    }
    if (metaFrame_ != nullptr)
        metaFrame_->readInto(target.metaData);
}

bool DBForm::isUnchanged()
{
    // The default for forms that edit nothing. It keeps confirmClose from asking and makes the
    // save button report that there is nothing to save.
    return true;
}

bool DBForm::saveWithChecks()
{
    if (database() == nullptr || !hasEntity() || released_)
        return false;
    // Blank fields do not forbid saving; the user may answer Yes to go on. Any other answer counts
    // as not saved, which also keeps a closing form open.
    if (!validateControls() && showWarning(kBlankFieldsText, MessageButtons::YesNo) != MessageAnswer::Yes)
        return false;
    // While this is set, change notices still reload the record but leave the controls alone, so
    // input is not overwritten before the save is known to have worked. The old notes and refusal
    // text are cleared for the same run.
    saving_ = true;
    heldTypes_.clear();
    heldDatabaseChange_ = false;
    saveRefusal_.clear();
    bool saved = false;
    // An exception is treated like a refused save, so saving_ is reset on both paths and the user
    // gets one message.
    try {
        saved = saveEntity();
    } catch (const std::exception&) {
        saved = false;
    }
    saving_ = false;
    if (!saved) {
        std::string text(kUnableToSaveText);
        if (!saveRefusal_.empty())
            text.append("\n\n").append(saveRefusal_);
        showError(text);
        return false;
    }
    // Now the refreshes the notifications asked for.
    if (heldDatabaseChange_) {
        // A whole database change reloads every list of the form, so the single types noted beside
        // it need no refresh of their own.
        databaseChanged();
    } else {
        // The list is moved out before the loop because a notice handled in it may start work that
        // uses heldTypes_ again.
        const std::vector<Domain::EPSG::EntityType> types = std::move(heldTypes_);
        for (Domain::EPSG::EntityType type : types)
            entitiesChanged(type);
    }
    return true;
}

void DBForm::saveButtonClick()
{
    if (database() == nullptr || !hasEntity() || released_)
        return;
    if (isUnchanged())
        showInformation(kNothingToSaveText);
    else
        saveWithChecks();
}

bool DBForm::confirmClose()
{
    Domain::EPSG::EPSG_DB* db = database();
    // Without a question the form may close when the database is gone or cannot take edits, when
    // no entity is shown, or when nothing was changed.
    if (db == nullptr || released_ || db->isReferenceOrReadOnly() || entity_ == nullptr || isUnchanged())
        return true;
    switch (showWarning(unsavedEditsQuestion(*entity_), MessageButtons::YesNoCancel)) {
    // A failed save returns false, so the form stays open with the input still in it.
    case MessageAnswer::Yes: return saveWithChecks();
    case MessageAnswer::No: return true;
    default: return false;
    }
}

void DBForm::keepLockedComboSelection(QObject* sender)
{
    auto* combo = qobject_cast<QComboBox*>(sender);
    if (combo == nullptr)
        return;
    const int tag = comboTag(combo);
    // Only -2 means unlocked. A tag of -1 goes on to setCurrentIndex(-1), which empties the combo
    // again.
    if (tag < -1)
        return;
    // Restoring the index must not look like a new choice to handlers of the index change.
    const QSignalBlocker blocker(combo);
    combo->setCurrentIndex(tag);
}

template <class T, class Dao>
void DBForm::newOrCopy(Dao& dao, T* source, Domain::EPSG::EntityType type)
{
    int created = 0;
    try {
        // A source is copied under a new user code; null asks the factory for a new record
        // instead. Both ways end in a code, with 0 for failure, so openNew handles the result in
        // one place.
        if (source != nullptr) {
            created = storeCopy<T>(dao, *source);
        } else {
            auto stored = Domain::EPSG::EPSG_EntityFactory::storeNew<T>(dao);
            created = stored ? stored->getCode() : 0;
        }
    } catch (const std::exception&) {
        created = 0;
    }
    openNew(created, type);
}

void DBForm::openNew(int code, Domain::EPSG::EntityType type)
{
    // The new record's form opens only for a real code. Storing may also have led to the database
    // being closed, hence the second test.
    if (code == 0 || database() == nullptr) {
        showError(kUnableToSaveText);
        return;
    }
    showDetailFormCascaded(type, this, code, database());
}

void DBForm::newOrCopyCRS(Domain::EPSG::CoordRefSys* source)
{
    if (database() != nullptr)
        newOrCopy(database()->coordRefSysDAO(), source, Domain::EPSG::EntityType::CRS);
}

void DBForm::copyCoordOp(Domain::EPSG::CoordOp* source)
{
    if (database() == nullptr)
        return;
    // Null must not reach newOrCopy, which would take it as a request for a new operation. New
    // ones go through newCoordOp because they need an operation type.
    if (source == nullptr) {
        showError(kUnableToSaveText);
        return;
    }
    newOrCopy(database()->coordOpDAO(), source, Domain::EPSG::EntityType::CoordOp);
}

void DBForm::newCoordOp(int operationType)
{
    if (database() == nullptr)
        return;
    int created = 0;
    try {
        auto operation = std::make_unique<Domain::EPSG::CoordOp>();
        // The type is set before storing, so the record is never stored without it.
        operation->coordOpType = operationType;
        auto stored = Domain::EPSG::EPSG_EntityFactory::storeNew<Domain::EPSG::CoordOp>(database()->coordOpDAO(),
                                                                                       std::move(operation));
        created = stored ? stored->getCode() : 0;
    } catch (const std::exception&) {
        created = 0;
    }
    openNew(created, Domain::EPSG::EntityType::CoordOp);
}

void DBForm::newOrCopyDatum(Domain::EPSG::Datum* source)
{
    if (database() != nullptr)
        newOrCopy(database()->datumDAO(), source, Domain::EPSG::EntityType::Datum);
}

void DBForm::newOrCopyEllipsoid(Domain::EPSG::Ellipsoid* source)
{
    if (database() != nullptr)
        newOrCopy(database()->ellipsoidDAO(), source, Domain::EPSG::EntityType::Ellipsoid);
}

void DBForm::navigate(bool previous, bool askFirst)
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || released_)
        return;
    if (askFirst && !confirmClose())
        return;
    Domain::EPSG::EPSG_DAO* dao = db->dao(entityType_);
    // The neighbour is looked up before release, while the form is still bound. An unknown type or
    // no neighbour gives 0, and the form then closes without opening another.
    const int neighbour = dao != nullptr ? neighbourCode(*dao, code_, previous) : 0;
    // The place is taken before the form is hidden, and db is kept in a local because release
    // clears database().
    const QPoint place = pos();
    release();
    // A form at the very top would pass 0, which placeForm takes as a request to centre. It passes
    // 1 instead, so the next form opens at nearly the same spot. No owner is given, as this form
    // is about to be deleted.
    if (neighbour != 0)
        showDetailForm(entityType_, nullptr, neighbour, place.y() == 0 ? 1 : place.y(), place.x(), db);
}

void DBForm::connectNavigation(QAbstractButton* previous, QAbstractButton* next)
{
    connect(previous, &QAbstractButton::clicked, this, [this] { navigate(true, true); });
    connect(next, &QAbstractButton::clicked, this, [this] { navigate(false, true); });
}

void DBForm::connectLockedCombos(std::initializer_list<QComboBox*> combos, std::function<void(QComboBox*)> then)
{
    for (QComboBox* combo : combos) {
        connect(combo, qOverload<int>(&QComboBox::activated), this, [combo, then] {
            // The lock acts first, so the extra handler sees the restored selection and not the
            // refused pick.
            keepLockedComboSelection(combo);
            if (then)
                then(combo);
        });
    }
}

void DBForm::connectDetailButton(QAbstractButton* button, Domain::EPSG::EntityType type, ListControlMediator* list)
{
    addDetailLink(button, type);
    // The selected code is read at the click, so the link follows the current selection. The list
    // pointer is kept by the handler and must stay valid as long as the button can be clicked.
    connect(button, &QAbstractButton::clicked, this, [this, type, list] {
        if (detailLinksEnabled())
            showDetailFormCascaded(type, this, list->selectedCode(), database());
    });
}

void DBForm::refillList(Domain::EPSG::EntityType type, Domain::EPSG::EntityType listed, ListControlMediator& list)
{
    // Acts only when the changed type is the one this list shows, which lets a form call it for
    // each of its lists without testing the type itself.
    Domain::EPSG::EPSG_DAO* dao = type == listed && database() != nullptr ? database()->dao(type) : nullptr;
    if (dao != nullptr)
        list.fillAll(*dao);
}

void DBForm::fitNameColumnsOnResize(QWidget* panel, std::vector<ListControlMediator*> lists)
{
    // The vector is copied into the handler, but the mediators are not: they must live as long as
    // the panel can still be resized.
    followResize(panel, [lists] {
        for (ListControlMediator* list : lists)
            list->fitNameColumn();
    });
}

void DBForm::deleteShownEntity()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || released_ || entity_ == nullptr || showWarning(kConfirmDeleteText,
                                                                        MessageButtons::YesNo) != MessageAnswer::Yes)
        return;
    Domain::EPSG::CRSManager manager;
    // If the deletion notifies this form, loadEntity may already have released it; the release
    // here then returns at once. On a refusal the form stays open and shows the manager's reason.
    if (manager.deleteEntity(db, entityType_, code_))
        release();
    else
        showError(manager.getLastError());
}

void DBForm::release()
{
    if (released_)
        return;
    // The flag goes up first so that anything triggered below finds the form finished. deleteLater
    // is used because this can run inside one of the form's own handlers or a database notice,
    // where deleting at once would pull the object away from its caller.
    released_ = true;
    unbindDatabase();
    hide();
    deleteLater();
}

void DBForm::entitiesChanged(Domain::EPSG::EntityType type)
{
    if (released_ || database() == nullptr)
        return;
    // Reloading comes first even during a save, since the old pointer may no longer be valid. If
    // the record is gone, this releases the form and the rest is skipped.
    loadEntity(code_);
    if (released_)
        return;
    if (saving_) {
        heldTypes_.push_back(type);
        return;
    }
    // Lists are refreshed before the controls, which select values in them. A change of another
    // entity type stops at the lists and does not refill the controls.
    onEntitiesChanged(type);
    refreshEntityList(type);
    if (entity_ != nullptr && entity_->entityType() == type)
        fillControls();
}

void DBForm::databaseChanged()
{
    if (released_ || database() == nullptr)
        return;
    loadEntity(code_);
    if (released_)
        return;
    if (saving_) {
        // One flag is enough, however many such notices arrive during the save.
        heldDatabaseChange_ = true;
        return;
    }
    onDatabaseChanged();
    refreshEntityLists();
    fillControls();
}

void DBForm::databaseWasClosed()
{
    // Set directly and not through setEntity, whose null case would release the form. The window
    // stays open with its last values, and confirmClose then lets it close without a question.
    entity_ = nullptr;
    onDatabaseClosed();
    // The controls are held as guarded pointers, so those deleted in the meantime are skipped.
    for (const auto* list : {&detailLinks_, &databaseControls_}) {
        for (const QPointer<QWidget>& control : *list) {
            if (control)
                control->setEnabled(false);
        }
    }
    if (idFrame_ != nullptr && idFrame_->ReportIntegrityErrors != nullptr)
        idFrame_->ReportIntegrityErrors->setEnabled(false);
}

void DBForm::closeEvent(QCloseEvent* event)
{
    // A released form accepts at once. An accepted close deletes it, while an ignored one leaves
    // it open with its input.
    if (released_ || confirmClose())
        event->accept();
    else
        event->ignore();
}

}  // namespace Gui
