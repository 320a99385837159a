#pragma once

// The UKOOA P6/98 bin grid file of a binned survey (3D, 3D Segmented, OBN):
// the shared header with the geodetic and bin grid records, the bin grid
// nodes, general information, the data extent, the full-fold coverage
// perimeters and the EPSG records, as 80-column header records.

#include "output/PreplotFileWriter.h"

#include <string>

struct PreplotPolygon;

namespace Domain {

class PreplotP698FileWriter : public PreplotFileWriter {
public:
    PreplotP698FileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);

    void write(const std::string& root);
    void writeGeneralInformation(UkooaFileBuilder& builder);

    static std::string fileNameOf(const std::string& root) { return root + ".P698"; }
    // "%03d%02d%06.3f%c" of an angle in radians; longitude picks E/W.
    static std::string angleText(double radians, bool longitude);
    // "%11.4f %11.4f %12.2f%12.2f".
    static std::string ijenText(double I, double J, double E, double N);

private:
    std::string ijenOfNode(double I, double J);
    void perimeterRecords(UkooaFileBuilder& builder, const PreplotPolygon& polygon, const std::string& countId,
                          const std::string& countLabel, const std::string& nodeId, const std::string& nodeLabel);
};

}  // namespace Domain
