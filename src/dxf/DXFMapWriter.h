#pragma once

// Turns an open DXF drawing into a map sheet: margins and an aspect limit
// around the drawn extent, a "Border" frame, the projected grid and the
// geographic graticule with DMS labels, ticks and crosses, an "Info" frame,
// an information panel (title, general information, date, version, CRS,
// datum, transformations, projection) with kilometre and nautical-mile scale
// bars, and a footer. Everything goes through the caller's DXFFileWriter in
// colour 252 on the layers "Border", "Projected Graticule", "Geographic
// Graticule" and "Info"; no layer is added to the table.
//
// Units: sheet coordinates are the drawing's grid units; the projection's
// angles are radians. Graticule ticks lie on their meridian or parallel to
// 0.1 grid unit (rounded to one decimal); numbers are written with half-up
// rounding.
//
// Life cycle: construct (sets the writer's defaults to colour 250), writeMap
// once, destroy. writeMap enlarges the sheet rectangle as it goes and leaves
// the writer's defaults changed.
//
// Failures: only the geographic graticule reports, as error texts here
// (no projection; a failing mixed solve). A corner or cross whose
// conversion fails is skipped. The sheet is completed in every case.

#include "dxf/DXFDefinitions.h"
#include "dxf/DXFFileWriter.h"
#include "epsg/model/SharedDomainTypes.h"
#include "foundation/AngleUtils.h"
#include "foundation/AppDefinitions.h"
#include "foundation/ModuleErrorHandler.h"

#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace Domain::EPSG {
class Projection;
}

namespace App {

struct DxfMapParms {
    std::string title;
    double leftMargin = 0.0;
    double rightMargin = 0.0;
    double topMargin = 0.0;
    double bottomMargin = 0.0;
    bool drawFrame = true;  // the second "Info" frame and the footer
    bool drawGeographicGraticule = true;
    bool drawProjectedGraticule = true;
    bool drawInfoPanel = true;  // panel and scale bars
    bool showVersion = true;
    int infoPosition = 0;      // 0 automatic, 1 right, 2 below
    double gridSpacing = 0.0;  // used when above 1000
    bool metricUnits = true;
    double gridToMetricFactor = 1.0;  // metres per grid unit
    std::string unitName;
    std::string versionNumber;
    std::string versionDescription;
    std::vector<GeneralInfo> generalInfo;
    Domain::ProjectionSummary projectionSummary;
    std::vector<Domain::TransformationSummary> transformations;
    const Domain::EPSG::Projection* projection = nullptr;  // not owned
};

class DXFMapWriter : public ModuleErrorHandler {
public:
    using Clock = std::function<std::time_t()>;

    DXFMapWriter(DXFFileWriter& writer, const DxfMapParms& parms, const DXF_Vertex& lowerLeft,
                 const DXF_Vertex& upperRight);

    // The panel's date comes from this clock (local time); the system clock
    // by default.
    void setClock(Clock clock) { clock_ = std::move(clock); }

    void writeMap();

    // The sheet rectangle as it stands.
    const DXF_Vertex& lowerLeft() const { return lowerLeft_; }
    const DXF_Vertex& upperRight() const { return upperRight_; }

    // Drawing steps, public for their tests.
    void applyMargins();
    void limitAspectRatio();
    void growSheet(int n);
    void writeBorder(const std::string& layer);
    void writeFooter();
    void writeProjectedGraticule();
    void writeGeographicGraticule();
    void writeInfoPanel();

    // The smallest multiple of interval above minimum (radians).
    static double firstGraticuleValue(double minimum, double interval);
    // The interval of the projected grid for a sheet (grid spacing above
    // 1000 wins).
    static double projectedInterval(double gridSpacing, double w, double h);
    // The graticule interval (radians) for the larger fifth of the ranges.
    static double geographicInterval(double n);
    // The first value of the length sequence 1,000,000 / 2 / 2 / 2.5 ... not
    // above available / unit; 1 when available is 0 or less.
    static double scaleBarLength(double available, double unit);
    // "ddd° mm' ss\" E" (longitude) or "dd° mm' ss\" N" (latitude).
    static std::string graticuleLabel(double angle, Utils::AngleAxis axis);
    // The code, a blank and the name for an EPSG code, else the name; the
    // name cut before "(geog2d domain)" or "(geog3d domain)".
    static std::string entityText(const Domain::EntitySummary& entity);
    // "dd Mmm yyyy" in English.
    static std::string dateText(std::time_t time);

    void writeEdgeLabel(double easting, double northing, double angle, int edge);
    void writeCross(double easting, double northing, double arm, double convergence);
    void writeKilometreBar(const DXF_Vertex& lowerLeft, const DXF_Vertex& upperRight, int large, int small);
    void writeNauticalMileBar(const DXF_Vertex& anchor, const DXF_Vertex& opposite, int large, int small);

private:
    double width() const { return upperRight_.x - lowerLeft_.x; }
    double height() const { return upperRight_.y - lowerLeft_.y; }
    void applyDefaults(const std::string& layer);
    void writeSegment(double x1, double y1, double x2, double y2);
    void writeTextAt(const std::string& text, double x, double y);
    void writeRow(const DXF_Text& format, const std::string& label, std::size_t labelSlot,
                  const std::string& value, std::size_t valueSlot);
    bool panelOnRight() const;
    // The filled pieces of a bar from x along the line y: the first, third
    // and fifth fifth of the first division, the third and fifth divisions.
    void writeBarFills(double x, double y, double d);
    void writeTitleBlock(std::size_t& k, int large);
    void writeCRSBlock(std::size_t& k, int large, int small);
    void writeTransformationBlock(std::size_t& k);
    void writeProjectionBlock(std::size_t& k, int large, int small);

    DXFFileWriter& writer_;
    DxfMapParms parms_;
    DXF_Vertex lowerLeft_;
    DXF_Vertex upperRight_;
    DXF_Defaults defaults_;
    DXF_Text text_;
    DXF_Polyline polyline_;
    std::vector<DXF_Vertex> slots_;
    double nauticalMileUnit_ = 1.852;  // sheet units per thousandth of a nautical mile
    Clock clock_;
};

}  // namespace App
