/*
 * Wraps a combo box that belongs to other code, so that callers can fill and select by index or by
 * integer tag. The box is held through a QPointer, which turns null when the box is deleted, so
 * the methods test it before use and then do nothing or return a neutral value. Filling goes
 * through addItem between beginUpdate and endUpdate, and the yes/no box is built on the same calls
 * with fixed positions.
 */
#include "gui/common/ComboMediators.h"

#include <QComboBox>
#include <QEvent>

namespace Gui {
namespace {

// Swallows wheel events while installed.
class WheelBlocker : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Wheel; }
};

}  // namespace

SingleColumnComboMediator::SingleColumnComboMediator(QComboBox* combo)
    : combo_(combo)
{
}

SingleColumnComboMediator::~SingleColumnComboMediator()
{
    // The box may outlive the mediator, so the filter comes off before its object is destroyed
    // with the mediator.
    if (combo_ && wheelBlocker_)
        combo_->removeEventFilter(wheelBlocker_.get());
}

void SingleColumnComboMediator::disableWheel()
{
    // A second call leaves the installed filter in place.
    if (!combo_ || wheelBlocker_)
        return;
    wheelBlocker_ = std::make_unique<WheelBlocker>();
    combo_->installEventFilter(wheelBlocker_.get());
}

void SingleColumnComboMediator::setTwoItems(const std::string& first, const std::string& second)
{
    if (!combo_)
        return;
    beginUpdate();
    combo_->clear();
    addItem(first, 0);
    addItem(second, 0);
    combo_->setCurrentIndex(0);
    endUpdate();
    combo_->setMaxVisibleItems(2);
}

void SingleColumnComboMediator::setItems(const std::vector<std::string>& texts)
{
    if (!combo_)
        return;
    beginUpdate();
    combo_->clear();
    for (const std::string& text : texts)
        addItem(text, 0);
    endUpdate();
}

void SingleColumnComboMediator::beginUpdate()
{
    if (combo_)
        combo_->setUpdatesEnabled(false);
}

void SingleColumnComboMediator::endUpdate()
{
    if (combo_)
        combo_->setUpdatesEnabled(true);
}

void SingleColumnComboMediator::clear()
{
    if (combo_)
        combo_->clear();
}

int SingleColumnComboMediator::count() const
{
    return combo_ ? combo_->count() : 0;
}

void SingleColumnComboMediator::addItem(const std::string& text, int tag)
{
    if (combo_)
        combo_->addItem(QString::fromStdString(text), tag);
}

void SingleColumnComboMediator::setItemIndex(int index)
{
    if (!combo_)
        return;
    // With three items, 3 and -2 both become 0, while -1 passes through and clears the selection.
    // On an empty list Qt keeps the index at -1.
    if (index < -1 || index >= combo_->count())
        index = 0;
    combo_->setCurrentIndex(index);
}

void SingleColumnComboMediator::selectTag(int tag, int fallbackIndex)
{
    // The fallback goes first, so it stays selected when no item has the tag.
    setItemIndex(fallbackIndex);
    if (!combo_)
        return;
    const int found = combo_->findData(tag);
    if (found >= 0)
        combo_->setCurrentIndex(found);
}

int SingleColumnComboMediator::itemIndex() const
{
    return combo_ ? combo_->currentIndex() : -1;
}

int SingleColumnComboMediator::selectedTag() const
{
    const int index = itemIndex();
    if (index < 0 || index >= count())
        return -1;
    return combo_->itemData(index).toInt();
}

YesNoSingleColumnComboMediator::YesNoSingleColumnComboMediator(QComboBox* combo)
    : SingleColumnComboMediator(combo)
{
    if (combo)
        combo->setMaxVisibleItems(2);
    // The order fixes the meaning: setValue and value rely on "No" at 0 and "Yes" at 1.
    setItems({"No", "Yes"});
}

void YesNoSingleColumnComboMediator::setValue(bool value)
{
    setItemIndex(value ? 1 : 0);
}

bool YesNoSingleColumnComboMediator::value() const
{
    return itemIndex() == 1;
}

}  // namespace Gui
