#include "gui/common/FindDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TFindDialog::TFindDialog(QWidget* parent, bool withReplace)
    : QDialog(parent, Qt::Dialog)
{
    setObjectName(withReplace ? QStringLiteral("ReplaceDialog") : QStringLiteral("FindDialog"));
    setWindowTitle(withReplace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    setModal(false);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Find what:"), this), 0, 0);
    FindText = new QLineEdit(this);
    FindText->setObjectName(QStringLiteral("FindText"));
    grid->addWidget(FindText, 0, 1);
    FindNextButton = new QPushButton(QStringLiteral("Find Next"), this);
    FindNextButton->setObjectName(QStringLiteral("FindNextButton"));
    FindNextButton->setDefault(true);
    grid->addWidget(FindNextButton, 0, 2);
    MatchCase = new QCheckBox(QStringLiteral("Match case"), this);
    MatchCase->setObjectName(QStringLiteral("MatchCase"));
    WholeWord = new QCheckBox(QStringLiteral("Match whole word only"), this);
    WholeWord->setObjectName(QStringLiteral("WholeWord"));
    auto* options = new QVBoxLayout;
    options->addWidget(WholeWord);
    options->addWidget(MatchCase);
    grid->addLayout(options, 3, 0, 1, 2);
    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    DirectionUp = new QRadioButton(QStringLiteral("Up"), direction);
    DirectionUp->setObjectName(QStringLiteral("DirectionUp"));
    DirectionDown = new QRadioButton(QStringLiteral("Down"), direction);
    DirectionDown->setObjectName(QStringLiteral("DirectionDown"));
    DirectionDown->setChecked(true);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(DirectionUp);
    directionLayout->addWidget(DirectionDown);
    if (!withReplace)
        grid->addWidget(direction, 3, 2);
    else
        direction->hide();
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    grid->addWidget(cancel, withReplace ? 4 : 1, 2);
    connect(FindNextButton, &QPushButton::clicked, this, &TFindDialog::findRequested);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
}

QString TFindDialog::findText() const
{
    return FindText->text();
}

bool TFindDialog::matchCase() const
{
    return MatchCase->isChecked();
}

bool TFindDialog::wholeWord() const
{
    return WholeWord->isChecked();
}

bool TFindDialog::down() const
{
    return !DirectionUp->isChecked();
}

TReplaceDialog::TReplaceDialog(QWidget* parent)
    : TFindDialog(parent, true)
{
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->addWidget(new QLabel(QStringLiteral("Replace with:"), this), 1, 0);
    ReplaceText = new QLineEdit(this);
    ReplaceText->setObjectName(QStringLiteral("ReplaceText"));
    grid->addWidget(ReplaceText, 1, 1);
    ReplaceButton = new QPushButton(QStringLiteral("Replace"), this);
    ReplaceButton->setObjectName(QStringLiteral("ReplaceButton"));
    grid->addWidget(ReplaceButton, 1, 2);
    ReplaceAllButton = new QPushButton(QStringLiteral("Replace All"), this);
    ReplaceAllButton->setObjectName(QStringLiteral("ReplaceAllButton"));
    grid->addWidget(ReplaceAllButton, 2, 2);
    connect(ReplaceButton, &QPushButton::clicked, this, &TReplaceDialog::replaceRequested);
    connect(ReplaceAllButton, &QPushButton::clicked, this, &TReplaceDialog::replaceAllRequested);
}

QString TReplaceDialog::replaceText() const
{
    return ReplaceText->text();
}
