#pragma once

// UKOOA P1/90 files of a preplot run: the sail-line or CMP-line file (one
// shot record per shot in generation order, with the shot-record
// description and the header comment blocks) and the source and receiver
// polygon files.

#include "output/PreplotFileWriter.h"
#include "project/ProjectEnums.h"

#include <string>
#include <vector>

struct PreplotLine;
struct PreplotPolygon;

namespace Domain {

struct UkooaDataRecord;

class PreplotP190FileWriter : public PreplotFileWriter {
public:
    PreplotP190FileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);

    // Sail lines or CMP lines.
    void writeLines(const std::string& root, const std::vector<PreplotLine>& lines, App::LineSet set);
    // number 0: a source polygon or the only receiver polygon; else 1 to n.
    void writePolygon(const std::string& root, const PreplotPolygon& polygon, bool receiver, int number);
    std::vector<std::string> shotRecordFormatComments() const;

    static std::string lineFileName(const std::string& root) { return root + ".P190"; }
    static std::string polygonFileName(const std::string& root, bool receiver, int number);

private:
    void writeShotRecords(UkooaFileBuilder& builder, const std::vector<PreplotLine>& lines);
    // The shot's fields set in record, which carries the line label and
    // the fields every shot record shares, then written.
    void writeShotRecord(UkooaFileBuilder& builder, UkooaDataRecord& record, const WalkedShot& shot,
                         bool hasLineLength, double lineLength);
};

}  // namespace Domain
