#pragma once

// The header of every EPSG detail form: code, integrity state with a button
// listing the integrity errors, name and deprecated flag of one entity. The
// frame fills its host panel, reads from and writes into the entity it was
// given (not owned) and decides nothing about saving. UI thread only.

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Domain::EPSG {
class Entity;
}

namespace Gui {

class YesNoSingleColumnComboMediator;

class TEntityIDFrame : public QWidget {
public:
    // The frame is placed on the host panel (filling it) and shows the entity.
    TEntityIDFrame(QWidget* owner, QWidget* hostPanel, Domain::EPSG::Entity* entity, bool editable);
    ~TEntityIDFrame() override;

    // No entity: nothing changes.
    void showEntity(Domain::EPSG::Entity* entity, bool editable);
    void hideDeprecated();
    void hideName();
    // The name is shown and edited in the memo LongName in place of Name.
    void useLongName();
    // Moves the code, status, report button and name fields right by the
    // distance and makes the name fields narrower by it.
    void shiftFields(int distance);
    // The frame's labels follow the left of the form's label, its fields
    // the left of the form's field (in place of any shift), so that the
    // frame's rows line up with the form's as both are laid out.
    void lineUpWith(QLabel* formLabel, QWidget* formField);
    // Name and deprecated flag into the entity.
    void readIntoEntity();
    bool isChanged() const;

    void ReportIntegrityErrorsClick();
    void DeprecatedChange();

    Domain::EPSG::Entity* entity() const { return entity_; }
    bool editable() const { return editable_; }
    bool longNameMode() const { return longName_; }
    // Tag of Deprecated: -2 free, else the locked item index.
    int deprecatedTag() const { return deprecatedTag_; }

    QWidget* TopPanel = nullptr;
    QLabel* CodeLabel = nullptr;
    QLabel* EPSGCode = nullptr;
    QLabel* IntegrityStatus = nullptr;
    QPushButton* ReportIntegrityErrors = nullptr;
    QLabel* DeprecatedLabel = nullptr;
    QComboBox* Deprecated = nullptr;
    QLabel* NameLabel = nullptr;
    QLineEdit* Name = nullptr;
    QPlainTextEdit* LongName = nullptr;
    // 24 x 24: 0 red disc with "!", 1 green disc with a tick.
    std::vector<QPixmap> StatusImageList;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeControls();
    QString shownName() const;

    Domain::EPSG::Entity* entity_ = nullptr;
    bool editable_ = false;
    bool longName_ = false;
    bool nameHidden_ = false;
    int shift_ = 0;
    QPointer<QLabel> formLabel_;
    QPointer<QWidget> formField_;
    int deprecatedTag_ = -2;
    bool restoring_ = false;
    std::unique_ptr<YesNoSingleColumnComboMediator> deprecatedMediator_;
};

}  // namespace Gui
