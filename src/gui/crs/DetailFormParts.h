#pragma once

// Controls shared by the detail forms: the "..." and search buttons, a
// labelled row of a form, a group panel of rows and the bottom button bar.

#include <QString>

#include <functional>
#include <initializer_list>

class QComboBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace Gui {

// A "..." button with the hint.
QPushButton* detailButton(QWidget* parent, const QString& hint);
// A search button showing the magnifier, with the hint.
QToolButton* searchButton(QWidget* parent, const QString& hint);
// A column combo box for the value column of a form.
QComboBox* formCombo(QWidget* parent);

// Places a field's label so that their texts line up: on the field's
// baseline beside a one-line field, at its first line beside a box of
// several lines (aligned in the grid when one is given).
void alignLabelWithField(QLabel* label, QWidget* field, QGridLayout* grid = nullptr);
// Adds a row to a two-column grid (label, then the field with its buttons
// in one box) and returns the label.
QLabel* addFormRow(QGridLayout* grid, const QString& label, QWidget* field, QWidget* button1 = nullptr,
                   QWidget* button2 = nullptr, QWidget* button3 = nullptr);
// A panel with a margin-free grid of rows whose label column is width wide.
QWidget* formPanel(QWidget* parent, QGridLayout*& grid, int labelWidth);

// One rule of a form's validation: when it failed, the control gets the
// focus. Every rule runs in order, so the last failing control keeps the
// focus; true when none failed.
struct FieldCheck {
    bool failed = false;
    QWidget* control = nullptr;
};
bool runFieldChecks(std::initializer_list<FieldCheck> checks);

// Runs the action after each resize of the widget (a grid whose columns
// follow its width, which the layout gives it after the form's resize).
void followResize(QWidget* widget, std::function<void()> action);

// The body of a detail form: the form's title, designed size (its minimum
// size too), a margin-free root layout and the edit panel with the host of
// the identity frame at its top.
struct FormSkeleton {
    QVBoxLayout* root = nullptr;
    QWidget* editPanel = nullptr;
    QVBoxLayout* edit = nullptr;
    QWidget* idPanel = nullptr;
};
FormSkeleton makeFormSkeleton(QWidget* form, const QString& title, int width, int height, int minWidth,
                              int minHeight);

// The bottom bar: New, Copy, Save, Delete (when withEditButtons), then
// Close (the Escape key), "<" and ">" at the right.
struct ButtonBarParts {
    QWidget* bar = nullptr;
    QPushButton* newBtn = nullptr;
    QPushButton* copyBtn = nullptr;
    QPushButton* saveBtn = nullptr;
    QPushButton* deleteBtn = nullptr;
    QPushButton* closeBtn = nullptr;
    QPushButton* previousBtn = nullptr;
    QPushButton* nextBtn = nullptr;
};
ButtonBarParts makeButtonBar(QWidget* form, bool withEditButtons);

// The rest of a skeleton form: the fields panel under the identity frame
// (then the free space), the host of the metadata frame at the bottom of
// the edit panel (none when metaPanel is null) and the button bar.
ButtonBarParts finishFormSkeleton(QWidget* form, const FormSkeleton& skeleton, QWidget* fields,
                                  QWidget** metaPanel, bool withEditButtons);

}  // namespace Gui
