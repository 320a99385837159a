#pragma once

// The IOGP P6/11 bin grid file of a binned survey (3D, 3D Segmented, OBN):
// the common header with the project CRS, WGS 84, the bin grid engineering
// CRS and its transformation, five "Parameter Check" example points, the P6
// header with the perimeter definitions and the axis attributes, the
// comments, then the M6 perimeter positions: the plan perimeter, its
// exclusions, the full-fold perimeter and its holes (empty ones skipped and
// unnumbered), and the data extent as map grid, bin grid and geographic
// rectangles.

#include "output/PreplotPx11FileWriter.h"

#include <cstdint>
#include <string>
#include <vector>

struct PreplotPolygon;

namespace App {
class StreamWriter;
}

namespace Domain {

namespace Px11 {
class P6_SurveyPerimeterPositions;
}

class PreplotP611FileWriter : public PreplotPx11FileWriter {
public:
    PreplotP611FileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);
    ~PreplotP611FileWriter();

    static std::string fileNameOf(const std::string& root) { return root + ".P611"; }
    static constexpr const char* DESCRIPTION = "P611 file";

    void write(const std::string& root);

    // Header assembly; what keeps the file from being written.
    Refusal buildHeader(const PreplotFileExtents& extents);
    void addParameterCheckPoints();
    void addBinGridAttributes();
    void addPerimeterDefinitions();
    // The M6 records, made and written a slice at a time.
    bool writePerimeterPositions(const PreplotFileExtents& extents, App::StreamWriter& out);
    bool writeHeader(App::StreamWriter& out);

    std::int32_t binGridCRS() const { return binGridCRS_; }

private:
    struct Perimeter {
        std::string name;
        std::int32_t type;
        std::string typeText;
        const PreplotPolygon* polygon;  // none for the extent rectangles
        int crsA;  // 0 projected, 1 base geographic, 2 bin grid
        int crsB;
    };
    // The written perimeters in file order: polygons with nodes, then the
    // three extent rectangles.
    std::vector<Perimeter> perimeters() const;
    std::int32_t crsOfKind(int kind) const;

    std::int32_t examplePointCount_ = 0;
    std::int32_t binGridCRS_ = 0;
};

}  // namespace Domain
