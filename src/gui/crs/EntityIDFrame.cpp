/*
 * Shows the code, integrity state, name and deprecated flag of one entity, and writes the last two
 * back on request. showEntity fills the controls; isChanged and readIntoEntity later compare them
 * with, or copy them into, that same entity, so it must outlive its use here. Positions are
 * computed by hand in placeControls, which runs again on a resize, on a change of mode and when
 * the form widgets given to lineUpWith move. A locked deprecated box is held by putting its item
 * back after a change, with restoring_ marking the changes made by the code itself.
 */
#include "gui/crs/EntityIDFrame.h"

#include "epsg/model/Entity.h"
#include "gui/common/ComboMediators.h"
#include "gui/crs/EntityFrameParts.h"
#include "gui/crs/IntegrityCheckDetailsForm.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace Gui {

namespace {

constexpr int kIdStatusSize = 24;
constexpr int kIdLongNameMax = 254;

// 0 red disc with "!", 1 green disc with a tick.
QPixmap idStatusImage(int index)
{
    QPixmap pixmap(kIdStatusSize, kIdStatusSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(index == 0 ? QColor(0xd0, 0x20, 0x20) : QColor(0x20, 0xa0, 0x30));
    painter.drawEllipse(QRectF(1, 1, kIdStatusSize - 2, kIdStatusSize - 2));
    QPen pen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    if (index == 0) {
        painter.drawLine(QPointF(12, 6), QPointF(12, 14));
        painter.drawPoint(QPointF(12, 18.5));
    } else {
        QPainterPath tick;
        tick.moveTo(7, 12.5);
        tick.lineTo(10.5, 16);
        tick.lineTo(17, 8);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(tick);
    }
    return pixmap;
}

}  // namespace

TEntityIDFrame::TEntityIDFrame(QWidget* owner, QWidget* hostPanel, Domain::EPSG::Entity* entity,
                               bool editable)
    : QWidget(hostPanel != nullptr ? hostPanel : owner), entity_(entity), editable_(editable)
{
    setObjectName("EntityIDFrame");
    // showEntity picks from this list by position, so the red image has to stay first.
    StatusImageList = {idStatusImage(0), idStatusImage(1)};

    TopPanel = new QWidget(this);
    TopPanel->setObjectName("TopPanel");
    CodeLabel = new QLabel("Code:", TopPanel);
    CodeLabel->setObjectName("CodeLabel");
    EPSGCode = new QLabel(TopPanel);
    EPSGCode->setObjectName("EPSGCode");
    IntegrityStatus = new QLabel(TopPanel);
    IntegrityStatus->setObjectName("IntegrityStatus");
    IntegrityStatus->setFixedSize(kIdStatusSize, kIdStatusSize);
    IntegrityStatus->setAttribute(Qt::WA_TranslucentBackground);
    ReportIntegrityErrors = new QPushButton("Report", TopPanel);
    ReportIntegrityErrors->setObjectName("ReportIntegrityErrors");
    ReportIntegrityErrors->setToolTip("Integrity error details");
    DeprecatedLabel = new QLabel("Deprecated:", TopPanel);
    DeprecatedLabel->setObjectName("DeprecatedLabel");
    Deprecated = new QComboBox(TopPanel);
    Deprecated->setObjectName("Deprecated");
    NameLabel = new QLabel("Name:", TopPanel);
    NameLabel->setObjectName("NameLabel");
    Name = new QLineEdit(TopPanel);
    Name->setObjectName("Name");
    Name->setMaxLength(80);
    LongName = new QPlainTextEdit(TopPanel);
    LongName->setObjectName("LongName");
    LongName->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    LongName->hide();

    placeFrameOnHost(this, hostPanel);
    setMinimumHeight(64);

    // The mediator and the length limit are set up before showEntity at the end, which sets the
    // flag through the one and the memo text under the other.
    deprecatedMediator_ = std::make_unique<YesNoSingleColumnComboMediator>(Deprecated);
    QObject::connect(Deprecated, &QComboBox::currentIndexChanged, this, [this] { DeprecatedChange(); });
    QObject::connect(ReportIntegrityErrors, &QPushButton::clicked, this,
                     [this] { ReportIntegrityErrorsClick(); });
    limitMemoLength(LongName, kIdLongNameMax);

    placeControls();
    showEntity(entity, editable);
}

TEntityIDFrame::~TEntityIDFrame() = default;

void TEntityIDFrame::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeControls();
}

void TEntityIDFrame::placeControls()
{
    const int w = width();
    TopPanel->setGeometry(0, 0, w, height());
    // Global coordinates are used because the form's widgets sit in other panels than this frame,
    // so neither need be a parent of the other.
    const auto leftOf = [this](const QWidget* w) { return w->mapToGlobal(QPoint()).x() - mapToGlobal(QPoint()).x(); };
    // The form's widgets are held by QPointer: once one is deleted its pointer reads null, and the
    // fixed column is used again.
    const int labelLeft = formLabel_ ? leftOf(formLabel_) : 8;
    const int fieldLeft = formField_ ? leftOf(formField_) : 64 + shift_;
    CodeLabel->setGeometry(labelLeft, 6, fieldLeft - labelLeft - 4, 24);
    EPSGCode->setGeometry(fieldLeft, 6, 80, 24);
    IntegrityStatus->move(fieldLeft + 84, 6);
    ReportIntegrityErrors->setGeometry(fieldLeft + 112, 6, 64, 24);
    // Right edges flush with the form's fields below, as the left ones.
    Deprecated->setGeometry(w - 64, 6, 64, 24);
    // With a width of 400 and no shift the fields start at 64: code 64 to 144, status at 148,
    // button 176 to 240, this label 252 to 332, the combo box 336 to 400, and a name field 336
    // wide.
    DeprecatedLabel->setGeometry(w - 64 - 84, 6, 80, 24);
    NameLabel->setGeometry(labelLeft, 36, fieldLeft - labelLeft - 4, 24);
    const int nameWidth = std::max(40, w - fieldLeft);
    Name->setGeometry(fieldLeft, 36, nameWidth, 24);
    // The memo takes the height left under the code row less a margin of 4: at the 96 that
    // useLongName asks for, 96 - 36 - 4 = 56.
    const int longHeight = std::max(24, height() - 36 - 4);
    LongName->setGeometry(fieldLeft, 36, nameWidth, longHeight);
}

