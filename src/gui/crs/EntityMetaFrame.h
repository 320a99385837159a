#pragma once

// The record metadata of an EPSG detail form (remarks, information source,
// data source, revision date, change id) in a panel that the checkable
// "Record Metadata" button opens in place. The frame fills its host panel,
// reads from and writes into the entity it was given (not owned, may be
// none) and decides nothing about saving. UI thread only.

#include "foundation/AppDefinitions.h"

#include <QDate>
#include <QPointer>
#include <QWidget>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace Domain::EPSG {
class Entity;
struct EntityMetaData;
}

namespace Gui {

class TEntityMetaFrame : public QWidget {
public:
    TEntityMetaFrame(QWidget* owner, QWidget* hostPanel, Domain::EPSG::Entity* entity, bool editable);

    // Without an entity the default metadata: data source "USER", revision
    // date now, other texts empty.
    void showEntity(Domain::EPSG::Entity* entity, bool editable);
    // showEntity(none, the current editable flag).
    void clear();
    // The button's left = Remarks' left + distance, its width = Remarks'
    // width - distance.
    void shiftDropDown(int distance);
    // A shifted button lines up with the form's field column instead: its
    // left and right edges those of formField, followed as it moves.
    void lineUpWith(QWidget* formField);
    void hideChangeId();
    // The texts and revision date into the metadata; the deprecated flag and
    // integrity result are not touched.
    void readInto(Domain::EPSG::EntityMetaData& metaData) const;
    void readIntoEntity();
    // Needs an entity; false without one.
    bool isChanged() const;

    void MetaDataDropDownBeforeDropDown();

    Domain::EPSG::Entity* entity() const { return entity_; }
    bool editable() const { return editable_; }
    // The picker's date with the time of day of the value shown; the value
    // shown itself while the picker stays on the date it showed for it.
    TDateTime revisionDate() const;

    QWidget* TopPanel = nullptr;
    QWidget* DropDownPanel = nullptr;
    QToolButton* MetaDataDropDown = nullptr;
    QWidget* EntityMetaPanel = nullptr;
    QLabel* RemarksLabel = nullptr;
    QPlainTextEdit* Remarks = nullptr;
    QLabel* InformationSourceLabel = nullptr;
    QLabel* InformationSourceLabel2 = nullptr;
    QPlainTextEdit* InformationSource = nullptr;
    QLabel* DataSourceLabel = nullptr;
    QLineEdit* DataSource = nullptr;
    QLabel* RevisionDateLabel = nullptr;
    QDateEdit* RevisionDate = nullptr;
    QLabel* ChangeIdLabel = nullptr;
    QLineEdit* ChangeId = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where the lined-up form field starts in the frame; -1 without one.
    int formFieldLeft() const;
    // Where the panel's fields start: clear of the longest label, and in the
    // form's field column when there is one.
    int fieldLeft() const;
    void placeControls();
    void openPanel(bool open);

    Domain::EPSG::Entity* entity_ = nullptr;
    bool editable_ = false;
    int dropDownShift_ = -1;  // -1: the button spans the frame
    QPointer<QWidget> formField_;
    TDateTime timeOfDay_ = 0.0;
    QDate shownDate_;
    TDateTime shownValue_ = 0.0;
};

}  // namespace Gui
