/*
 * Shows an entity's remarks, sources, revision date and change ID in a panel that a button opens
 * and closes, and reads them back. showEntity keeps the stored date value beside the date the
 * picker shows, and revisionDate uses the pair to give an untouched date back exactly; isChanged
 * and readInto both go through it. The column of the fields comes from fieldLeft, which weighs the
 * label widths against the form field given to lineUpWith. placeControls applies it, and has to
 * run before the panel opens, since the panel's width is taken from the placed controls.
 */
#include "gui/crs/EntityMetaFrame.h"

#include "epsg/model/Entity.h"
#include "epsg/model/EntityMetaData.h"
#include "foundation/DateTimeUtils.h"
#include "gui/crs/EntityFrameParts.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace Gui {

namespace {

constexpr int kMetaMemoMax = 254;
constexpr int kMetaLabelLeft = 8;
// The fields stand at least this far in, further when a label needs it.
constexpr int kMetaFieldLeft = 104;
constexpr int kMetaLabelGap = 6;
constexpr int kMetaButtonHeight = 26;
// The last row ends at 166 + 24 = 190, which leaves 6 below it.
constexpr int kMetaPanelHeight = 196;

// Day 0 of a TDateTime.
const QDate kMetaEpoch(1899, 12, 30);

QDate metaDateOf(TDateTime value)
{
    // floor and not a cast, so that values before day 0 fall on the right day: 1.75 gives
    // 1899-12-31, and -0.25 gives day -1, 1899-12-29, where a cast would give day 0.
    return kMetaEpoch.addDays(static_cast<qint64>(std::floor(value)));
}

}  // namespace

TEntityMetaFrame::TEntityMetaFrame(QWidget* owner, QWidget* hostPanel, Domain::EPSG::Entity* entity,
                                   bool editable)
    : QWidget(hostPanel != nullptr ? hostPanel : owner)
{
    setObjectName("EntityMetaFrame");
    TopPanel = new QWidget(this);
    TopPanel->setObjectName("TopPanel");
    DropDownPanel = new QWidget(TopPanel);
    DropDownPanel->setObjectName("DropDownPanel");
    MetaDataDropDown = new QToolButton(DropDownPanel);
    MetaDataDropDown->setObjectName("MetaDataDropDown");
    MetaDataDropDown->setText("Record Metadata");
    MetaDataDropDown->setCheckable(true);
    MetaDataDropDown->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    MetaDataDropDown->setArrowType(Qt::DownArrow);

    EntityMetaPanel = new QWidget(TopPanel);
    EntityMetaPanel->setObjectName("EntityMetaPanel");
    EntityMetaPanel->setAutoFillBackground(true);
    RemarksLabel = new QLabel("Remarks:", EntityMetaPanel);
    Remarks = new QPlainTextEdit(EntityMetaPanel);
    InformationSourceLabel = new QLabel("Information", EntityMetaPanel);
    InformationSourceLabel2 = new QLabel("Source:", EntityMetaPanel);
    InformationSource = new QPlainTextEdit(EntityMetaPanel);
    DataSourceLabel = new QLabel("Data Source:", EntityMetaPanel);
    DataSource = new QLineEdit(EntityMetaPanel);
    DataSource->setMaxLength(40);
    RevisionDateLabel = new QLabel("Revision Date:", EntityMetaPanel);
    RevisionDate = new QDateEdit(EntityMetaPanel);
    RevisionDate->setCalendarPopup(true);
    RevisionDate->setDisplayFormat("yyyy-MM-dd");
    RevisionDate->setMinimumDate(QDate(100, 1, 1));
    ChangeIdLabel = new QLabel("Change ID:", EntityMetaPanel);
    ChangeId = new QLineEdit(EntityMetaPanel);
    ChangeId->setMaxLength(50);
    RemarksLabel->setObjectName("RemarksLabel");
    Remarks->setObjectName("Remarks");
    InformationSourceLabel->setObjectName("InformationSourceLabel");
    InformationSourceLabel2->setObjectName("InformationSourceLabel2");
    InformationSource->setObjectName("InformationSource");
    DataSourceLabel->setObjectName("DataSourceLabel");
    DataSource->setObjectName("DataSource");
    RevisionDateLabel->setObjectName("RevisionDateLabel");
    RevisionDate->setObjectName("RevisionDate");
    ChangeIdLabel->setObjectName("ChangeIdLabel");
    ChangeId->setObjectName("ChangeId");
    limitMemoLength(Remarks, kMetaMemoMax);
    limitMemoLength(InformationSource, kMetaMemoMax);
    // The panel starts closed, in step with the unchecked button; the toggled signal opens it from
    // then on.
    EntityMetaPanel->hide();

    placeFrameOnHost(this, hostPanel);
    setMinimumHeight(kMetaButtonHeight + 4);

    QObject::connect(MetaDataDropDown, &QToolButton::toggled, this, [this](bool open) { openPanel(open); });

    placeControls();
    showEntity(entity, editable);
}

void TEntityMetaFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

int TEntityMetaFrame::formFieldLeft() const
{
    // -1 stands for no column to follow. It loses in the maximum of fieldLeft and sends
    // placeControls to its own column.
    if (formField_ == nullptr || !formField_->isVisible())
        return -1;
    // Both positions are taken in this frame's window, so the form's field has to be in the same
    // window for mapTo to work.
    return formField_->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
}

int TEntityMetaFrame::fieldLeft() const
{
    // "Information" and "Source:" read as one label on one line.
    int labels = InformationSourceLabel->sizeHint().width() + fontMetrics().horizontalAdvance(QLatin1Char(' ')) +
                 InformationSourceLabel2->sizeHint().width();
    for (const QLabel* label : {RemarksLabel, DataSourceLabel, RevisionDateLabel, ChangeIdLabel})
        labels = std::max(labels, label->sizeHint().width());
    // The fields take the form's field column when it stands further in.
    return std::max({kMetaFieldLeft, kMetaLabelLeft + labels + kMetaLabelGap, formFieldLeft()});
}

void TEntityMetaFrame::placeControls()
{
    const int w = width();
    TopPanel->setGeometry(0, 0, w, height());
    DropDownPanel->setGeometry(0, 0, w, kMetaButtonHeight + 4);
    const int fieldX = fieldLeft();
    const int fieldWidth = std::max(60, w - fieldX - 8);
    // A negative shift means that shiftDropDown has not been called, and the button takes the full
    // width.
    if (dropDownShift_ < 0) {
        MetaDataDropDown->setGeometry(4, 2, std::max(60, w - 8), kMetaButtonHeight);
    } else if (const int left = formFieldLeft(); left >= 0) {
        // The button covers the form's field but stops at the frame's edge: in a width of 400, a
        // field at 120 that is 300 wide gives min(400, 420) - 120 = 280.
        MetaDataDropDown->setGeometry(left, 2, std::max(60, std::min(w, left + formField_->width()) - left),
                                      kMetaButtonHeight);
    } else {
        // The shift is taken off the width as well, so the right edge stays flush with the fields.
        MetaDataDropDown->setGeometry(fieldX + dropDownShift_, 2, fieldWidth - dropDownShift_, kMetaButtonHeight);
    }

    const int labelWidth = fieldX - kMetaLabelLeft - kMetaLabelGap;
    RemarksLabel->setGeometry(kMetaLabelLeft, 6, labelWidth, 20);
    Remarks->setGeometry(fieldX, 4, fieldWidth, 48);
    const int informationWidth = InformationSourceLabel->sizeHint().width();
    InformationSourceLabel->setGeometry(kMetaLabelLeft, 58, informationWidth, 20);
    // The second label starts one space after the first, the same sum that fieldLeft reserves for
    // them.
    const int sourceLeft = kMetaLabelLeft + informationWidth + fontMetrics().horizontalAdvance(QLatin1Char(' '));
    InformationSourceLabel2->setGeometry(sourceLeft, 58, fieldX - kMetaLabelGap - sourceLeft, 20);
    InformationSource->setGeometry(fieldX, 56, fieldWidth, 48);
    DataSourceLabel->setGeometry(kMetaLabelLeft, 110, labelWidth, 24);
    DataSource->setGeometry(fieldX, 110, std::min(fieldWidth, 260), 24);
    RevisionDateLabel->setGeometry(kMetaLabelLeft, 138, labelWidth, 24);
    RevisionDate->setGeometry(fieldX, 138, 130, 24);
    ChangeIdLabel->setGeometry(kMetaLabelLeft, 166, labelWidth, 24);
    ChangeId->setGeometry(fieldX, 166, std::min(fieldWidth, 260), 24);
    // The rows above are placed within the panel, so an open panel needs just its own position
    // under the button.
    if (EntityMetaPanel->isVisible())
        EntityMetaPanel->move(0, kMetaButtonHeight + 4);
}

void TEntityMetaFrame::MetaDataDropDownBeforeDropDown()
{
    // The panel is as wide as the frame's fields need, at least the button.
    const int fieldsWidth = fieldLeft() + Remarks->width() + 8;
    EntityMetaPanel->resize(std::max(MetaDataDropDown->width(), fieldsWidth), kMetaPanelHeight);
}

