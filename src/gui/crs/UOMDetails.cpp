/*
 * Shows one unit of measure in a form, with a conversion text that follows the two factor fields
 * as they are typed in, and writes the edits back to the database. The constructor builds and
 * connects the widgets, loads the record, fills the two lists and then the fields. unit_ stays the
 * reference for isUnchanged and the starting copy for saveEntity; once it is null, filling does
 * nothing, the form counts as unchanged and saving fails.
 */
#include "gui/crs/UOMDetails.h"

#include "epsgdb/EPSG_DB.h"
#include "epsg/model/UOM.h"
#include "foundation/NumberFormat.h"
#include "gui/common/ComboMediators.h"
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

TUOMDetails::TUOMDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database)
    : DBForm(owner, database, EntityType::UOM)
{
    setObjectName(QStringLiteral("TUOMDetails"));
    const FormSkeleton skeleton =
        makeFormSkeleton(this, QStringLiteral("Unit of Measure Details"), 500, 320, 420, 300);
    EditPanel = skeleton.editPanel;
    EntityIdPanel = skeleton.idPanel;

    QGridLayout* grid = nullptr;
    QWidget* fields = formPanel(EditPanel, grid, 140);
    Type = formCombo(fields);
    addFormRow(grid, QStringLiteral("Type:"), Type);
    Target = formCombo(fields);
    TargetUOMBtn = detailButton(fields, QStringLiteral("Unit of Measure Details"));
    addFormRow(grid, QStringLiteral("Target:"), Target, TargetUOMBtn);
    FactorB = new QLineEdit(fields);
    addFormRow(grid, QStringLiteral("Factor B:"), FactorB);
    FactorC = new QLineEdit(fields);
    addFormRow(grid, QStringLiteral("Factor C:"), FactorC);
    Conversion = new QLabel(fields);
    addFormRow(grid, QStringLiteral("Conversion to Target:"), Conversion);
    const ButtonBarParts bar = finishFormSkeleton(this, skeleton, fields, &EntityMetaPanel, false);
    setButtonBar(bar);

    placeForm(top, left);
    setEditPanel(EditPanel);
    typeMediator_ = std::make_unique<SingleColumnComboMediator>(Type);
    typeMediator_->disableWheel();
    targetMediator_ = std::make_unique<ColumnComboMediator>(Target, ListLayout::Default);
    connectDetailButton(TargetUOMBtn, EntityType::UOM, targetMediator_.get());
    fitNameColumnsOnResize(EditPanel, {targetMediator_.get()});
    connectLockedCombos({Type, Target});
    connectNavigation(PreviousBtn, NextBtn);
    // Connected before the fields are filled, so typing and setText both refresh the conversion
    // text.
    connect(FactorB, &QLineEdit::textChanged, this, [this] { FactorChange(); });
    connect(FactorC, &QLineEdit::textChanged, this, [this] { FactorChange(); });

    loadEntity(code);
    // No record, no frames: what follows reads the record's data and the database, which
    // loadEntity has found to be non-null if it got a unit.
    if (!hasEntity())
        return;
    setFrames(new TEntityIDFrame(this, EntityIdPanel, unit_, canEdit()),
              new TEntityMetaFrame(this, EntityMetaPanel, unit_, canEdit()));
    setNavigationButtons(database->uomDAO(), code, PreviousBtn, NextBtn);
    // Both lists must have their rows before fillControls selects in them, the type by position
    // and the target by code.
    typeMediator_->setItems(Domain::EPSG::uomTypeNames());
    refreshEntityLists();
    fillControls();
}

// Defined where both mediator types are complete, as the unique_ptr members need. The mediators
// are destroyed before the base class deletes the child widgets, so their combos still exist at
// that point.
TUOMDetails::~TUOMDetails() = default;

void TUOMDetails::loadEntity(int code)
{
    unit_ = database() != nullptr ? database()->uomDAO().getByCode(code) : nullptr;
    setEntity(unit_);
}

void TUOMDetails::refreshEntityList(EntityType type)
{
    refillList(type, EntityType::UOM, *targetMediator_);
}

void TUOMDetails::refreshEntityLists()
{
    refreshEntityList(EntityType::UOM);
}

void TUOMDetails::FactorChange()
{
    // Works on the raw text, so it also runs on half-typed or empty fields. With B 0.3048 and C 1
    // the ratio is 0.3048, so 10 units are 3.048 in the target.
    Conversion->setText(QString::fromStdString(
        unitConversionText(FactorB->text().toStdString(), FactorC->text().toStdString())));
}

void TUOMDetails::fillControls()
{
    if (unit_ == nullptr)
        return;
    setWindowTitle(QStringLiteral("Unit of Measure: ") + QString::fromStdString(unit_->name));
    // The stored type is used directly as the row number, so the order of uomTypeNames must match
    // the type values.
    typeMediator_->setItemIndex(unit_->type);
    targetMediator_->selectByCode(unit_->targetUOMCode);
    FactorB->setText(QString::fromStdString(Utils::floatToStr(unit_->factorB)));
    FactorC->setText(QString::fromStdString(Utils::floatToStr(unit_->factorC)));
    // QLineEdit sends textChanged only when the text differs, so a refill with equal factors would
    // not refresh the text without this call.
    FactorChange();
    // A base unit has no other unit to convert to, so its target gets no detail button.
    TargetUOMBtn->setVisible(detailLinksEnabled() && !unit_->isBaseUnit());
    const bool editable = canEdit();
    idFrame()->showEntity(unit_, editable);
    metaFrame()->showEntity(unit_, editable);
    lockComboUnless(Type, editable);
    lockComboUnless(Target, editable);
    FactorB->setReadOnly(!editable);
    FactorC->setReadOnly(!editable);
}

bool TUOMDetails::isUnchanged()
{
    if (unit_ == nullptr)
        return true;
    // Any one difference makes the form changed; the factors are compared as numbers, each within
    // kUnitFactorTolerance, not as text.
    return !idFrame()->isChanged() && !metaFrame()->isChanged() && Type->currentIndex() == unit_->type &&
           !targetMediator_->differsFrom(unit_->targetUOM) &&
           !numberEdited(FactorB->text().toStdString(), unit_->factorB, kUnitFactorTolerance) &&
           !numberEdited(FactorC->text().toStdString(), unit_->factorC, kUnitFactorTolerance);
}

bool TUOMDetails::validateControls()
{
    const std::string b = FactorB->text().toStdString();
    const std::string c = FactorC->text().toStdString();
    // The factors are checked as a pair only once C is a number, and a bad pair is reported on C:
    // B 1 with C 0 flags FactorC.
    return runFieldChecks({
        {Type->currentIndex() < 0, Type},
        {Target->currentIndex() < 0, Target},
        {!isNumberText(b), FactorB},
        {!isNumberText(c) || !unitFactorsValid(b, c), FactorC},
    });
}

bool TUOMDetails::saveEntity()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || unit_ == nullptr)
        return false;
    Domain::EPSG::UOM written;
    written.assign(*unit_);
    readFramesInto(written);
    written.type = Type->currentIndex();
    written.targetUOMCode = targetMediator_->selectedCode();
    written.factorB = fieldNumber(FactorB->text().toStdString());
    written.factorC = fieldNumber(FactorC->text().toStdString());
    return db->uomDAO().store(&written);
}

void TUOMDetails::onDatabaseClosed()
{
    unit_ = nullptr;
}

}  // namespace Gui
