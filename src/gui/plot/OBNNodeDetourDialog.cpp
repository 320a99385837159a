#include "gui/plot/OBNNodeDetourDialog.h"

#include "foundation/NumberFormat.h"
#include "gui/common/ComboMediators.h"
#include "gui/common/ControlAccessors.h"
#include "gui/common/FormColumns.h"
#include "gui/plot/OBNNodeDetourDialogObserver.h"
#include "gui/plot/PlotData.h"
#include "plotedit/OBNNodeDetourOptionsHandler.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Gui {

namespace {

QLineEdit* numberEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    return edit;
}

QPlainTextEdit* instructions(QWidget* parent, const char* name, const char* text)
{
    auto* memo = new QPlainTextEdit(text, parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setFixedHeight(48);
    return memo;
}

// A box with the line and node numbers of a picked node and its step's
// instructions.
QGroupBox* nodeBox(QWidget* parent, const char* title, QLineEdit*& lineNum, QLineEdit*& num, const char* lineName,
                   const char* numName)
{
    auto* box = new QGroupBox(title, parent);
    auto* form = new QFormLayout(box);
    lineNum = numberEdit(box, lineName);
    num = numberEdit(box, numName);
    form->addRow("Line num:", lineNum);
    form->addRow("Num:", num);
    return box;
}

}  // namespace

TOBNNodeDetourDialog::TOBNNodeDetourDialog(QWidget* owner, OBNNodeDetourDialogObserver* observer, int precision,
                                           PlotData* plotData)
    : PlotPopupBaseForm(owner, "OBNNodeDetour", true), plotData_(plotData), precision_(precision), observer_(observer)
{
    setWindowTitle("OBN Node Obstruction Avoidance");
    auto* layout = new QVBoxLayout(this);
    SeparationMode = new QComboBox(this);
    SeparationMode->setObjectName("SeparationMode");
    layout->addWidget(SeparationMode);
    buildInlinePanel();
    buildRadialPanel();
    layout->addWidget(InlineIntervalPanel, 1);
    layout->addWidget(RadialIntervalPanel, 1);
    layout->addLayout(okCancelRow(OkButton, CancelButton));
    shareLabelColumn(RadialIntervalPanel);

    separationModeCombo_ = std::make_unique<SingleColumnComboMediator>(SeparationMode);
    separationModeCombo_->addItem("Preserve inline node interval", 0);
    separationModeCombo_->addItem("Preserve radial node interval", 1);
    separationModeCombo_->selectTag(plotData_->detourOptions->options().mode, 0);
    // As wide as one panel plus 20 pixels.
    const int width = std::max(InlineIntervalPanel->sizeHint().width(), RadialIntervalPanel->sizeHint().width());
    RadialIntervalPanel->setMinimumWidth(width);
    InlineIntervalPanel->setMinimumWidth(width);
    setMinimumWidth(width + 20);

    connect(SeparationMode, &QComboBox::activated, this, [this] { SeparationModeChange(); });
    connect(InlineBackButton, &QPushButton::clicked, this, [this] { InlineBackButtonClick(); });
    connect(RadialBackButton, &QPushButton::clicked, this, [this] { RadialBackButtonClick(); });
    connect(TurnRadius, &QLineEdit::textChanged, this, [this] { TurnRadiusChange(); });
    connect(LineSideLeft, &QRadioButton::toggled, this, [this] { LineSideClick(); });
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    updating_ = false;
    refresh();
    finishPlacement();
    fitHeightToPanel();
}

TOBNNodeDetourDialog::~TOBNNodeDetourDialog() = default;

