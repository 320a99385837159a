/*
 * Shows one datum of the EPSG database in a detail form, and edits, checks and stores it where
 * editing is allowed. Data flows from the cached datum through fillControls into the controls, and
 * back through saveEntity into a copy that is written in one transaction. The schema state picks
 * the form's shape: in state 0 the extent row lists areas kept in the datum itself, in other
 * states it lists extents linked through a usage, and state 2 adds the anchor epoch. The mediators
 * must be built before the lists are filled, and the lists filled before the controls are set,
 * since selection by code works on list items.
 */
#include "gui/crs/DatumDetails.h"

#include "db/SQLiteTransaction.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/Area.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/Extent.h"
#include "epsg/model/PrimeMeridian.h"
#include "foundation/StringUtils.h"
#include "gui/common/ComboMediators.h"
#include "gui/crs/DetailFormParts.h"
#include "gui/crs/DetailFormRules.h"
#include "gui/crs/DictionaryFormRules.h"
#include "gui/crs/EntityFrameParts.h"
#include "gui/crs/EntityIDFrame.h"
#include "gui/crs/EntityMetaFrame.h"
#include "gui/crs/EPSGListMediators.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Gui {

using Domain::EPSG::EntityType;

// Builds the widgets and connections first and loads the datum last, because loadEntity may find
// nothing and end the construction early. Everything after that check relies on a datum being
// present.
TDatumDetails::TDatumDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database)
    : DBForm(owner, database, EntityType::Datum)
{
    setObjectName(QStringLiteral("TDatumDetails"));
    const FormSkeleton skeleton = makeFormSkeleton(this, QStringLiteral("Datum Details"), 560, 470, 480, 420);
    EditPanel = skeleton.editPanel;
    EntityIdPanel = skeleton.idPanel;

    QGridLayout* grid = nullptr;
    QWidget* fields = formPanel(EditPanel, grid, 120);
    Type = formCombo(fields);
    addFormRow(grid, QStringLiteral("Type:"), Type);
    Origin = new QPlainTextEdit(fields);
    Origin->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Origin->setMaximumHeight(70);
    limitMemoLength(Origin, 254);
    addFormRow(grid, QStringLiteral("Origin:"), Origin);
    PublicationDate = new QLineEdit(fields);
    PublicationDateLabel = addFormRow(grid, QStringLiteral("Publication Date:"), PublicationDate);
    Ellipsoid = formCombo(fields);
    EllipsoidBtn = detailButton(fields, QStringLiteral("Ellipsoid Details"));
    EllipsoidLabel = addFormRow(grid, QStringLiteral("Ellipsoid:"), Ellipsoid, EllipsoidBtn);
    PrimeMeridian = formCombo(fields);
    PrimeMeridianBtn = detailButton(fields, QStringLiteral("Prime Meridian Details"));
    PrimeMeridianLabel = addFormRow(grid, QStringLiteral("Prime Meridian:"), PrimeMeridian, PrimeMeridianBtn);
    Extent = formCombo(fields);
    ExtentBtn = detailButton(fields, QStringLiteral("Extent Details"));
    ExtentLabel = addFormRow(grid, QStringLiteral("Extent:"), Extent, ExtentBtn);
    AnchorEpoch = new QLineEdit(fields);
    AnchorEpochLabel = addFormRow(grid, QStringLiteral("Anchor Epoch:"), AnchorEpoch);
    const ButtonBarParts bar = finishFormSkeleton(this, skeleton, fields, &EntityMetaPanel, true);
    // The inherited button pointers are null until this call, so it must come before the code
    // below that registers and connects them.
    setButtonBar(bar);

    placeForm(top, left);
    setEditPanel(EditPanel);
    typeMediator_ = std::make_unique<SingleColumnComboMediator>(Type);
    typeMediator_->disableWheel();
    ellipsoidMediator_ = std::make_unique<ColumnComboMediator>(Ellipsoid, ListLayout::Default);
    primeMeridianMediator_ = std::make_unique<ColumnComboMediator>(PrimeMeridian, ListLayout::Default);
    extentMediator_ = std::make_unique<ColumnComboMediator>(Extent, ListLayout::Default);
    // The type the extent button opens is fixed here for the life of the form; the null test
    // matters because a form may be constructed without a database.
    const bool modelIsCurrent = database != nullptr && database->isCurrentModel();
    connectDetailButton(ExtentBtn, modelIsCurrent ? EntityType::Extent : EntityType::Area, extentMediator_.get());
    connectDetailButton(EllipsoidBtn, EntityType::Ellipsoid, ellipsoidMediator_.get());
    connectDetailButton(PrimeMeridianBtn, EntityType::PM, primeMeridianMediator_.get());
    for (QWidget* control : {NewBtn, CopyBtn, SaveBtn, DeleteBtn})
        addDatabaseControl(control);
    fitNameColumnsOnResize(EditPanel,
                           {ellipsoidMediator_.get(), primeMeridianMediator_.get(), extentMediator_.get()});
    // The follow-up runs after a locked combo has been put back to its index, so
    // updateEllipsoidRows sees the type that really stays selected. It answers picks by the user
    // only, which is why fillControls calls updateEllipsoidRows itself.
    connectLockedCombos({Type, Ellipsoid, PrimeMeridian, Extent}, [this](QComboBox* combo) {
        if (combo == Type)
            updateEllipsoidRows();
    });
    connectNavigation(PreviousBtn, NextBtn);
    connect(NewBtn, &QPushButton::clicked, this, [this] { newOrCopyDatum(nullptr); });
    // datum_ is read at the click, not captured now, so after a reload the copy is made from the
    // current object and not from a stale pointer.
    connect(CopyBtn, &QPushButton::clicked, this, [this] { newOrCopyDatum(datum_); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { saveButtonClick(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { deleteShownEntity(); });

    loadEntity(code);
    // Without a datum the form has already released itself in setEntity. The frames stay null, so
    // nothing that uses them may run.
    if (!hasEntity())
        return;
    setFrames(new TEntityIDFrame(this, EntityIdPanel, datum_, canEdit()),
              new TEntityMetaFrame(this, EntityMetaPanel, datum_, canEdit()));
    // database can be dereferenced without a test here: loadEntity yields a datum only when there
    // is a database.
    setNavigationButtons(database->datumDAO(), code, PreviousBtn, NextBtn);
    typeMediator_->setItems(Domain::EPSG::datumTypeNames());
    refreshEntityLists();
    fillControls();
}

// Defined here, where the mediator classes are complete, so that their owning pointers can delete
// them.
TDatumDetails::~TDatumDetails() = default;

// A missing database gives 0, the same value as the schema with areas, so callers need no null
// test of their own.
int TDatumDetails::schemaState() const
{
    return database() != nullptr ? database()->schemaState() : 0;
}

void TDatumDetails::loadEntity(int code)
{
    datum_ = database() != nullptr ? database()->datumDAO().getByCode(code) : nullptr;
    setEntity(datum_);
}

// Area and Extent share one combo, so only the type that fits the schema may refill it: in state 0
// a change of Extent leaves it alone, in state 1 a change of Area does. The other two calls do
// nothing unless type equals the type they list.
void TDatumDetails::refreshEntityList(EntityType type)
{
    const bool current = schemaState() != 0;
    if ((type == EntityType::Area && !current) || (type == EntityType::Extent && current))
        refillList(type, type, *extentMediator_);
    refillList(type, EntityType::Ellipsoid, *ellipsoidMediator_);
    refillList(type, EntityType::PM, *primeMeridianMediator_);
}

void TDatumDetails::refreshEntityLists()
{
    refreshEntityList(schemaState() != 0 ? EntityType::Extent : EntityType::Area);
    refreshEntityList(EntityType::Ellipsoid);
    refreshEntityList(EntityType::PM);
}

// Picks the object that the extent combo stands for, so isUnchanged can compare in either schema.
// The result may be null.
const Domain::EPSG::Entity* TDatumDetails::shownExtent() const
{
    if (datum_ == nullptr)
        return nullptr;
    return schemaState() != 0 ? static_cast<const Domain::EPSG::Entity*>(datum_->extent) : datum_->area;
}

// The two buttons need the extra condition because an embedded form hides its detail links;
// without it, a change of datum type would bring them back.
void TDatumDetails::updateEllipsoidRows()
{
    const bool shown = datumHasEllipsoid(Type->currentIndex());
    for (QWidget* control : {static_cast<QWidget*>(EllipsoidLabel), static_cast<QWidget*>(Ellipsoid),
                             static_cast<QWidget*>(PrimeMeridianLabel), static_cast<QWidget*>(PrimeMeridian)})
        control->setVisible(shown);
    EllipsoidBtn->setVisible(shown && detailLinksEnabled());
    PrimeMeridianBtn->setVisible(shown && detailLinksEnabled());
}

void TDatumDetails::fillControls()
{
    if (datum_ == nullptr)
        return;
    const int state = schemaState();
    // datumType doubles as the combo index, here and in isUnchanged and saveEntity, so the order
    // of datumTypeNames must match the stored type numbers.
    typeMediator_->setItemIndex(datum_->datumType);
    QString kind = QString::fromStdString(Domain::EPSG::datumTypeName(datum_->datumType));
    if (!kind.isEmpty())
        kind[0] = kind[0].toUpper();
    setWindowTitle(kind + QStringLiteral(" Datum: ") + QString::fromStdString(datum_->name));
    Origin->setPlainText(QString::fromStdString(datum_->originDescription));
    // Read back from the control rather than taken from the datum, because the editor normalizes
    // line breaks: a stored "\r\n" comes back as "\n" and would otherwise count as an edit.
    shownOrigin_ = Origin->toPlainText();
    PublicationDate->setText(QString::fromStdString(datumEpochText(*datum_)));
    ellipsoidMediator_->selectByCode(datum_->ellipsoidCode);
    primeMeridianMediator_->selectByCode(datum_->primeMeridianCode);
    updateEllipsoidRows();
    if (state != 0) {
        PublicationDateLabel->setText(QStringLiteral("Publication Date:"));
        ExtentLabel->setText(QStringLiteral("Extent:"));
        if (datum_->extent != nullptr)
            extentMediator_->selectByCode(datum_->extent->getCode());
    } else {
        PublicationDateLabel->setText(QStringLiteral("Realization Epoch:"));
        ExtentLabel->setText(QStringLiteral("Area of Use:"));
        extentMediator_->selectByCode(datum_->areaOfUseCode);
    }
    AnchorEpochLabel->setVisible(state == 2);
    AnchorEpoch->setVisible(state == 2);
    AnchorEpoch->setText(state == 2 ? QString::fromStdString(anchorEpochText(datum_->anchorEpoch)) : QString());

    const bool editable = canEdit();
    idFrame()->showEntity(datum_, editable);
    metaFrame()->showEntity(datum_, editable);
    // Must follow the selections above, since locking records the current index. A read-only form
    // showing type index 1 gets tag 1, and picking index 3 then falls back to 1.
    for (QComboBox* combo : {Type, Ellipsoid, PrimeMeridian, Extent})
        lockComboUnless(combo, editable);
    Origin->setReadOnly(!editable);
    PublicationDate->setReadOnly(!editable);
    AnchorEpoch->setReadOnly(!editable);
    if (!editable) {
        for (QPushButton* button : {NewBtn, CopyBtn, SaveBtn, DeleteBtn})
            button->setEnabled(false);
    }
}

// Compares the controls with the cached datum, using the same text functions that fillControls
// used, so that formatting alone never looks like an edit.
bool TDatumDetails::isUnchanged()
{
    if (datum_ == nullptr)
        return true;
    if (idFrame()->isChanged() || metaFrame()->isChanged() || Type->currentIndex() != datum_->datumType ||
        Origin->toPlainText() != shownOrigin_ ||
        PublicationDate->text().toStdString() != datumEpochText(*datum_))
        return false;
    if (ellipsoidMediator_->differsFrom(datum_->ellipsoid) ||
        primeMeridianMediator_->differsFrom(datum_->primeMeridian) || extentMediator_->differsFrom(shownExtent()))
        return false;
    // The anchor epoch counts only in state 2; in other states its field is hidden and empty, and
    // a comparison could report a change the user cannot see.
    return schemaState() != 2 || AnchorEpoch->text().toStdString() == anchorEpochText(datum_->anchorEpoch);
}

// Each condition is true when its field is bad; index -1 means nothing is selected. The ellipsoid
// and prime meridian are required only for types that show those rows, and a blank anchor epoch is
// accepted.
bool TDatumDetails::validateControls()
{
    const bool ellipsoidRows = datumHasEllipsoid(Type->currentIndex());
    const std::string anchor = AnchorEpoch->text().toStdString();
    return runFieldChecks({
        {Type->currentIndex() < 0, Type},
        {ellipsoidRows && Ellipsoid->currentIndex() < 0, Ellipsoid},
        {ellipsoidRows && PrimeMeridian->currentIndex() < 0, PrimeMeridian},
        {Extent->currentIndex() < 0, Extent},
        {schemaState() == 2 && !Utils::trim(anchor).empty() && !isNumberText(anchor), AnchorEpoch},
    });
}

bool TDatumDetails::saveEntity()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || datum_ == nullptr)
        return false;
    const int state = db->schemaState();
    // Written from a copy: the cached datum changes only when the store succeeds.
    Domain::EPSG::Datum written;
    written.assign(*datum_);
    readFramesInto(written);
    written.datumType = Type->currentIndex();
    // An untouched origin keeps the stored text exactly, including line breaks that the editor
    // would have changed.
    if (Origin->toPlainText() != shownOrigin_)
        written.originDescription = Origin->toPlainText().toStdString();
    const bool ellipsoidRows = datumHasEllipsoid(written.datumType);
    // The hidden combos may still hold a selection from an earlier type, so the codes are cleared
    // to 0 instead of being read from them.
    written.ellipsoidCode = ellipsoidRows ? ellipsoidMediator_->selectedCode() : 0;
    written.primeMeridianCode = ellipsoidRows ? primeMeridianMediator_->selectedCode() : 0;
    applyDatumEpochText(written, PublicationDate->text().toStdString(), state);
    const int extentCode = extentMediator_->selectedCode();
    if (state == 2)
        written.anchorEpoch = fieldNumber(AnchorEpoch->text().toStdString());
    if (state == 0)
        written.areaOfUseCode = extentCode;

    const int datumCode = written.code;
    // Covers both the datum and its usage: if the second store fails, the datum already written is
    // rolled back too.
    DB::SQLiteTransaction transaction(db->connection());
    if (!db->datumDAO().store(&written)) {
        transaction.rollback();
        return false;
    }
    // State 0 skips this step because the area code was stored with the datum.
    if (state != 0 && !storeUsageAndScope(*db, db->usageDAO().datumUsage(datumCode), extentCode, std::nullopt)) {
        transaction.rollback();
        return false;
    }
    transaction.commit();
    // The cached datum was resolved before its usage changed.
    if (Domain::EPSG::Datum* cached = db->datumDAO().getByCode(datumCode))
        db->datumDAO().resolveReferences(*cached);
    return true;
}

// The cached datum must not be touched once the database has closed. With the pointer cleared,
// fillControls returns at once, isUnchanged reports true and saveEntity returns false.
void TDatumDetails::onDatabaseClosed()
{
    datum_ = nullptr;
}

}  // namespace Gui
