/*
 * Writes P1/90 files through a UkooaFileBuilder that is created on an open stream: header texts
 * and comment records first, then the data records. Shot files take their points from the shared
 * shot walk and reuse a single data record, so whatever differs between shots must be set again
 * for each one. Polygon files make a new record for each node. In both, the builder's messages are
 * taken before it is destroyed, and it is destroyed before the file is finished, since it works on
 * that stream.
 */
#include "output/PreplotP190FileWriter.h"

#include "foundation/NumericUtils.h"
#include "foundation/StreamWriter.h"
#include "foundation/StringUtils.h"
#include "output/OutputText.h"
#include "ukooa/DigitChar.h"
#include "ukooa/UkooaFileBuilder.h"

#include <span>

namespace Domain {

PreplotP190FileWriter::PreplotP190FileWriter(PreplotOutputSnapshot::Ref model, Logger* logger) : PreplotFileWriter(model, logger) {}

// The number matters for receivers only: with root "a", 0 gives "a.rcvr_poly.P190" and 2 gives
// "a.rcvr_poly_2.P190", while a source polygon is "a.srce_poly.P190" for any number.
std::string PreplotP190FileWriter::polygonFileName(const std::string& root, bool receiver, int number)
{
    if (!receiver)
        return root + ".srce_poly.P190";
    return number < 1 ? root + ".rcvr_poly.P190" : root + ".rcvr_poly_" + std::to_string(number) + ".P190";
}

// Describes the columns for a reader of the file. The record letter comes from recordTypeCode, as
// it does for the data records, so the description and the records agree.
std::vector<std::string> PreplotP190FileWriter::shotRecordFormatComments() const
{
    const OutputParms& out = model->project.output;
    const char record = model->project.shot_points.recordTypeCode();
    const std::string stars(74, '*');
    std::vector<std::string> texts = {"", stars, "            FORMAT OF SHOT RECORDS", "     COLUMN           DESCRIPTION",
                                      std::string("          1           '") + record + "'"};
    if (record == 'Z')
        texts.push_back("                      Z=OTHER, DEFINED IN H0800");
    for (const char* text : {"       2-13           LINE NAME", "         17           VESSEL IDENTIFIER",
                             "      20-25           SHOT POINT NUMBER", "      26-35           LATITUDE (DDMMSS.SSH)",
                             "      36-46           LONGITUDE (DDDMMSS.SSH)", "      47-55           MAP GRID EASTING",
                             "      56-64           MAP GRID NORTHING"})
        texts.emplace_back(text);
    // Line length and feather can both be listed for columns 65-80. They do not collide, because
    // writeShotRecord gives a record one or the other.
    if (out.output_line_length_p190)
        texts.emplace_back("      65-80           LINE LENGTH");
    if (out.output_feather_p190)
        texts.emplace_back("      65-80           FEATHER");
    texts.emplace_back("");
    texts.push_back(stars);
    texts.emplace_back("");
    return texts;
}

void PreplotP190FileWriter::writeLines(const std::string& root, const std::vector<PreplotLine>& lines, App::LineSet set)
{
    const MarvolenProject& project = model->project;
    setFileName(lineFileName(root));
    logWriting(set == App::LineSet::CMP ? "CMP line P190 file" : "sail line P190 file");
    // Without a stream nothing more is done, and the builder below may rely on *file.
    std::unique_ptr<App::TextStreamWriter> file = openFile(fileName());
    if (!file)
        return;
    std::unique_ptr<UkooaFileBuilder> builder = createUkooaFileBuilder(UkooaP190, *file, preplotBuilderParms(false, false));
    std::string position = "Mean CMP";
    // A CMP file is described as "Mean CMP" whatever the project's record type; only for sail
    // lines does the type choose the text, with any type other than 1 or 3 taken as the subsurface
    // sail line.
    if (set != App::LineSet::CMP) {
        const int type = project.shot_points.record_type;
        position = type == 1 ? "Source Centre" : (type == 3 ? "Mean CMP" : "Sail Line (subsurface)");
    }
    writeUkooaHeaderTexts(*builder, position);
    const InfoParms& info = project.info;
    // Pads the label to 36 characters so that the values line up, and brings the value onto one
    // line, as a record cannot span several.
    const auto labelled = [&](const std::string& label, const std::string& value) {
        builder->writeLabelledRecordIfSet(Utils::pad(label, 36, false), oneLine(value));
    };
    labelled(" Project Name:", project.name());
    labelled(" Project Identifier:", info.project_id);
    labelled(" Survey Layout Description:", info.survey_layout_description);
    // A code below 1 is passed as an empty value, so that it does not appear as a number.
    labelled(" Numeric Country Code:",
             info.country_code_numeric >= 1 ? std::to_string(info.country_code_numeric) : std::string());
    labelled(" Text Country Code:", info.country_code_text);
    builder->writeCommentRecords(statisticsLines(35, 39, true));
    builder->writeCommentRecords(shotRecordFormatComments());
    builder->writeCommentRecords(numberedParameterComments());
    builder->writeCommentRecords(projectCommentLines(26, 48));
    builder->writeCommentRecord(versionComment());
    builder->writeCommentRecord(bannerText());
    writeShotRecords(*builder, lines);
    builder->writeEOF();
    // Must come before the reset, as the messages are read from the builder.
    takeMessages(*builder, false);
    // The builder was created on *file, so it has to go before finishFile takes the stream.
    builder.reset();
    finishFile(file);
}

void PreplotP190FileWriter::writeShotRecords(UkooaFileBuilder& builder, const std::vector<PreplotLine>& lines)
{
    const MarvolenProject& project = model->project;
    const bool withLength = project.output.output_line_length_p190;
    // The walk is indexed by position in lines, so the same vector in the same order must be used
    // below.
    const std::shared_ptr<const PreplotShotWalk> walk = shotWalks().walk(lines, project.shot_points.output_interval);
    // The segment the current label was made for. A value left from the previous line does no
    // harm, since the first shot of each line always renews the label.
    std::size_t labelled = 0;
    // One record for every shot: only the shot's own fields change, the
    // label when the segment does.
    UkooaDataRecord record;
    record.recordType = project.shot_points.recordTypeCode();
    record.vesselId = App::digitChar(project.vessel.id);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (aborted())
            break;
        const PreplotLine& line = lines[i];
        // The line length is the sum over all segments, so segments of 1200 and 800 put 2000 on
        // the last shot. The project's distance mode decides between grid and ellipsoidal lengths.
        double gridLength = 0.0;
        double ellipLength = 0.0;
        for (const PreplotLineSegment& segment : line.segments) {
            gridLength += segment.grid_len;
            ellipLength += segment.ellip_len;
        }
        // The walk's last shot is the end of the line, which carries the
        // line length.
        const double lineLength =
            project.shot_points.distanceMode() == App::DistanceMode::Grid ? gridLength : ellipLength;
        const std::span<const WalkedShot> shots = walk->line(i);
        for (std::size_t k = 0; k < shots.size(); ++k) {
            const WalkedShot& shot = shots[k];
            if (k == 0 || shot.segment != labelled) {
                // The label depends on the I1 and J1 of the segment as well as on the line name,
                // so a line with several segments can change its label on the way.
                const PreplotLineSegment& segment = line.segments[shot.segment];
                record.lineName = applyLineNameAffix(p190LineLabel(line.name, segment.I1, segment.J1), false, true);
                labelled = shot.segment;
            }
            // Written as k + 1 to avoid subtracting from an unsigned size.
            const bool end = k + 1 == shots.size();
            writeShotRecord(builder, record, shot, end && withLength, !end ? 0.0 : lineLength);
        }
    }
}

