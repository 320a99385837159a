/*
 * Writes the last conversion as fixed-width text in the order heading, CRS and datum columns,
 * transformations, projections, points. writeReport takes its data from the converter and hands
 * finished lines to the writer; the helpers above it turn CRSs and coordinates into text and keep
 * no state. The upper part is wrapped into columns of 35, 30 and 30 characters, while point lines
 * are padded but not wrapped. The two sides' points are paired by their row in the converter's
 * lists, so a row without complete texts on both sides is left out.
 */
#include "gui/crs/CoordConvertReport.h"

#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpMethod.h"
#include "epsg/model/CoordOpParm.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/Datum.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/UOM.h"
#include "foundation/AppInfo.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"
#include "geodesy/converter/CoordConverter.h"
#include "reports/ReportWriter.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>
#include <vector>

namespace Gui {

namespace {

using Domain::CoordStr;
using Domain::EPSG::CoordRefSys;

// Left-justified fields, each padded to its width in characters; a longer
// text is not cut.
std::string fields(std::initializer_list<std::pair<std::string, int>> parts)
{
    std::string line;
    for (const auto& [text, width] : parts)
        line += Utils::pad(text, width, false);
    return line;
}

// The text in lines of fewer code points than the column is wide, broken
// at blanks where it can, so that a column always keeps one blank before
// the next one.
std::vector<std::string> wrapToColumn(const std::string& text, int width)
{
    // The head taken below is one code point longer than the room, so that a blank just behind a
    // full line is found too: for width 30 a blank at index 29 gives a line of 29 characters. A
    // word longer than the room is cut hard. The width must be above 1, since a room of 0 would
    // cut nothing and the loop would not end.
    const std::size_t room = static_cast<std::size_t>(width - 1);
    std::vector<std::string> lines;
    std::string rest = Utils::trim(text);
    while (Utils::codePointCount(rest) > room) {
        const std::string head = Utils::substrCodePoints(rest, 0, room + 1);
        const std::size_t blank = head.rfind(' ');
        // The blank's byte offset in head is also valid in rest, because head is a prefix of rest.
        const std::size_t cut = blank != std::string::npos && blank > 0 ? blank
                                                                        : Utils::codePointOffset(rest, room);
        lines.push_back(Utils::trim(rest.substr(0, cut)));
        rest = Utils::trim(rest.substr(cut));
    }
    // Added even when empty, so that a blank text still yields one line and columnLines writes a
    // line for it.
    lines.push_back(rest);
    return lines;
}

// Label, FROM and TO in their columns; a text too long for its column goes
// on in the same column on the following lines, so that FROM never runs
// into TO.
std::vector<std::string> columnLines(const std::string& label, const std::string& from, const std::string& to)
{
    // The widths here must equal those of the fields below, or the wrapped lines would no longer
    // leave a blank before the next column.
    const std::vector<std::string> columns[] = {wrapToColumn(label, 35), wrapToColumn(from, 30),
                                                wrapToColumn(to, 30)};
    std::size_t count = 0;
    for (const auto& column : columns)
        count = std::max(count, column.size());
    std::vector<std::string> lines;
    for (std::size_t k = 0; k < count; ++k) {
        // A column that has run out gives an empty text, whose padding keeps the columns after it
        // in place.
        const auto part = [&](int c) { return k < columns[c].size() ? columns[c][k] : std::string(); };
        lines.push_back(fields({{part(0), 35}, {part(1), 30}, {part(2), 30}}));
    }
    return lines;
}

void writeColumns(App::ReportWriter& writer, const std::string& label, const std::string& from, const std::string& to)
{
    for (const std::string& line : columnLines(label, from, to))
        writer.writeLine(line);
}

// "code name" of each datum transformation the conversion ran, or the
// statement that there was none.
std::vector<std::string> transformationTexts(const Domain::CoordConverter& converter)
{
    std::vector<std::string> texts;
    for (const Domain::TransformationSummary& step : converter.reportTransformations())
        texts.push_back("EPSG " + std::to_string(step.operation.code) + " " + step.operation.name);
    // No step means that no datum change was run. The project's note goes on the first step only,
    // even when several were run.
    if (texts.empty())
        texts.emplace_back("none (both use the same datum)");
    else if (converter.reportProjectOperation())
        texts.front() += " (the project's transformation)";
    return texts;
}

std::string pair(const std::string& a, const std::string& b)
{
    return fields({{a, 20}, {b, 20}});
}

struct DatumTexts {
    std::string datum;
    std::string ellipsoid;
    std::string semiMajorAxis;
    std::string inverseFlattening;
};

// Fills in as much as is known: nothing without a CRS or datum, the datum's name alone without an
// ellipsoid, and both names without figures when the constants cannot be computed. The report then
// shows blanks in those places.
DatumTexts datumTexts(const CoordRefSys* crs)
{
    DatumTexts texts;
    Domain::EPSG::Datum* datum = crs != nullptr ? crs->effectiveDatum() : nullptr;
    if (datum == nullptr)
        return texts;
    texts.datum = datum->name;
    Domain::EPSG::Ellipsoid* ellipsoid = datum->ellipsoid;
    if (ellipsoid == nullptr)
        return texts;
    texts.ellipsoid = ellipsoid->name;
    // The derived constants, also for an ellipsoid no step has used yet.
    if (ellipsoid->computeConstants()) {
        texts.semiMajorAxis = Utils::formatFixed(ellipsoid->a, 6);
        texts.inverseFlattening = Utils::formatFixed(ellipsoid->invF, 9);
    }
    return texts;
}

// Label and value of the projection and of each of its parameter values
// that its method lists.
std::vector<std::pair<std::string, std::string>> projectionLines(const CoordRefSys* crs)
{
    std::vector<std::pair<std::string, std::string>> lines;
    const Domain::EPSG::CoordOp* conversion = crs->projection;
    if (conversion == nullptr)
        return lines;
    lines.emplace_back("Projection:", conversion->name);
    if (conversion->method == nullptr)
        return lines;
    // The lines follow the order of the stored values, not that of the method's list. A value
    // whose code the method does not list is left out, and the break ends the search at the first
    // match, so a value gives one line at most.
    for (const Domain::EPSG::CoordOpParmVal* value : conversion->parameterValues) {
        if (value == nullptr)
            continue;
        for (const Domain::EPSG::CoordOpParm* parm : conversion->method->parameters) {
            if (parm == nullptr || parm->code != value->parameterCode)
                continue;
            lines.emplace_back(parm->name, value->uom != nullptr ? value->uom->format(value->value, parm->angleAxis())
                                                                 : value->valueText());
            break;
        }
    }
    return lines;
}

// Metres in one unit of the CRS's first axis.
std::string metresPerUnit(const CoordRefSys* crs)
{
    const Domain::EPSG::UOM* unit = nullptr;
    if (crs->coordSys != nullptr && crs->coordSys->axis1 != nullptr)
        unit = crs->coordSys->axis1->uom;
    // The factor is B divided by C: the US survey foot with 12 and 39.37 gives about 0.304801. A
    // missing unit or a C of 0 counts as metres, factor 1, which also avoids the division by zero.
    const double factor = unit != nullptr && unit->factorC != 0.0 ? unit->factorB / unit->factorC : 1.0;
    return Utils::formatFixed(factor, 6);
}

// One line per position whose texts are all present, keyed by row.
std::vector<std::pair<std::size_t, std::string>> pointTexts(const std::vector<CoordStr>& rows, bool projected)
{
    std::vector<std::pair<std::size_t, std::string>> lines;
    // Skipped rows leave gaps in the row keys, which stay in ascending order; the pairing in
    // writeReport relies on both. A projected position needs four texts, so a missing easting or
    // northing drops the row although its latitude and longitude are there.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const CoordStr& r = rows[row];
        if (r.latitude.empty() || r.longitude.empty())
            continue;
        if (!projected) {
            lines.emplace_back(row, pair(r.latitude, r.longitude));
        } else if (!r.easting.empty() && !r.northing.empty()) {
            lines.emplace_back(row, fields({{r.latitude, 20}, {r.longitude, 20}, {r.easting, 20}, {r.northing, 20}}));
        }
    }
    return lines;
}

}  // namespace

