#pragma once

// Choice boxes driven by item position or by an integer tag per item, and
// the yes/no choice box. The mediators do not own their combo box. UI
// thread only.

#include <QObject>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QComboBox;

namespace Gui {

class SingleColumnComboMediator {
public:
    // Mouse-wheel scrolling on.
    explicit SingleColumnComboMediator(QComboBox* combo);
    virtual ~SingleColumnComboMediator();
    SingleColumnComboMediator(const SingleColumnComboMediator&) = delete;
    SingleColumnComboMediator& operator=(const SingleColumnComboMediator&) = delete;

    QComboBox* combo() const { return combo_; }

    void disableWheel();
    // Two items with tag 0, index 0 selected, two rows dropped down.
    void setTwoItems(const std::string& first, const std::string& second);
    // One item per text, tags 0.
    void setItems(const std::vector<std::string>& texts);
    void beginUpdate();
    void endUpdate();
    void clear();
    int count() const;
    void addItem(const std::string& text, int tag);
    // An index below -1 or at or past the count selects 0; -1 selects none.
    void setItemIndex(int index);
    // setItemIndex(fallback), then the first item with the tag when any.
    void selectTag(int tag, int fallbackIndex);
    int itemIndex() const;
    // -1 when no item is selected.
    int selectedTag() const;

private:
    QPointer<QComboBox> combo_;
    std::unique_ptr<QObject> wheelBlocker_;
};

// Items "No" (0) and "Yes" (1).
class YesNoSingleColumnComboMediator : public SingleColumnComboMediator {
public:
    explicit YesNoSingleColumnComboMediator(QComboBox* combo);

    void setValue(bool value);
    // True exactly when "Yes" is selected.
    bool value() const;
};

}  // namespace Gui
