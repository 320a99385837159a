#pragma once

// The detail form of a datum: its type, origin, epoch, ellipsoid and prime
// meridian (for the geodetic, ensemble and dynamic geodetic types), its
// extent (the usage record's in the current data model, the record's own
// area of use in a version-9 database) and, where the model has it, its
// anchor epoch. A dynamic geodetic datum shows and edits its frame
// reference epoch in the epoch field. The record and its usage are stored
// in one transaction; Delete goes through the CRS manager, refused while a
// CRS uses the datum. UI thread only.

#include "gui/crs/DBForm.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Gui {

class ColumnComboMediator;
class SingleColumnComboMediator;

class TDatumDetails : public DBForm {
    Q_OBJECT

public:
    TDatumDetails(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database);
    ~TDatumDetails() override;

    Domain::EPSG::Datum* datum() const { return datum_; }
    bool isUnchanged() override;
    ColumnComboMediator& ellipsoidList() const { return *ellipsoidMediator_; }
    ColumnComboMediator& primeMeridianList() const { return *primeMeridianMediator_; }
    ColumnComboMediator& extentList() const { return *extentMediator_; }
    // Shows the ellipsoid and prime-meridian rows for the type in Type.
    void updateEllipsoidRows();

    QWidget* EditPanel = nullptr;
    QWidget* EntityIdPanel = nullptr;
    QComboBox* Type = nullptr;
    QPlainTextEdit* Origin = nullptr;
    QLabel* PublicationDateLabel = nullptr;
    QLineEdit* PublicationDate = nullptr;
    QLabel* EllipsoidLabel = nullptr;
    QComboBox* Ellipsoid = nullptr;
    QPushButton* EllipsoidBtn = nullptr;
    QLabel* PrimeMeridianLabel = nullptr;
    QComboBox* PrimeMeridian = nullptr;
    QPushButton* PrimeMeridianBtn = nullptr;
    QLabel* ExtentLabel = nullptr;
    QComboBox* Extent = nullptr;
    QPushButton* ExtentBtn = nullptr;
    QLabel* AnchorEpochLabel = nullptr;
    QLineEdit* AnchorEpoch = nullptr;
    QWidget* EntityMetaPanel = nullptr;

protected:
    void loadEntity(int code) override;
    void fillControls() override;
    bool validateControls() override;
    bool saveEntity() override;
    void refreshEntityList(Domain::EPSG::EntityType type) override;
    void refreshEntityLists() override;
    void onDatabaseClosed() override;

private:
    int schemaState() const;
    const Domain::EPSG::Entity* shownExtent() const;

    Domain::EPSG::Datum* datum_ = nullptr;
    // The origin as the memo showed it (the memo normalises line breaks).
    QString shownOrigin_;
    std::unique_ptr<SingleColumnComboMediator> typeMediator_;
    std::unique_ptr<ColumnComboMediator> ellipsoidMediator_;
    std::unique_ptr<ColumnComboMediator> primeMeridianMediator_;
    std::unique_ptr<ColumnComboMediator> extentMediator_;
};

}  // namespace Gui