bool writeReport(const Domain::CoordConverter& converter, App::ReportWriter& writer, const std::string& projectName)
{
    if (!converter.reportAvailable())
        return false;
    // Read only after the check above, since both CRSs are used from here on without a test for
    // null.
    const CoordRefSys* from = converter.reportSourceCRS();
    const CoordRefSys* to = converter.reportTargetCRS();
    const bool fromProjected = from->isProjected();
    const bool toProjected = to->isProjected();

    writer.addStyle("CC_Heading", "Arial", 12, false, true, 0, 0);
    writer.addStyle("DetailsHeading", "Consolas", 10, true, false, 0, 0);
    writer.useStyle("CC_Heading");
    writer.writeLine("ZELK - " + Utils::productName() + " version " + Utils::pad(Utils::versionText(), 107, false) +
                     "Coordinate Conversion");
    writer.writeLine(Utils::formatDateTime("dddd dd mmmm yyyy - hh:nnam/pm", Utils::now()));
    writer.writeBlankLine();
    writer.writeLine("Project: " + projectName);
    writer.writeLine(std::string(88, '_'));

    writer.useStyle("DetailsHeading");
    writer.writeBlankLine();
    writeColumns(writer, "", "FROM", "TO");
    writer.writeBlankLine();
    writer.useStyle("NormalFixed");

    writeColumns(writer, "Coordinate reference system:", from->nameWithCode(" "), to->nameWithCode(" "));
    const DatumTexts fromDatum = datumTexts(from);
    const DatumTexts toDatum = datumTexts(to);
    writeColumns(writer, "Datum:", fromDatum.datum, toDatum.datum);
    writeColumns(writer, "Ellipsoid:", fromDatum.ellipsoid, toDatum.ellipsoid);
    writeColumns(writer, "Semi-major axis:", fromDatum.semiMajorAxis, toDatum.semiMajorAxis);
    writeColumns(writer, "Inv. flattening:", fromDatum.inverseFlattening, toDatum.inverseFlattening);

    // The datum transformations, in the order the conversion ran them.
    writer.writeBlankLine();
    const std::vector<std::string> transformations = transformationTexts(converter);
    // The label stands on the first line alone. Width 0 adds no padding, and the text may run on
    // to any length because nothing follows it.
    for (std::size_t k = 0; k < transformations.size(); ++k)
        writer.writeLine(fields({{k == 0 ? "Transformation:" : "", 35}, {transformations[k], 0}}));

    // A projected side's lines carry their values in its own column.
    const auto projectionBlock = [&](const CoordRefSys* crs, bool fromSide) {
        writer.writeBlankLine();
        const auto line = [&](const std::string& label, const std::string& value) {
            if (fromSide)
                writeColumns(writer, label, value, "");
            else
                writeColumns(writer, label, "", value);
        };
        for (const auto& [label, value] : projectionLines(crs))
            line(label, value);
        if (converter.metric)
            line("Conversion to metres:", metresPerUnit(crs));
    };
    if (fromProjected)
        projectionBlock(from, true);
    if (toProjected)
        projectionBlock(to, false);
    writer.writeBlankLine();

    // FROM gets 80 characters when it is projected, else TO does when it is.
    const int fromWidth = fromProjected ? 80 : 40;
    const int toWidth = !fromProjected && toProjected ? 80 : 40;
    const auto pointLine = [&](const std::string& number, const std::string& a, const std::string& b) {
        return fields({{number, 4}, {a, fromWidth}, {b, toWidth}});
    };
    const std::string geographicHead = pair("Latitude", "Longitude");
    const std::string gridHead = converter.metric ? pair("Easting (m)", "Northing (m)") : pair("Easting", "Northing");
    writer.writeLine(pointLine("", "FROM", "TO"));
    writer.writeLine(pointLine("", fromWidth == 80 ? geographicHead + gridHead : geographicHead,
                               toWidth == 80 ? geographicHead + gridHead : geographicHead));

    const bool forward = converter.lastForward();
    std::vector<CoordStr> fromRows;
    std::vector<CoordStr> toRows;
    // After a backward conversion the FROM points are those of targetCoords, so the two lists
    // change places. The CRSs from and to are not swapped here; each must go with the list of its
    // own side.
    converter.formatCoordinates(forward ? converter.sourceCoords() : converter.targetCoords(), from, fromRows);
    converter.formatCoordinates(forward ? converter.targetCoords() : converter.sourceCoords(), to, toRows);
    const auto fromLines = pointTexts(fromRows, fromProjected);
    const auto toLines = pointTexts(toRows, toProjected);
    // Rows with a line on both sides, numbered as written.
    int number = 0;
    std::size_t j = 0;
    // Both lists ascend by row, so one pass with j pairs them. With FROM rows 0, 1, 3 and TO rows
    // 0, 3, row 0 is written as number 1, row 1 is skipped as j already stands at row 3, and row 3
    // becomes number 2. The numbers therefore count written lines and need not match the grid's
    // rows.
    for (const auto& [row, fromText] : fromLines) {
        while (j < toLines.size() && toLines[j].first < row)
            ++j;
        if (j == toLines.size())
            break;
        if (toLines[j].first != row)
            continue;
        char head[16];
        // Three digits and a blank fill the field of 4 exactly. From 1000 on the text is longer
        // and, as fields does not cut, moves that line to the right.
        std::snprintf(head, sizeof head, "%3d ", ++number);
        writer.writeLine(pointLine(head, fromText, toLines[j].second));
    }
    writer.endDocument();
    return true;
}

}  // namespace Gui