void TEntityMetaFrame::openPanel(bool open)
{
    if (open) {
        MetaDataDropDownBeforeDropDown();
        EntityMetaPanel->move(0, kMetaButtonHeight + 4);
        EntityMetaPanel->show();
        EntityMetaPanel->raise();
        // The minimum height is what makes the surrounding layout give room: 30 closed, 30 + 196 =
        // 226 open.
        setMinimumHeight(kMetaButtonHeight + 4 + kMetaPanelHeight);
    } else {
        EntityMetaPanel->hide();
        setMinimumHeight(kMetaButtonHeight + 4);
    }
    MetaDataDropDown->setArrowType(open ? Qt::UpArrow : Qt::DownArrow);
    updateGeometry();
}

void TEntityMetaFrame::showEntity(Domain::EPSG::Entity* entity, bool editable)
{
    entity_ = entity;
    editable_ = editable;
    Domain::EPSG::EntityMetaData shown;
    // Stands when there is no entity: the frame then shows empty texts and today's date.
    shown.revision_date = Utils::now();
    if (entity != nullptr)
        shown = entity->metaData;
    Remarks->setPlainText(QString::fromStdString(shown.remarks));
    InformationSource->setPlainText(QString::fromStdString(shown.information_source));
    DataSource->setText(QString::fromStdString(shown.data_source));
    RevisionDate->setDate(metaDateOf(shown.revision_date));
    // The picker shows the date only; the time of day is kept so that an
    // untouched form reads back the stored value.
    timeOfDay_ = shown.revision_date - std::floor(shown.revision_date);
    // A date the picker cannot show (an empty one reads as year 1) is kept
    // while the picker stays on the date it showed instead.
    shownDate_ = RevisionDate->date();
    shownValue_ = shown.revision_date;
    ChangeId->setText(QString::fromStdString(shown.change_id));

    // Without an entity the fields can be written whatever editable says; clear relies on this.
    const bool writable = entity == nullptr || editable;
    Remarks->setReadOnly(!writable);
    InformationSource->setReadOnly(!writable);
    DataSource->setReadOnly(!writable);
    ChangeId->setReadOnly(!writable);
    RevisionDate->setEnabled(writable);
}

void TEntityMetaFrame::clear()
{
    showEntity(nullptr, editable_);
}

void TEntityMetaFrame::shiftDropDown(int distance)
{
    // A negative distance becomes 0, so after the first call the button no longer returns to the
    // full width.
    dropDownShift_ = std::max(0, distance);
    placeControls();
}

void TEntityMetaFrame::lineUpWith(QWidget* formField)
{
    formField_ = formField;
    // It moves when it or a panel holding it is placed or resized.
    for (QWidget* w = formField; w != nullptr && !w->isWindow(); w = w->parentWidget())
        w->installEventFilter(this);
    placeControls();
}

bool TEntityMetaFrame::eventFilter(QObject* watched, QEvent* event)
{
    // Unlike a plain left alignment, the button also follows the field's width, so a resize
    // matters here.
    if (watched != this && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                            event->type() == QEvent::Show))
        placeControls();
    return QWidget::eventFilter(watched, event);
}

void TEntityMetaFrame::hideChangeId()
{
    // The hidden field keeps its text, so readInto still writes the stored change ID back and
    // isChanged sees no difference.
    ChangeIdLabel->hide();
    ChangeId->hide();
}

TDateTime TEntityMetaFrame::revisionDate() const
{
    // Returning the stored value avoids both the picker's limits and any rounding. With 1.75
    // stored, an untouched date gives 1.75, and picking the next day gives 2 + 0.75 = 2.75.
    if (RevisionDate->date() == shownDate_)
        return shownValue_;
    return static_cast<TDateTime>(kMetaEpoch.daysTo(RevisionDate->date())) + timeOfDay_;
}

void TEntityMetaFrame::readInto(Domain::EPSG::EntityMetaData& metaData) const
{
    // The target is the caller's choice, so a copy can be filled while the shown entity stays
    // unchanged.
    metaData.remarks = Remarks->toPlainText().toStdString();
    metaData.information_source = InformationSource->toPlainText().toStdString();
    metaData.data_source = DataSource->text().toStdString();
    metaData.revision_date = revisionDate();
    metaData.change_id = ChangeId->text().toStdString();
}

void TEntityMetaFrame::readIntoEntity()
{
    if (entity_ != nullptr)
        readInto(entity_->metaData);
}

bool TEntityMetaFrame::isChanged() const
{
    // With no entity there is nothing to compare with, so text typed into an empty frame does not
    // count as a change.
    if (entity_ == nullptr)
        return false;
    const Domain::EPSG::EntityMetaData& stored = entity_->metaData;
    // The dates are compared as exact values, which holds for an untouched form because
    // revisionDate returns the stored one.
    return Remarks->toPlainText().toStdString() != stored.remarks
           || InformationSource->toPlainText().toStdString() != stored.information_source
           || DataSource->text().toStdString() != stored.data_source
           || ChangeId->text().toStdString() != stored.change_id || revisionDate() != stored.revision_date;
}

}  // namespace Gui