void TEntityIDFrame::showEntity(Domain::EPSG::Entity* entity, bool editable)
{
    // The entity shown before stays in place, and with it what isChanged compares against.
    if (entity == nullptr)
        return;
    entity_ = entity;
    editable_ = editable;
    EPSGCode->setText(QString::number(entity->getCode()));

    const int state = entity->integrityState();
    // State 3 shows the red disc and the report button, state 1 the green disc alone; other states
    // show neither.
    IntegrityStatus->setVisible(state == 3 || state == 1);
    ReportIntegrityErrors->setVisible(state == 3);
    if (state == 3)
        IntegrityStatus->setPixmap(StatusImageList[0]);
    else if (state == 1)
        IntegrityStatus->setPixmap(StatusImageList[1]);

    const QString name = QString::fromStdString(entity->getName());
    Name->setText(name);
    LongName->clear();
    LongName->setPlainText(name);

    const bool deprecated = entity->metaData.deprecated;
    // Without the flag, going from one locked entity to another with a different value would be
    // undone at once: DeprecatedChange would still find the old index in deprecatedTag_ and put it
    // back.
    restoring_ = true;
    deprecatedMediator_->setValue(deprecated);
    restoring_ = false;
    QPalette palette = DeprecatedLabel->palette();
    palette.setColor(QPalette::WindowText, deprecated ? Qt::red : Qt::black);
    DeprecatedLabel->setPalette(palette);

    Name->setReadOnly(!editable);
    LongName->setReadOnly(!editable);
    // Read after setValue, so that the index locked is the one of this entity. -2 cannot be
    // mistaken for an index, as a combo box uses -1 for no selection.
    deprecatedTag_ = editable ? -2 : deprecatedMediator_->itemIndex();
}

void TEntityIDFrame::DeprecatedChange()
{
    // Changes by the code itself and changes in an editable frame pass; what remains is the user
    // changing a locked box.
    if (restoring_ || editable_ || deprecatedTag_ == -2)
        return;
    // Putting the index back emits the same signal, and the flag ends that second call at the test
    // above.
    restoring_ = true;
    deprecatedMediator_->setItemIndex(deprecatedTag_);
    restoring_ = false;
}

void TEntityIDFrame::hideDeprecated()
{
    DeprecatedLabel->hide();
    Deprecated->hide();
}

void TEntityIDFrame::hideName()
{
    // Remembered so that a later useLongName neither shows the memo nor raises the height again.
    // Called in the other order, the memo is hidden here.
    nameHidden_ = true;
    NameLabel->hide();
    Name->hide();
    LongName->hide();
    // The code row alone: no blank band where the name row was.
    setMinimumHeight(32);
    setMaximumHeight(32);
}

void TEntityIDFrame::useLongName()
{
    longName_ = true;
    Name->hide();
    if (!nameHidden_) {
        LongName->show();
        setMinimumHeight(96);
    }
    placeControls();
}

void TEntityIDFrame::shiftFields(int distance)
{
    shift_ += distance;
    placeControls();
}

void TEntityIDFrame::lineUpWith(QLabel* formLabel, QWidget* formField)
{
    formLabel_ = formLabel;
    // The whole chain of parents below the window is watched, since a panel that moves does not
    // send a move event to the widgets inside it. Where the two chains meet, a repeated install
    // leaves one filter on the widget.
    formField_ = formField;
    // Either moves when it or a panel holding it is placed.
    for (QWidget* w : {static_cast<QWidget*>(formLabel), formField})
        for (; w != nullptr && !w->isWindow(); w = w->parentWidget())
            w->installEventFilter(this);
    placeControls();
}

bool TEntityIDFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this && (event->type() == QEvent::Move || event->type() == QEvent::Show))
        placeControls();
    // The base answer lets the event go on to the watched widget.
    return QWidget::eventFilter(watched, event);
}

QString TEntityIDFrame::shownName() const
{
    // showEntity puts the name into both controls, but the user edits one of them, so the mode
    // decides which holds the current text.
    return longName_ ? LongName->toPlainText() : Name->text();
}

void TEntityIDFrame::readIntoEntity()
{
    if (entity_ == nullptr)
        return;
    entity_->setName(shownName().toStdString());
    entity_->metaData.deprecated = deprecatedMediator_->value();
}

bool TEntityIDFrame::isChanged() const
{
    if (entity_ == nullptr)
        return false;
    // The comparison is with the entity as it is now and not with a copy from showEntity, so a
    // change made to it elsewhere counts as well.
    return shownName().toStdString() != entity_->getName()
           || deprecatedMediator_->value() != entity_->metaData.deprecated;
}

void TEntityIDFrame::ReportIntegrityErrorsClick()
{
    // The form opens 20 pixels right of and below the frame's corner, and show returns at once
    // without waiting for it to close.
    auto* form = new TIntegrityCheckDetailsForm(this, entity_);
    form->move(mapToGlobal(QPoint(0, 0)) + QPoint(20, 20));
    form->show();
}

}  // namespace Gui
