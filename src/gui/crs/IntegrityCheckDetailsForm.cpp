/*
 * Shows the integrity errors of one entity as read-only text and offers to have the entity
 * repaired. The constructor reads the title and the errors from the entity; after that only the
 * reload button goes back to it. That button is enabled only while the entity has a live observer,
 * which is checked at construction and after each click.
 */
#include "gui/crs/IntegrityCheckDetailsForm.h"

#include "epsg/model/Entity.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <string>

namespace Gui {

// The window flag makes this a separate window even with an owner. The entity is borrowed, not
// owned, and is used again on a click, so it must outlive the window or at least its last click.
// Null is allowed: no title is set, the text stays empty and the reload button is disabled.
TIntegrityCheckDetailsForm::TIntegrityCheckDetailsForm(QWidget* owner, Domain::EPSG::Entity* entity)
    : QWidget(owner, Qt::Window), entity_(entity)
{
    setObjectName("IntegrityCheckDetailsForm");
    resize(520, 300);

    DetailsPanel = new QWidget(this);
    DetailsPanel->setObjectName("DetailsPanel");
    DetailsMemo = new QPlainTextEdit(DetailsPanel);
    DetailsMemo->setObjectName("DetailsMemo");
    DetailsMemo->setReadOnly(true);
    // One error takes one line; a long one scrolls sideways.
    DetailsMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto* detailsLayout = new QVBoxLayout(DetailsPanel);
    detailsLayout->setContentsMargins(4, 4, 4, 4);
    detailsLayout->addWidget(DetailsMemo);

    ControlsPanel = new QWidget(this);
    ControlsPanel->setObjectName("ControlsPanel");
    ReloadButton = new QPushButton("Reload From EPSG Reference Database", ControlsPanel);
    ReloadButton->setObjectName("ReloadButton");
    CloseButton = new QPushButton("&Close", ControlsPanel);
    CloseButton->setObjectName("CloseButton");
    auto* controlsLayout = new QHBoxLayout(ControlsPanel);
    controlsLayout->setContentsMargins(4, 4, 4, 4);
    controlsLayout->addWidget(ReloadButton);
    controlsLayout->addStretch(1);
    controlsLayout->addWidget(CloseButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(DetailsPanel, 1);
    layout->addWidget(ControlsPanel);

    if (entity_ != nullptr) {
        setWindowTitle(QString::fromStdString("Integrity errors for " + entity_->typeName() + " "
                                              + std::to_string(entity_->getCode())));
        QStringList lines;
        for (const std::string& text : entity_->integrityErrors())
            lines << QString::fromStdString(text);
        DetailsMemo->setPlainText(lines.join('\n'));
    }
    DetailsMemo->moveCursor(QTextCursor::Start);
    updateReloadButton();

    QObject::connect(ReloadButton, &QPushButton::clicked, this, [this] { ReloadButtonClick(); });
    QObject::connect(CloseButton, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
}

void TIntegrityCheckDetailsForm::updateReloadButton()
{
    // The null test comes first, so the observer is asked for only when there is an entity.
    ReloadButton->setEnabled(entity_ != nullptr && entity_->hasLiveObserver());
}

void TIntegrityCheckDetailsForm::ReloadButtonClick()
{
    // The checker may have gone since the window opened: the entity asks
    // only a live one.
    if (entity_ != nullptr)
        entity_->requestRepair();
    // Checked again, because the observer may be gone by now; the button then goes grey.
    updateReloadButton();
}

void TIntegrityCheckDetailsForm::CloseButtonClick()
{
    // Only hides: the object lives on with its text and can be shown again.
    hide();
}

}  // namespace Gui
