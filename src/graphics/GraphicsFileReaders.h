#pragma once

// The background graphics readers of shapefiles, DXF files and
// comma-delimited coordinate files, and the factory that picks one by the
// file's extension ("SHP", "DXF", "CSV", any letter case).
//
// Shapefile: points, polylines (one per record, a null record an empty
// entry), one polygon per ring (outer rings and holes alike) and the
// vertices of multipoints; measures become z where the file has them. The
// ".prj" gives the file's CRS to an attached converter. The attribute table
// is addressed by object index: each object keeps its own record.
// DXF: points, two-point lines, circles, arcs and texts.
// CSV: one polygon, a vertex "x,y" per line; a first line whose x or y is
// no number is a header and skipped, blank lines at the end are ignored.
// DXF and CSV files declare no CRS and are not converted.

#include "graphicsbase/GraphicsFileReader.h"

#include <memory>
#include <string>
#include <vector>

namespace App {

namespace Shapefiles {
class ShapeFileReader;
}

class GraphicsFileReaderSHP : public GraphicsFileReader {
public:
    // Polygons wholly outside a valid clip extent (file coordinates) are
    // skipped; an all-zero extent keeps everything.
    GraphicsFileReaderSHP(const std::string& path, const MapExtent& clipExtent);
    ~GraphicsFileReaderSHP() override;

    bool openAttributeTable() override;
    int attributeFieldCount() const override;
    int attributeRecordCount() const override;
    void attributeFieldNames(std::vector<std::string>& names) const override;
    bool readStringAttribute(int record, int field, std::string& value) const override;
    bool readDoubleAttribute(int record, int field, double& value) const override;
    std::vector<std::string> attributeErrors() const override;

protected:
    bool readFile() override;

private:
    // The shapefile record of an object index; -1 for none.
    int recordOf(int index) const;

    MapExtent clipExtent_;
    std::unique_ptr<Shapefiles::ShapeFileReader> shapeReader_;
    // The record of each object of the list the shapes went to (a
    // shapefile holds one shape type).
    std::vector<int> records_;
};

class GraphicsFileReaderDXF : public GraphicsFileReader {
public:
    explicit GraphicsFileReaderDXF(const std::string& path);

    // Points and segments straight from the DXF reader: one copy of the
    // drawing's vertices, no object per segment.
    bool readVertices(GR_VertexLists& out) override;

protected:
    bool readFile() override;
};

class GraphicsFileReaderCSV : public GraphicsFileReader {
public:
    explicit GraphicsFileReaderCSV(const std::string& path);

protected:
    bool readFile() override;
};

// The reader for the path's extension, or null.
std::unique_ptr<GraphicsFileReader> newGraphicsFileReader(const std::string& path, const MapExtent& extent);

// Installs newGraphicsFileReader as the factory of createGraphicsFileReader.
void installGraphicsReaders();

}  // namespace App
