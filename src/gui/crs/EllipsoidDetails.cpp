/*
 * Builds the ellipsoid form, fills it from the ellipsoid the DAO gives for a code, and stores what
 * the user edits. fillControls keeps what it showed in shown_; isUnchanged and saveEntity hold the
 * texts of the three fields against it, the first to find an edit, the second to settle which
 * figures define the ellipsoid. The identity and metadata frames are made after loadEntity has
 * found an ellipsoid, so the methods that use them test ellipsoid_ first. Saving works on a local
 * copy, so a failed check leaves the shown ellipsoid as it was.
 */
#include "gui/crs/EllipsoidDetails.h"

#include "epsgdb/EPSG_DB.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/ParameterDomain.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "gui/crs/DetailFormParts.h"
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

TEllipsoidDetails::TEllipsoidDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database)
    : DBForm(owner, database, EntityType::Ellipsoid)
{
    setObjectName(QStringLiteral("TEllipsoidDetails"));
    const FormSkeleton skeleton = makeFormSkeleton(this, QStringLiteral("Ellipsoid Details"), 520, 330, 440, 300);
    EditPanel = skeleton.editPanel;
    EntityIdPanel = skeleton.idPanel;

    QGridLayout* grid = nullptr;
    QWidget* fields = formPanel(EditPanel, grid, 120);
    // Both pointers are taken by reference: a call creates the two widgets and sets the form's
    // members with them, SMA and Comp_a in the first call.
    auto valueRow = [&](const char* label, QLineEdit*& field, QLabel*& mark) {
        field = new QLineEdit(fields);
        mark = new QLabel(QStringLiteral("*"), fields);
        mark->setFixedWidth(12);
        addFormRow(grid, QString::fromUtf8(label), field, mark);
    };
    valueRow("Semi-major Axis:", SMA, Comp_a);
    valueRow("Inv. Flattening:", InvFlattening, Comp_f);
    valueRow("Semi-minor Axis:", SMinA, Comp_b);
    CompLabel = new QLabel(QStringLiteral("* computed"), fields);
    grid->addWidget(CompLabel, grid->rowCount(), 1, Qt::AlignRight);
    UOM = formCombo(fields);
    UOMBtn = detailButton(fields, QStringLiteral("Unit of Measure Details"));
    addFormRow(grid, QStringLiteral("Unit of Measure:"), UOM, UOMBtn);
    const ButtonBarParts bar = finishFormSkeleton(this, skeleton, fields, &EntityMetaPanel, true);
    setButtonBar(bar);

    placeForm(top, left);
    setEditPanel(EditPanel);
    // The mediator must exist before the calls below that take its pointer, and before
    // refreshEntityLists and fillControls, which dereference it.
    uomMediator_ = std::make_unique<ColumnComboMediator>(UOM, ListLayout::Default);
    connectDetailButton(UOMBtn, EntityType::UOM, uomMediator_.get());
    for (QWidget* control : {NewBtn, CopyBtn, SaveBtn, DeleteBtn})
        addDatabaseControl(control);
    fitNameColumnsOnResize(EditPanel, {uomMediator_.get()});
    connectLockedCombos({UOM});
    connectNavigation(PreviousBtn, NextBtn);
    // The lambdas capture the form and not the pointer, so Copy reads ellipsoid_ at the click; at
    // this point it is still null. New passes null because it has no ellipsoid to start from.
    connect(NewBtn, &QPushButton::clicked, this, [this] { newOrCopyEllipsoid(nullptr); });
    connect(CopyBtn, &QPushButton::clicked, this, [this] { newOrCopyEllipsoid(ellipsoid_); });
    connect(SaveBtn, &QPushButton::clicked, this, [this] { saveButtonClick(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { deleteShownEntity(); });

    loadEntity(code);
    // With no ellipsoid for the code the form stays without frames, navigation and texts;
    // isUnchanged then answers true and saveEntity false.
    if (!hasEntity())
        return;
    setFrames(new TEntityIDFrame(this, EntityIdPanel, ellipsoid_, canEdit()),
              new TEntityMetaFrame(this, EntityMetaPanel, ellipsoid_, canEdit()));
    setNavigationButtons(database->ellipsoidDAO(), code, PreviousBtn, NextBtn);
    // The unit list is filled first so that fillControls has a row to select for the ellipsoid's
    // unit.
    refreshEntityLists();
    fillControls();
}

TEllipsoidDetails::~TEllipsoidDetails() = default;

void TEllipsoidDetails::loadEntity(int code)
{
    ellipsoid_ = database() != nullptr ? database()->ellipsoidDAO().getByCode(code) : nullptr;
    // The derived value is shown; a definition that gives none shows as stored.
    if (ellipsoid_ != nullptr)
        ellipsoid_->computeConstants();
    setEntity(ellipsoid_);
}

void TEllipsoidDetails::refreshEntityList(EntityType type)
{
    refillList(type, EntityType::UOM, *uomMediator_);
}

void TEllipsoidDetails::refreshEntityLists()
{
    refreshEntityList(EntityType::UOM);
}

void TEllipsoidDetails::fillControls()
{
    if (ellipsoid_ == nullptr)
        return;
    setWindowTitle(QStringLiteral("Ellipsoid: ") + QString::fromStdString(ellipsoid_->name));
    // Taken before the texts are set, from the same ellipsoid, so that an untouched form can be
    // told from an edited one.
    shown_ = ellipsoidShown(*ellipsoid_);
    SMA->setText(QString::fromStdString(Utils::floatToStr(ellipsoid_->semiMajorAxis)));
    SMinA->setText(QString::fromStdString(Utils::floatToStr(ellipsoid_->semiMinorAxis)));
    // An inverse flattening of 0 shows as an empty field, which validateControls takes as not
    // given instead of as a figure.
    InvFlattening->setText(shown_.values.inverseFlattening != 0.0
                               ? QString::fromStdString(Utils::floatToStr(shown_.values.inverseFlattening))
                               : QString());
    Comp_a->setVisible(ellipsoid_->isSemiMajorAxisComputed());
    Comp_b->setVisible(ellipsoid_->isSemiMinorAxisComputed());
    Comp_f->setVisible(ellipsoid_->isInverseFlatteningComputed());
    uomMediator_->selectByCode(ellipsoid_->uomCode);
    const bool editable = canEdit();
    idFrame()->showEntity(ellipsoid_, editable);
    metaFrame()->showEntity(ellipsoid_, editable);
    for (QLineEdit* field : {SMA, InvFlattening, SMinA})
        field->setReadOnly(!editable);
    lockComboUnless(UOM, editable);
    if (!editable) {
        for (QPushButton* button : {NewBtn, CopyBtn, SaveBtn, DeleteBtn})
            button->setEnabled(false);
    }
}

EllipsoidFields TEllipsoidDetails::fields() const
{
    return {SMA->text().toStdString(), InvFlattening->text().toStdString(), SMinA->text().toStdString()};
}

bool TEllipsoidDetails::isUnchanged()
{
    // Without an ellipsoid there may be no frames to ask, so this test has to come first.
    if (ellipsoid_ == nullptr)
        return true;
    return !idFrame()->isChanged() && !metaFrame()->isChanged() && !ellipsoidFieldsEdited(shown_, fields()) &&
           !uomMediator_->differsFrom(ellipsoid_->uom);
}

bool TEllipsoidDetails::validateControls()
{
    // Every rule runs; a text that is no number fails as an empty one.
    const EllipsoidFields texts = fields();
    const bool semiMajor = isNumberText(texts.semiMajorAxis);
    int given = semiMajor ? 1 : 0;
    bool valid = semiMajor;
    // The semi-major axis is required, with at least one of these two. Axis and flattening given,
    // semi-minor axis blank: given is 2 and the form passes. Both of these given but no axis
    // fails, as does "abc" in either field, even when the other two are numbers.
    for (const std::string* text : {&texts.inverseFlattening, &texts.semiMinorAxis}) {
        if (isNumberText(*text))
            ++given;
        else if (!Utils::trim(*text).empty())
            valid = false;
    }
    valid = valid && given >= 2;
    if (UOM->currentIndex() < 0) {
        UOM->setFocus();
        valid = false;
    }
    return valid;
}

bool TEllipsoidDetails::saveEntity()
{
    Domain::EPSG::EPSG_DB* db = database();
    if (db == nullptr || ellipsoid_ == nullptr)
        return false;
    Domain::EPSG::Ellipsoid written;
    // The stored record is copied first, then the frames and the fields are laid over it; in the
    // other order the copy would overwrite the edits.
    written.assign(*ellipsoid_);
    readFramesInto(written);
    const EllipsoidValues values = ellipsoidDefinition(shown_, fields());
    if (const std::string problem =
            Domain::EPSG::ellipsoidFigureProblem(values.semiMajorAxis, values.inverseFlattening, values.semiMinorAxis);
        !problem.empty()) {
        refuseSave("No ellipsoid has these figures: " + problem);
        return false;
    }
    written.semiMajorAxis = values.semiMajorAxis;
    written.inverseFlattening = values.inverseFlattening;
    written.semiMinorAxis = values.semiMinorAxis;
    written.uomCode = uomMediator_->selectedCode();
    // The definition is checked on this scratch copy: nothing is stored
    // when it describes no ellipsoid.
    written.uom = written.uomCode != 0 ? db->uomDAO().getByCode(written.uomCode) : nullptr;
    // computeConstants serves as the test here: it fails when the figures and the unit define no
    // ellipsoid, and the save ends before the store.
    written.initConstants();
    if (!written.computeConstants())
        return false;
    // The test may have derived the figure left out. The constants are reset and the given figures
    // put back, so that the record is stored as defined and not with a derived value.
    written.initConstants();
    written.semiMajorAxis = values.semiMajorAxis;
    written.inverseFlattening = values.inverseFlattening;
    written.semiMinorAxis = values.semiMinorAxis;
    return db->ellipsoidDAO().store(&written);
}

void TEllipsoidDetails::onDatabaseClosed()
{
    // With the pointer null, fillControls does nothing, isUnchanged reports no edit and saveEntity
    // refuses.
    ellipsoid_ = nullptr;
}

}  // namespace Gui
