#pragma once

// Builders of the setup frame's tabs, shared by its units: labelled rows on
// a grid, groups, and the check boxes the frame made from its table.

#include "gui/setup/ProjectSetupGeometryWidgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace Gui::SetupWidgets {

using GeometryWidgets::choiceBox;
using GeometryWidgets::namedButton;
using GeometryWidgets::namedGroup;
using GeometryWidgets::namedLabel;
using GeometryWidgets::namedWidget;
using GeometryWidgets::numberEdit;

// A tab's panel with its groups one under the other.
inline QWidget* tabPanel(const char* name, QVBoxLayout*& layout)
{
    auto* panel = namedWidget<QWidget>(nullptr, name);
    layout = new QVBoxLayout(panel);
    return panel;
}

inline QGridLayout* groupGrid(QVBoxLayout* tab, QGroupBox* group)
{
    tab->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->setColumnStretch(8, 1);
    return grid;
}

inline QLineEdit* textEdit(QWidget* parent, const char* name, int width = 260)
{
    auto* edit = namedWidget<QLineEdit>(parent, name);
    edit->setMinimumWidth(width);
    return edit;
}

// The label "<control>Label" in the column, the control beside it.
template <typename Control>
Control* labelled(QGridLayout* grid, int row, int column, const char* text, Control* control, int span = 1)
{
    const QByteArray name = control->objectName().toLatin1() + "Label";
    grid->addWidget(namedLabel(grid->parentWidget(), name.constData(), text), row, column);
    grid->addWidget(control, row, column + 1, 1, span);
    return control;
}

inline QCheckBox* captioned(QCheckBox* box, const char* caption)
{
    box->setText(QString::fromUtf8(caption));
    return box;
}

}  // namespace Gui::SetupWidgets
