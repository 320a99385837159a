/*
 * Creates child widgets that carry an object name, and sets labels and fields into grid rows. The
 * label, button, group, combo and edit builders go through namedWidget() and then add their text
 * or fixed width. Parents own what is created, so callers keep plain pointers and delete nothing.
 * The names also pair controls: a label called like its edit plus "Label" can be found from the
 * edit.
 */
#pragma once

// Small builders of the geometry frame's named controls, shared by its two
// source units.

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace Gui::GeometryWidgets {

// Height of the hosts of the file lists.
inline constexpr int kListHeight = 155;

// Names are read as Latin-1 but visible texts as UTF-8, so keep names to ASCII.
template <typename Widget>
Widget* namedWidget(QWidget* parent, const char* name)
{
    auto* widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

inline QLabel* namedLabel(QWidget* parent, const char* name, const char* text)
{
    auto* label = namedWidget<QLabel>(parent, name);
    label->setText(QString::fromUtf8(text));
    return label;
}

inline QPushButton* namedButton(QWidget* parent, const char* name, const char* caption, const char* hint = nullptr)
{
    auto* button = namedWidget<QPushButton>(parent, name);
    button->setText(QString::fromUtf8(caption));
    if (hint)
        button->setToolTip(QString::fromUtf8(hint));
    return button;
}

// A button that stays down until clicked again.
inline QPushButton* pickButton(QWidget* parent, const char* name, const char* caption)
{
    QPushButton* button = namedButton(parent, name, caption);
    button->setCheckable(true);
    return button;
}

inline QGroupBox* namedGroup(QWidget* parent, const char* name, const char* title)
{
    auto* group = namedWidget<QGroupBox>(parent, name);
    group->setTitle(QString::fromUtf8(title));
    return group;
}

inline QComboBox* choiceBox(QWidget* parent, const char* name)
{
    auto* combo = namedWidget<QComboBox>(parent, name);
    combo->setFixedWidth(180);
    return combo;
}

inline QLineEdit* numberEdit(QWidget* parent, const char* name)
{
    auto* edit = namedWidget<QLineEdit>(parent, name);
    edit->setFixedWidth(110);
    return edit;
}

inline QVBoxLayout* vbox(QWidget* widget)
{
    // The constructor installs the layout, so the widget must not have one yet.
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

inline void addRow(QGridLayout* grid, int row, QWidget* label, QWidget* control, QWidget* extra = nullptr)
{
    grid->addWidget(label, row, 0);
    // The control spans columns 1 and 2, which leaves column 3 for the extra widget.
    grid->addWidget(control, row, 1, 1, 2);
    if (extra)
        grid->addWidget(extra, row, 3, Qt::AlignLeft);
}

// "Centre:" then "Easting:" and "Northing:" with their edits.
inline void addCentreRow(QGridLayout* grid, int row, const QString& prefix, const char* caption, QLineEdit* easting,
                         QLineEdit* northing)
{
    // The grid must already be set on a widget, which becomes the labels' parent. The prefix
    // "Survey" gives SurveyEastingLabel, the label name that belongs to an edit called
    // SurveyEasting.
    const QByteArray base = prefix.toLatin1();
    grid->addWidget(namedLabel(grid->parentWidget(), (base + "CentreLabel").constData(), caption), row, 0);
    grid->addWidget(namedLabel(grid->parentWidget(), (base + "EastingLabel").constData(), "Easting:"), row, 1);
    grid->addWidget(easting, row, 2);
    grid->addWidget(namedLabel(grid->parentWidget(), (base + "NorthingLabel").constData(), "Northing:"), row, 3);
    grid->addWidget(northing, row, 4);
}

}  // namespace Gui::GeometryWidgets
