#pragma once

// Writing the header of a P1/11 or P6/11 file: the file identification
// record, then the common header group by group (general records; CRSs and
// transformations, each CRS and transformation followed by its definition;
// survey configuration), and, after the P1 or P6 header group of the base,
// the comments of the file's revision.
//
// A file writer uses one exporter per file, in this order: the constructor,
// writeFileIdentification, writeHeader, writeP1HeaderGroup or
// writeP6HeaderGroup, writeComments, the data-record operations, and then
// closes the stream and checks the close. Every operation returns false once
// the stream has failed.

#include "foundation/DateTimeUtils.h"
#include "px/header/Px11ExportBase.h"

namespace Domain {

class Px11HeaderRecordsHC;

// The members of the family that an exporter identifies.
enum class Px11FileKind : std::int32_t {
    P1 = 4,
    P2 = 5,
    P6 = 6,
};

class Px11Export : public Px11ExportBase {
public:
    Px11Export(std::string outputFileName, std::int32_t revision);

    // The "IOGP" record under revision 2.0, the "OGP" record under 1.0 and
    // 1.1, stamped with the local time (or writtenAt when it is not 0).
    bool writeFileIdentification(App::StreamWriter& out, Px11FileKind kind, TDateTime writtenAt = 0.0) const;
    bool writeHeader(const Px11HeaderRecordsHC& records, App::StreamWriter& out) const;
    bool writeGeneralGroup(const Px11HeaderRecordsHC& records, App::StreamWriter& out) const;
    bool writeReferenceSystemGroups(const Px11HeaderRecordsHC& records, App::StreamWriter& out) const;
    // The lists of kinds 23 to 36 of a selection of one CRS.
    bool writeCRSGroup(const Px11HeaderRecordsHC& selection, App::StreamWriter& out) const;
    // The lists of kinds 38 to 42 of a selection of one transformation.
    bool writeTransformationGroup(const Px11HeaderRecordsHC& selection, App::StreamWriter& out) const;
    bool writeSurveyConfigurationGroup(const Px11HeaderRecordsHC& records, App::StreamWriter& out) const;
    // "CC,0,0,0" under 2.0, "CC,1,0,0" under 1.0 and 1.1.
    bool writeComments(const Px11HeaderRecordsHC& records, App::StreamWriter& out) const;

    // The last component of the output file name, extension included.
    std::string nameOfFile() const;

private:
    std::string outputFileName_;
};

}  // namespace Domain
