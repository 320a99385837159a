#pragma once

// The detail form of an extent (an area in a version-9 database): its
// description, ISO codes and bounds in WGS 84 degrees, all read-only, and
// its bounding box drawn in red on the world map. Each fill draws on a
// fresh copy of the map, so one box (two across 180 degrees) is shown.
// Nothing here is saved. UI thread only.

#include "gui/crs/DBForm.h"
#include "gui/crs/WorldMap.h"

#include <QImage>
#include <QRectF>

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;

namespace Domain::EPSG {
class Area;
class Extent;
}  // namespace Domain::EPSG

namespace Gui {

class TExtentDetailsForm : public DBForm {
    Q_OBJECT

public:
    TExtentDetailsForm(QWidget* owner, int code, int top, int left, Domain::EPSG::EPSG_DB* database);

    Domain::EPSG::Area* area() const { return area_; }
    Domain::EPSG::Extent* extent() const { return extent_; }

    // Draws the box of the four bound fields onto a fresh copy of the map.
    void drawExtentOnMap();
    // The map with its box, as last drawn.
    const QImage& mapPicture() const { return mapPicture_; }
    // The graticule labels' boxes on the map as last shown, in its pixels.
    const std::vector<QRectF>& mapLabelBoxes() const { return mapLabelBoxes_; }

    QWidget* MainPanel = nullptr;
    QSplitter* Splitter = nullptr;
    QWidget* EditPanel = nullptr;
    QWidget* EntityIdPanel = nullptr;
    QLabel* DescriptionLabel = nullptr;
    QLineEdit* Description = nullptr;
    QLineEdit* ISO_A2 = nullptr;
    QLineEdit* ISO_A3 = nullptr;
    QLineEdit* ISO_N = nullptr;
    QGroupBox* BoundsGroupBox = nullptr;
    QLineEdit* BoundN = nullptr;
    QLineEdit* BoundW = nullptr;
    QLineEdit* BoundE = nullptr;
    QLineEdit* BoundS = nullptr;
    QWidget* EntityMetaPanel = nullptr;
    QWidget* MapPanel = nullptr;
    QLabel* Map = nullptr;

protected:
    void loadEntity(int code) override;
    void fillControls() override;
    void onDatabaseClosed() override;
    // Embedded in a host narrower than the form (the CRS inspector), the
    // map goes below the fields instead of off to their right.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMap();

    Domain::EPSG::Area* area_ = nullptr;
    Domain::EPSG::Extent* extent_ = nullptr;
    QImage mapPicture_;
    std::vector<WorldMapLabel> mapLabels_;
    std::vector<QRectF> mapLabelBoxes_;
};

}  // namespace Gui
