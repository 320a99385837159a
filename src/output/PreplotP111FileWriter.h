#pragma once

// The IOGP P1/11 preplot file of a run: its sail lines or its CMP lines as
// N1,0 line records with one N1,1 position record per shot (the shots of
// the writer's own shot processor, as in the SPS and P1/90 files), behind a
// full header: geodetic definitions, the survey objects, the N1 record type
// with its attributes, the M1 perimeters and the comments, then the M1
// perimeter positions. The header is the same for both files of a run.
//
// Revision 0, 1 or 2 (1.0, 1.1, 2.0) comes from the Output section; the
// builder and the exporter choose the identification and comment records
// and the fields of each revision. N1,1 records are made from the walked
// shots one at a time, in place in the file's own line (the same text as
// their record writer's, which does not depend on the revision), so memory
// does not grow with the number of shots.

#include "foundation/NumberFormat.h"
#include "output/PreplotPx11FileWriter.h"
#include "project/ProjectEnums.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct PreplotLine;
struct PreplotPoint;

namespace App {
class StreamWriter;
}

namespace Domain {

namespace Px11 {
class P1_PreplotLineDetails;
class P1_SurveyPerimeterPositions;
}  // namespace Px11

class PreplotP111FileWriter : public PreplotPx11FileWriter {
public:
    PreplotP111FileWriter(PreplotOutputSnapshot::Ref model, Logger* logger);
    ~PreplotP111FileWriter();

    static std::string fileNameOf(const std::string& root) { return root + ".P111"; }
    // Kind 0 sail lines, 1 CMP lines.
    static std::string descriptionOf(App::LineSet set)
    {
        return set == App::LineSet::Sail ? "sail line P111 file" : "CMP line P111 file";
    }

    void write(const std::string& root, const std::vector<PreplotLine>& lines, App::LineSet set);

    // Header assembly; what keeps the file from being written.
    Refusal buildHeader();
    void addComment(const std::string& text);
    // The unit record of the lengths the project gives (offsets,
    // separations, intervals): the grid's unit, the metre on a metre grid.
    std::int32_t projectLengthUnit();
    // The objects' offsets are in the project's length unit, which the
    // survey configuration record declares.
    void addSurveyObjects();
    void addPreplotAttributes();
    void addPreplotAttribute(std::int32_t code, double value, std::int32_t unit);
    void addPreplotAttributeOfType(std::int32_t code, double value, std::int32_t unit, std::int32_t dataType);
    void addUserPreplotAttribute(const std::string& name, double value, std::int32_t unit);
    void defineMetricStatisticUnits();
    void defineProjectStatisticUnits(double divisor);
    // FSP - (C - O) * bin length / interval * increment, 3 decimals; 1.0
    // without sail lines or when the first has no segment.
    double shotNumberAtOrigin() const;
    bool writeHeader(App::StreamWriter& out);

    // Data records.
    // The M1 record of a perimeter point, as written.
    Px11::P1_SurveyPerimeterPositions perimeterPoint(std::int32_t perimeter, std::int32_t point, double E, double N,
                                                     bool closing);
    Px11::P1_SurveyPerimeterPositions perimeterPosition(std::int32_t perimeter, std::int32_t point, double E, double N,
                                                        double lat, double lon, bool closing);
    void collectLineDetails(const std::vector<PreplotLine>& lines);
    void addLineDetails(std::int32_t line, const std::string& name, double first, double last);
    // N1,1 records straight from the walked shots, each written in place
    // in the file's own line (putLinePoint), line by line.
    bool writePointRecords(const std::vector<PreplotLine>& lines, App::StreamWriter& out);
    // The N1,1 line of a shot, as the record writer writes the entity of
    // the shot (point number in default decimals, easting and northing in
    // two, latitude and longitude in degrees rounded to eight), into record.
    static void linePointRecord(std::string& record, std::int32_t line, std::int32_t segment,
                                const WalkedShot& point);
    // "N1,1,<line>,<segment>," at p, which holds LINE_POINT_START
    // characters: the end.
    static constexpr std::size_t LINE_POINT_START = 32;
    static char* putLinePointStart(char* p, std::int32_t line, std::int32_t segment);
    // The line point's values after its start at p, which holds
    // LINE_POINT_ROOM characters: the end, or null for values the fast
    // formatter does not take (no-values, non-finite, out of its range),
    // whose line only the record writer makes.
    static constexpr std::size_t LINE_POINT_ROOM = 5 * Utils::FIXED_CHARS_BUFFER;
    static char* putLinePoint(char* p, const WalkedShot& point);
    bool writePerimeterPositions(App::StreamWriter& out);
    bool writeLineDetails(App::StreamWriter& out);

    const std::vector<std::int32_t>& physicalPositionObjects() const { return physicalPositionObjects_; }
    const std::vector<Px11::P1_PreplotLineDetails>& lineDetails() const { return lineDetails_; }

private:
    std::int32_t lengthUnit_ = 1;  // projectLengthUnit (1 the metre), found once for each header
    std::int32_t kilometreUnit_ = 0;
    std::int32_t squareKilometreUnit_ = 0;
    std::int32_t unitsUnit_ = 0;
    std::int32_t squareUnitsUnit_ = 0;
    std::vector<std::int32_t> physicalPositionObjects_;
    std::int32_t nextUserAttribute_ = 1000;
    std::vector<Px11::P1_PreplotLineDetails> lineDetails_;
};

}  // namespace Domain
