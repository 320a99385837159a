/*
 * Builds one radio button per database kind and uses the kind itself as the button's group id, so
 * lookups, the checked state and the click signal need no separate mapping.
 */
#include "gui/crs/DBChoiceGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Gui {

TDBChoiceGroup::TDBChoiceGroup(const QString& title, std::initializer_list<int> kinds, QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(2);
    for (int kind : kinds) {
        auto* radio = new QRadioButton(caption(kind), this);
        // The explicit id is what makes button, checkedKind and kindClicked speak in kinds.
        // Without it Qt would hand out negative ids.
        group_->addButton(radio, kind);
        layout->addWidget(radio);
    }
    // A group standing beside a taller one keeps its buttons' spacing: the
    // room left over goes below them.
    layout->addStretch(1);
    // idClicked comes from clicks and not from setChecked, so setCheckedKind does not emit
    // kindClicked.
    connect(group_, &QButtonGroup::idClicked, this, &TDBChoiceGroup::kindClicked);
}

QRadioButton* TDBChoiceGroup::button(int kind) const
{
    return qobject_cast<QRadioButton*>(group_->button(kind));
}

int TDBChoiceGroup::checkedKind() const
{
    return group_->checkedId();
}

void TDBChoiceGroup::setCheckedKind(int kind)
{
    // A kind the group was not given finds no button, and the call changes nothing.
    if (QRadioButton* radio = button(kind))
        radio->setChecked(true);
}

void TDBChoiceGroup::setKindEnabled(int kind, bool enabled)
{
    if (QRadioButton* radio = button(kind))
        radio->setEnabled(enabled);
}

bool TDBChoiceGroup::isKindEnabled(int kind) const
{
    const QRadioButton* radio = button(kind);
    return radio != nullptr && radio->isEnabled();
}

QString TDBChoiceGroup::caption(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("EPSG DB");
    case 1: return QStringLiteral("User DB");
    case 2: return QStringLiteral("Working DB");
    // An unknown kind gets an empty caption.
    default: return {};
    }
}

}  // namespace Gui