void TOBNNodeDetourDialog::buildInlinePanel()
{
    InlineIntervalPanel = new QWidget(this);
    InlineIntervalPanel->setObjectName("InlineIntervalPanel");
    auto* layout = new QVBoxLayout(InlineIntervalPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    QGroupBox* first =
        nodeBox(InlineIntervalPanel, "First Node", FirstNodeLineNum, FirstNodeNum, "FirstNodeLineNum", "FirstNodeNum");
    FirstNodeInstructions =
        instructions(first, "FirstNodeInstructions", "Select the first node by\nclicking it on the plot.");
    first->layout()->addWidget(FirstNodeInstructions);
    QGroupBox* last =
        nodeBox(InlineIntervalPanel, "Last Node", LastNodeLineNum, LastNodeNum, "LastNodeLineNum", "LastNodeNum");
    LastNodeInstructions = instructions(last, "LastNodeInstructions", "Select the last node by\nclicking it on the plot.");
    last->layout()->addWidget(LastNodeInstructions);
    auto* centre = new QGroupBox("Moveout Centre", InlineIntervalPanel);
    auto* centreLayout = new QVBoxLayout(centre);
    MoveoutCentreInstructions = instructions(centre, "MoveoutCentreInstructions",
                                             "Select the moveout centre\nby dragging it on the plot.");
    centreLayout->addWidget(MoveoutCentreInstructions);
    InlineBackButton = new QPushButton("<< Back", InlineIntervalPanel);
    layout->addWidget(first);
    layout->addWidget(last);
    layout->addWidget(centre);
    layout->addWidget(InlineBackButton, 0, Qt::AlignLeft);
}

void TOBNNodeDetourDialog::buildRadialPanel()
{
    RadialIntervalPanel = new QWidget(this);
    RadialIntervalPanel->setObjectName("RadialIntervalPanel");
    auto* layout = new QVBoxLayout(RadialIntervalPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* radius = new QFormLayout;
    TurnRadius = new QLineEdit(RadialIntervalPanel);
    TurnRadius->setObjectName("TurnRadius");
    radius->addRow("Turn radius:", TurnRadius);
    layout->addLayout(radius);
    auto* line = new QGroupBox("Line", RadialIntervalPanel);
    auto* lineLayout = new QFormLayout(line);
    LineNum = numberEdit(line, "LineNum");
    lineLayout->addRow("Line num:", LineNum);
    auto* sides = new QHBoxLayout;
    LineSideLeft = new QRadioButton("Left", line);
    LineSideRight = new QRadioButton("Right", line);
    sides->addWidget(LineSideLeft);
    sides->addWidget(LineSideRight);
    lineLayout->addRow("Side:", sides);
    SelectLineInstructions = instructions(line, "SelectLineInstructions",
                                          "Select the line and moveout\ndirection by clicking on the\nplot.");
    SelectLineInstructions->setFixedHeight(64);
    lineLayout->addRow(SelectLineInstructions);
    auto* centres = new QGroupBox("Moveout Centres", RadialIntervalPanel);
    auto* centresLayout = new QVBoxLayout(centres);
    MoveoutCentresInstructions = instructions(centres, "MoveoutCentresInstructions",
                                              "Select the moveout centres\nby clicking on the plot.");
    centresLayout->addWidget(MoveoutCentresInstructions);
    RadialBackButton = new QPushButton("<< Back", RadialIntervalPanel);
    layout->addWidget(line);
    layout->addWidget(centres);
    layout->addWidget(RadialBackButton, 0, Qt::AlignLeft);
    layout->addStretch();
}

void TOBNNodeDetourDialog::showEvent(QShowEvent* event)
{
    PlotPopupBaseForm::showEvent(event);
    // Laid out as shown only now.
    fitHeightToPanel();
}

void TOBNNodeDetourDialog::fitHeightToPanel()
{
    // The two panels differ in height, and a saved size may be the other
    // mode's: the dialog takes the height of the panel it shows.
    for (QWidget* panel : {InlineIntervalPanel, RadialIntervalPanel, static_cast<QWidget*>(this)})
        panel->layout()->invalidate();
    const int fitted = layout()->sizeHint().height();
    setMinimumHeight(fitted);
    resize(width(), fitted);
}

void TOBNNodeDetourDialog::mark(QPlainTextEdit* memo, bool current)
{
    QPalette palette = memo->palette();
    palette.setColor(QPalette::Base, current ? infoBackgroundColour() : palette.color(QPalette::Window));
    memo->setPalette(palette);
}

void TOBNNodeDetourDialog::refresh()
{
    updating_ = true;
    Domain::OBNNodeDetourOptionsHandler& detour = *plotData_->detourOptions;
    const bool inlineMode = separationModeCombo_->itemIndex() == 0;
    InlineIntervalPanel->setVisible(inlineMode);
    RadialIntervalPanel->setVisible(!inlineMode);

    for (QLineEdit* edit : {FirstNodeLineNum, FirstNodeNum, LastNodeLineNum, LastNodeNum})
        edit->clear();
    for (QPlainTextEdit* memo : {FirstNodeInstructions, LastNodeInstructions, MoveoutCentreInstructions})
        mark(memo, false);
    InlineBackButton->setEnabled(false);
    PreplotOBNNode node;
    if (detour.lowNode(node)) {
        Utils::setControlNumber(FirstNodeLineNum, node.line_num, precision_);
        Utils::setControlNumber(FirstNodeNum, node.num, precision_);
    }
    if (detour.highNode(node)) {
        Utils::setControlNumber(LastNodeLineNum, node.line_num, precision_);
        Utils::setControlNumber(LastNodeNum, node.num, precision_);
    }
    if (detour.isPickingFirstNode()) {
        mark(FirstNodeInstructions, true);
    } else if (detour.isPickingSecondNode()) {
        mark(LastNodeInstructions, true);
        InlineBackButton->setEnabled(true);
    } else if (detour.isReady()) {
        mark(MoveoutCentreInstructions, true);
        InlineBackButton->setEnabled(true);
    }

    LineNum->clear();
    mark(SelectLineInstructions, false);
    mark(MoveoutCentresInstructions, false);
    RadialBackButton->setEnabled(false);
    const Domain::NodeDetourOptions options = detour.options();
    TurnRadius->setText(QString::fromStdString(Utils::floatToStr(options.turn_radius)));
    if (options.isLeftSide())
        LineSideLeft->setChecked(true);
    else if (options.isRightSide())
        LineSideRight->setChecked(true);
    double lineNum = 0.0;
    if (!detour.radialLine(lineNum)) {
        mark(SelectLineInstructions, true);
    } else {
        LineNum->setText(QString::fromStdString(Utils::floatToStr(lineNum)));
        mark(MoveoutCentresInstructions, true);
        RadialBackButton->setEnabled(true);
    }
    updating_ = false;
}

void TOBNNodeDetourDialog::SeparationModeChange()
{
    plotData_->detourOptions->setMode(separationModeCombo_->selectedTag());
    refresh();
    fitHeightToPanel();
    if (observer_)
        observer_->detourOptionsChanged();
}

void TOBNNodeDetourDialog::InlineBackButtonClick()
{
    plotData_->detourOptions->back();
    refresh();
    if (observer_)
        observer_->detourOptionsChanged();
}

void TOBNNodeDetourDialog::RadialBackButtonClick()
{
    InlineBackButtonClick();
}

void TOBNNodeDetourDialog::TurnRadiusChange()
{
    if (updating_)
        return;
    plotData_->detourOptions->setTurnRadius(Utils::controlFloat(TurnRadius, 0.0));
    if (observer_)
        observer_->detourOptionsChanged();
}

void TOBNNodeDetourDialog::LineSideClick()
{
    if (updating_)
        return;
    plotData_->detourOptions->setSide(LineSideLeft->isChecked() ? -1 : 1);
    if (observer_)
        observer_->detourOptionsChanged();
}

void TOBNNodeDetourDialog::OkButtonClick()
{
    finish([this] { report(true); }, true);
}

void TOBNNodeDetourDialog::CancelButtonClick()
{
    finish([this] { report(false); }, true);
}

void TOBNNodeDetourDialog::report(bool value)
{
    if (observer_)
        observer_->detourDialogClosed(value);
}

void TOBNNodeDetourDialog::closeEvent(QCloseEvent* event)
{
    event->accept();
    finish([this] { report(false); }, false);
}

}  // namespace Gui
