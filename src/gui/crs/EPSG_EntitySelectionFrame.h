#pragma once

// One line of an EPSG selection: a label, a column combo listing the
// entities of one type from one of the three EPSG databases, the database
// choice, a details button and, for CRSs and operations, a search button.
// Read-only, a sunken panel shows the chosen code and name instead. An
// optional line has a use check box and shows its controls only while the
// box is checked.
//
// Only what the user does is reported to the observer (entityChanged,
// useEntityChanged); selections made by code report nothing. The line does
// not observe its databases: its owner replaces them with setDatabases.
// UI thread only.

#include <QWidget>

#include <memory>
#include <string>

#include "epsgdb/Filter.h"
#include "epsg/model/EPSGDefinitions.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

namespace Domain::EPSG {
class EPSG_DB;
}

namespace Gui {

class CRS_ColumnComboMediator;
class DBSelectionMediator;
class EPSG_EntitySelectionFrameObserver;
class TDBRadioGroup;

class TEPSG_EntitySelectionFrame : public QWidget {
    Q_OBJECT

public:
    // The line becomes the only content of ownerPanel; its label is
    // labelWidth pixels wide.
    TEPSG_EntitySelectionFrame(QWidget* ownerPanel, int labelWidth, const std::string& caption,
                               Domain::EPSG::EntityType entityType,
                               EPSG_EntitySelectionFrameObserver* observer);
    ~TEPSG_EntitySelectionFrame() override;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    void setOptional();
    bool isOptional() const { return optional_; }
    // A change of state is reported as a click would be.
    void setUseEntity(bool used);
    bool useEntity() const;
    void setDatabases(Domain::EPSG::EPSG_DB* reference, Domain::EPSG::EPSG_DB* user,
                      Domain::EPSG::EPSG_DB* working);
    void selectDatabaseKind(int kind);
    // The database is closing: the line stops using it at once but keeps
    // its rows, so the selection stays on show.
    void forgetDatabase(const Domain::EPSG::EPSG_DB* database);
    // 2 (working) when no database is selected.
    int databaseKind() const;
    Domain::EPSG::EPSG_DB* database() const;
    // A code that is not listed leaves the selection; 0 clears it.
    void setCode(int code);
    int code() const;
    std::string selectedName() const;
    void setCRSSearch(const std::string& title, int kind);
    void setCoordOpSearch(const std::string& title, int kind);
    void setSimpleFilter(int kind);
    void setFilter(const Domain::EPSG::Filter& filter);
    const Domain::EPSG::Filter& filter() const { return filter_; }
    void refreshList();
    void updateControls();

    Domain::EPSG::EntityType entityType() const { return entityType_; }
    CRS_ColumnComboMediator& listMediator() const { return *listMediator_; }
    bool isSearchAllowed() const { return searchAllowed_; }

    // The controls, for the owner's layout and for tests.
    QLabel* EntityLabel = nullptr;
    QCheckBox* UseEntity = nullptr;
    QComboBox* Entity = nullptr;
    QPushButton* EntityDisplayButton = nullptr;
    QToolButton* EntitySelectButton = nullptr;
    TDBRadioGroup* EntityDB = nullptr;
    QFrame* EntitySavedPanel = nullptr;
    QLabel* EntityCodeLabel = nullptr;
    QLabel* EntityNameLabel = nullptr;

    // The handlers of the user's actions.
    void EntityChange();
    // Lists the other database's entities, keeping the chosen code.
    void EntityDBClick();
    void UseEntityClick();
    void EntitySelectButtonClick();
    // The detail form of the chosen entity, cascaded from the window that
    // holds the line.
    void EntityDisplayButtonClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Domain::EPSG::EntityType entityType_;
    EPSG_EntitySelectionFrameObserver* observer_;
    std::unique_ptr<CRS_ColumnComboMediator> listMediator_;
    std::unique_ptr<DBSelectionMediator> dbSelector_;
    bool readOnly_ = false;
    bool searchAllowed_ = false;
    bool optional_ = false;
    std::string crsSearchTitle_ = "Select Coordinate Reference System";
    int crsSearchKind_ = 0;
    std::string coordOpSearchTitle_ = "Select Coordinate Operation";
    int coordOpSearchKind_ = 2;
    Domain::EPSG::Filter filter_;
};

}  // namespace Gui