// A rejected shot returns before the record is touched. For any other, each field that varies is
// assigned, even when it does not apply, because the record still holds the values of the shot
// before.
void PreplotP190FileWriter::writeShotRecord(UkooaFileBuilder& builder, UkooaDataRecord& record,
                                            const WalkedShot& shot, bool hasLineLength, double lineLength)
{
    if (shot.rejected)
        return;
    const MarvolenProject& project = model->project;
    record.sourceId = project.shot_points.recordType() == App::RecordType::Source ? App::digitChar(shot.src_id) : ' ';
    // The point number is rounded to a whole number here: shot 100.5 is written as 101, whereas
    // the P1/11 file keeps the decimals.
    record.pointNumber = Utils::roundHalfUp(shot.num);
    record.latitude = shot.lat;
    record.longitude = shot.lon;
    record.easting = shot.E;
    record.northing = shot.N;
    record.hasLineLength = hasLineLength;
    // Cleared when not in use, so the length from the end of one line does not stay in the records
    // of the next.
    record.lineLength = hasLineLength ? lineLength : 0.0;
    // Feather gives way to the line length where both are switched on: the last shot of a line
    // carries the length, the others the feather.
    record.hasFeather = !hasLineLength && project.output.output_feather_p190;
    record.featherAngle = 0.0;
    builder.writeDataRecord(record);
}

void PreplotP190FileWriter::writePolygon(const std::string& root, const PreplotPolygon& polygon, bool receiver,
                                         int number)
{
    // Follows the numbering rule of polygonFileName, so that the name in the records matches the
    // file.
    const std::string lineName =
        !receiver ? "srce polygon" : (number < 1 ? "rcvr polygon" : "rcvr polygon " + std::to_string(number));
    std::unique_ptr<App::TextStreamWriter> file = openFile(polygonFileName(root, receiver, number));
    if (!file)
        return;
    logWriting("polygon P190 file");
    std::unique_ptr<UkooaFileBuilder> builder = createUkooaFileBuilder(UkooaP190, *file, preplotBuilderParms(false, false));
    writeUkooaHeaderTexts(*builder, "");
    builder->writeCommentRecord(versionComment());
    builder->writeCommentRecord(bannerText());
    builder->writeCommentRecord(receiver ? "Receiver polygon nodes" : "Source polygon nodes");
    int k = 0;
    // Each node gives one record, numbered from 1. The first node is not repeated at the end,
    // unlike in the P1/11 perimeter positions.
    for (const poly_node_struct& node : polygon.nodes) {
        UkooaDataRecord record;
        record.recordType = 'Z';
        record.lineName = lineName;
        record.pointNumber = ++k;
        double lat = 0.0;
        double lon = 0.0;
        // When the conversion fails, both angles are set to 0, so nothing half converted is
        // written; the node keeps its record with its grid coordinates.
        if (!model->gridToGeographic(node.x, node.y, lat, lon))
            lat = lon = 0.0;
        record.latitude = lat;
        record.longitude = lon;
        record.easting = node.x;
        record.northing = node.y;
        builder->writeDataRecord(record);
    }
    // The same closing order as in writeLines: messages, builder, then file.
    takeMessages(*builder, false);
    builder.reset();
    finishFile(file);
}

}  // namespace Domain
