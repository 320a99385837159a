#pragma once

// A titled radio group choosing one of the EPSG databases: each radio
// button's id in the button group is its database kind (0 "EPSG DB",
// 1 "User DB", 2 "Working DB"). UI thread only.

#include <QGroupBox>

#include <initializer_list>

class QButtonGroup;
class QRadioButton;

namespace Gui {

class TDBChoiceGroup : public QGroupBox {
    Q_OBJECT

public:
    // One radio button per kind, in the order given.
    TDBChoiceGroup(const QString& title, std::initializer_list<int> kinds, QWidget* parent = nullptr);

    QButtonGroup* group() const { return group_; }
    // The button of a kind; null when the group has none.
    QRadioButton* button(int kind) const;
    // The checked kind, -1 when none.
    int checkedKind() const;
    // Checks the kind's button without telling anyone.
    void setCheckedKind(int kind);
    void setKindEnabled(int kind, bool enabled);
    bool isKindEnabled(int kind) const;

    // "EPSG DB", "User DB", "Working DB".
    static QString caption(int kind);

signals:
    // The user clicked a button.
    void kindClicked(int kind);

private:
    QButtonGroup* group_;
};

}  // namespace Gui
