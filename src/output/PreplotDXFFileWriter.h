#pragma once

// The DXF map of a preplot run: one ASCII drawing in the run's map grid
// (every z 0) with a layer per kind of object (coastline, background
// graphics, polygons, bin grid with its I and J axes, CMP, sail and
// receiver lines named at both ends with shot-point numbers and ticks, OBN
// nodes with their bin coordinates) inside a map sheet (border,
// graticules, information panel).
//
// Sizes: texts are "size" tenths of a millimetre on the chosen paper, in
// whole grid units and never below 1; shot-point marks lie on the line to
// the grid's float precision (positions are written with six decimals).
//
// Failures: no layer selected or nothing to plot is logged and writes no
// file; a file that cannot be created or completely written is reported and
// removed. Unreadable background graphics or coastlines are left out
// silently.
//
// One writer per file, on an output worker thread; it only reads the
// run's snapshot (and the aborted flag between lines). The polygons, the
// bin grid and the line and node layers need only the projection, ellipsoid
// and bin grid; the coastlines and the map sheet's texts and graticules use
// the CRS objects, under the snapshot's geodesy lock.

#include "dxf/DXFDefinitions.h"
#include "output/PreplotFileWriter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct MapParms;
struct PreplotLine;
struct PreplotPolygon;

namespace App {
class DXFColourTable;
class DXFFileWriter;
}  // namespace App

namespace Domain {

// The sheet of a plotted extent and the text sizes that go with it.
struct PreplotDXFSheet {
    double minE = 0.0, maxE = 0.0, minN = 0.0, maxN = 0.0;
    int orientation = 0;  // 0: paper width is the short side; 1: the long side
    double arrowUnit = 0.0;
    int textHeight = 1;
    int axisLabelHeight = 4;
    int markSize = 1;
    int lineLabelHeight = 1;
};

// The shot-point marks inside one segment: numbers fsp + k × inc for
// k = 1, 2, ... before lsp, the distance k × interval along the segment, and
// whether the number and the tick are due.
struct PreplotDXFMarkSteps {
    double fsp = 0.0;
    double lsp = 0.0;
    double inc = 0.0;
    double interval = 0.0;
    double numberInterval = 0.0;
    double tickInterval = 0.0;
    bool modulus = false;  // test the number itself, not the count

    // Calls visit(n, d, number, tick) for every shot strictly inside the
    // segment; nothing for an increment of 0. A remainder within 1e-6 of 0
    // or of the interval counts as none; a zero interval marks nothing.
    void forEach(const std::function<void(double n, double d, bool number, bool tick)>& visit) const;
    static bool isMultiple(double value, double interval);
};

class PreplotDXFFileWriter : public PreplotFileWriter {
public:
    PreplotDXFFileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);
    ~PreplotDXFFileWriter();

    void write(const std::string& root);

    static std::string fileNameOf(const std::string& root) { return root + ".dxf"; }
    // The sheet around a plotted extent for the Map settings.
    static PreplotDXFSheet sheetOf(double minE, double maxE, double minN, double maxN, const MapParms& map);

    bool hasSomethingToPlot();
    const PreplotDXFSheet& sheet() const { return sheet_; }

    // Layer steps, with the file open.
    void writeCoastlineLayer();
    void writeGraphicsFileLayers();
    void writePerimeterPolygons();
    void writeExclusionPolygons();
    void writePolygon(const PreplotPolygon& polygon);
    void writeBinGridLayer();
    void writeOBNNodeLayers();
    void writeCMPLineLayer();
    void writeSailLineLayers(bool separateLines, bool separateShots);
    void writeReceiverLineLayer();
    void writeLinePolylines(const PreplotLine& line, bool joined);
    void writeLineLabels(const PreplotLine& line);
    void writeShotPointMarks(const PreplotLine& line, int size, bool dither);
    void writeShotPointLabel(double number, double E, double N, double dx, double dy);
    void writeShotPointTick(double E, double N, double dx, double dy);

private:
    void setLayer(const std::string& name, int windowsColour);
    // Middle-aligned texts, open polylines without width.
    void beginLineLayer();
    void writeSegment(double E1, double N1, double E2, double N2);
    // The map point of a bin-grid point; false when it cannot be converted.
    bool binToMap(double I, double J, double& E, double& N);
    void writeMapSheet();

    std::unique_ptr<App::DXFFileWriter> dxfWriter;
    std::unique_ptr<App::DXFColourTable> colourTable;
    App::DXF_Defaults defaults;
    App::DXF_Text text;
    App::DXF_Polyline polyline;
    App::DXF_Layer binGridLayer;
    std::vector<App::DXF_Vertex> vertices;
    PreplotDXFSheet sheet_;
};

}  // namespace Domain
