#pragma once

// UKOOA P6/98 bin grid files: the header records of the survey, geodetic
// and projection definition, the bin grid definition and the EPSG
// identification. The writer adds node, extent and perimeter records
// through writeHeaderRecord.

#include "ukooa/UkooaFileBuilder.h"

namespace Domain {

class P698FileBuilder : public UkooaFileBuilderBase {
public:
    P698FileBuilder(App::StreamWriter& output, UkooaFileBuilderParms parms);

protected:
    void writeGeneralBlock(const UkooaHeader& header) override;
    void writeGeodeticBlock(const UkooaGeodeticsEPSG& geodetics, const UkooaGeodeticsStrings& texts) override;
    void writeEPSGBlock(const UkooaGeodeticsEPSG& geodetics) override;
    void formatHeaderRecord(const std::string& id, const std::string& label, const std::string& value) override;
    HeaderColumns headerColumns() const override;
    std::string formatPointRecord(const UkooaPointRecord& point) override;
    void appendDataRecord(std::string& text, const UkooaDataRecord& record) override;
    void writeReceiverGroupBlock(const UkooaReceiverGroups& groups) override;
    std::string recordPrefix() const override;

private:
    void writeBinGridRecords(const UkooaGeodeticsEPSG& geodetics);
};

}  // namespace Domain
