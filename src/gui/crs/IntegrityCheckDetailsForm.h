#pragma once

// The window listing the integrity errors of one entity, with a button that
// reloads the entity from the reference database through the integrity
// checker that examined it. Hidden when closed; freed with its owner.

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace Domain::EPSG {
class Entity;
}

namespace Gui {

class TIntegrityCheckDetailsForm : public QWidget {
public:
    // The entity is not owned and may be null.
    TIntegrityCheckDetailsForm(QWidget* owner, Domain::EPSG::Entity* entity);

    // Hands the entity to its checker when that is still alive; the list
    // stays as it was.
    void ReloadButtonClick();
    void CloseButtonClick();

    Domain::EPSG::Entity* entity() const { return entity_; }

    QWidget* ControlsPanel = nullptr;
    QPushButton* ReloadButton = nullptr;
    QPushButton* CloseButton = nullptr;
    QWidget* DetailsPanel = nullptr;
    QPlainTextEdit* DetailsMemo = nullptr;

private:
    void updateReloadButton();

    Domain::EPSG::Entity* entity_ = nullptr;
};

}  // namespace Gui
