#include "gui/plot/MoveObjectDialog.h"

#include "gui/common/ControlAccessors.h"
#include "gui/common/MessageDialogs.h"
#include "project/ParmDomains.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Gui {

namespace {

const char* const KIND_ITEMS[5] = {"Range, bearing", "Delta E, N", "Delta I,J", "E, N", "I,J"};
const char* const PARM_LABELS[5][2] = {
    {"Range", "Bearing (degrees)"}, {"dE", "dN"}, {"dI", "dJ"}, {"E", "N"}, {"I", "J"}};

}  // namespace

TMoveObjectParmsFrame::TMoveObjectParmsFrame(QWidget* parent, bool relativeOnly) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    auto* group = new QGroupBox(this);
    group->setObjectName("ParameterType");
    auto* items = new QVBoxLayout(group);
    for (int k = 0; k < 5; ++k) {
        ParameterType[k] = new QRadioButton(KIND_ITEMS[k], group);
        items->addWidget(ParameterType[k]);
        connect(ParameterType[k], &QRadioButton::clicked, this, [this] { updateParmLabels(); });
    }
    ParameterType[0]->setChecked(true);
    layout->addWidget(group);
    auto* edits = new QGridLayout;
    Parm1Label = new QLabel("parm 1", this);
    Parm2Label = new QLabel("parm 2", this);
    Parm1 = new QLineEdit(this);
    Parm2 = new QLineEdit(this);
    edits->addWidget(Parm1Label, 0, 0);
    edits->addWidget(Parm1, 1, 0);
    edits->addWidget(Parm2Label, 2, 0);
    edits->addWidget(Parm2, 3, 0);
    edits->setRowStretch(4, 1);
    layout->addLayout(edits);
    // Several nodes cannot all go to one absolute position.
    ParameterType[3]->setEnabled(!relativeOnly);
    ParameterType[4]->setEnabled(!relativeOnly);
    if (parent) {
        parent->setWindowTitle(QString());
        if (auto* box = qobject_cast<QGroupBox*>(parent))
            box->setTitle(QString());
        auto* host = parent->layout() ? parent->layout() : new QVBoxLayout(parent);
        host->setContentsMargins(0, 0, 0, 0);
        host->addWidget(this);
    }
}

void TMoveObjectParmsFrame::updateParmLabels()
{
    const int kind = parameterKind();
    Parm1Label->setText(PARM_LABELS[kind][0]);
    Parm2Label->setText(PARM_LABELS[kind][1]);
}

int TMoveObjectParmsFrame::parameterKind() const
{
    for (int k = 0; k < 5; ++k)
        if (ParameterType[k]->isChecked())
            return k;
    return 0;
}

Domain::MoveObjectParms TMoveObjectParmsFrame::moveObjectParms() const
{
    Domain::MoveObjectParms parms;
    parms.kind = parameterKind();
    parms.value1 = Utils::controlFloat(Parm1, 0.0);
    parms.value2 = Utils::controlFloat(Parm2, 0.0);
    return parms;
}

std::string TMoveObjectParmsFrame::refusal(QLineEdit*& field) const
{
    const int kind = parameterKind();
    const App::NumberDomain* domains[2] = {&App::ANY_NUMBER_DOMAIN,
                                           kind == 0 ? &App::DIRECTION_DOMAIN : &App::ANY_NUMBER_DOMAIN};
    QLineEdit* const edits[2] = {Parm1, Parm2};
    for (int i = 0; i < 2; ++i) {
        const std::string message =
            App::numberRefusal(PARM_LABELS[kind][i], edits[i]->text().toStdString(), *domains[i]);
        if (!message.empty()) {
            field = edits[i];
            return message;
        }
    }
    field = nullptr;
    return {};
}

TMoveObjectDialog::TMoveObjectDialog(QWidget* owner, const std::string& title, int number, bool relativeOnly)
    : PlotPopupBaseForm(owner, "ManualMove", false)
{
    setWindowTitle(QString::fromStdString(number < 1 ? title : title + " " + std::to_string(number)));
    auto* layout = new QVBoxLayout(this);
    MainPanel = new QWidget(this);
    MainPanel->setObjectName("MainPanel");
    layout->addWidget(MainPanel, 1);
    layout->addLayout(okCancelRow(OkButton, CancelButton));
    OkButton->setDefault(true);
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    frame = new TMoveObjectParmsFrame(MainPanel, relativeOnly);
    frame->updateParmLabels();
    finishPlacement();
}

Domain::MoveObjectParms TMoveObjectDialog::moveObjectParms() const
{
    return frame->moveObjectParms();
}

void TMoveObjectDialog::OkButtonClick()
{
    QLineEdit* field = nullptr;
    if (const std::string message = frame->refusal(field); !message.empty()) {
        showWarning(message);
        field->setFocus();
        field->selectAll();
        return;
    }
    accept();
}

void TMoveObjectDialog::showEvent(QShowEvent* event)
{
    PlotPopupBaseForm::showEvent(event);
    frame->updateParmLabels();
}

}  // namespace Gui
