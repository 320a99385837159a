/*
 * Records what was picked on the plot and words it for display or for CSV. A setter stamps
 * validity, kind and position through one shared helper, then fills the fields that belong to its
 * kind. The two text functions switch on that kind and read the same fields back, taking number
 * formats and codes from the shot point parameters. Fields of other kinds keep whatever an earlier
 * setter left in them, so they mean something only together with the kind.
 */
#include "plotedit/PlotObjectSummary.h"

#include "foundation/NumberFormat.h"
#include "project/ProjectParms.h"
#include "projectdb/PreplotPolygon.h"

namespace Domain {

namespace {

// Resets nothing beyond these three members; clear() is the way to drop details of an earlier
// object. Easting goes to position.x and northing to position.y, the order in which eastNorth
// reads them.
void setBase(PlotObjectSummary& s, int kind, double E, double N)
{
    s.valid = true;
    s.kind = kind;
    s.position = coord_struct(E, N);
}

std::string fixed(double x, int decimals) { return Utils::formatFixed(x, decimals); }

std::string eastNorth(const PlotObjectSummary& s, const char* separator)
{
    return fixed(s.position.x, POSITION_DECIMALS) + separator + fixed(s.position.y, POSITION_DECIMALS);
}

}  // namespace

// Leaves target as it was. That does no harm to the name, because polygonDisplayName reads target
// only for the manual exclusion and exclusion set types.
void PlotObjectSummary::setPolygonVertex(int type, double E, double N, int vertexIndex, int index)
{
    setBase(*this, SUMMARY_POLYGON_VERTEX, E, N);
    polygonType = type;
    vertex = vertexIndex;
    polygonIndex = index;
}

void PlotObjectSummary::setPolygonVertexWithTarget(int type, int polygonTarget, double E, double N,
                                                   int vertexIndex, int index)
{
    // The target is stored on top of the plain vertex record, so both forms share the same fields.
    setPolygonVertex(type, E, N, vertexIndex, index);
    target = polygonTarget;
}

void PlotObjectSummary::setLinePoint(double E, double N, double line, double point)
{
    setBase(*this, SUMMARY_LINE_POINT, E, N);
    lineNum = line;
    pointNum = point;
}

void PlotObjectSummary::setShotPoint(double E, double N, double line, double point, int source)
{
    setBase(*this, SUMMARY_SHOT_POINT, E, N);
    lineNum = line;
    pointNum = point;
    sourceNum = source;
}

void PlotObjectSummary::setNode(double E, double N, double line, double node, bool cableEnd)
{
    setBase(*this, SUMMARY_OBN_NODE, E, N);
    nodeLine = line;
    nodeNum = node;
    endOfCable = cableEnd;
}

void PlotObjectSummary::setGraphics(double E, double N, const std::string& text)
{
    setBase(*this, SUMMARY_GRAPHICS, E, N);
    graphicsText = text;
}

// Stored indices count from 0 and shown ones from 1. An exclusion polygon with polygonIndex 1 and
// vertex 4 gives "Exclusion Perimeter 2, vertex 5" with the separator ", vertex ", and "Exclusion
// Perimeter 2,5" with ",", which fills the two CSV columns of csvText.
std::string polygonDisplayName(const PlotObjectSummary& s, const std::string& separator)
{
    const std::string v = separator + std::to_string(s.vertex + 1);
    const std::string n = std::to_string(s.polygonIndex + 1);
    // Types that exist once in the model leave out the polygon number; those kept in lists include
    // it.
    switch (s.polygonType) {
    case POLYGON_TYPE_FULL_FOLD:
        return "FF Perimeter" + v;
    case POLYGON_TYPE_FULL_FOLD_EXCLUSION:
        return "FF Exclusion Perimeter " + n + v;
    case POLYGON_TYPE_SURVEY:
        return "Survey Perimeter" + v;
    case POLYGON_TYPE_EXCLUSION:
        return "Exclusion Perimeter " + n + v;
    case POLYGON_TYPE_SOURCE:
        return "Source Perimeter" + v;
    case POLYGON_TYPE_RECEIVER:
        return "Receiver Perimeter " + n + v;
    case POLYGON_TYPE_MANUAL_EXCLUSION:
        // Anything but the source target reads as receiver, including the initial -1, so the
        // target has to be set for these types.
        return (s.target == POLYGON_TARGET_SOURCE ? "Source Exclusion Perimeter (manual) "
                                                  : "Receiver Exclusion Perimeter (manual) ") +
               n + v;
    case POLYGON_TYPE_EXCLUSION_SET:
        return (s.target == POLYGON_TARGET_SOURCE ? "Source Exclusion Perimeter " : "Receiver Exclusion Perimeter ") +
               n + v;
    case POLYGON_TYPE_HIRES_SOURCE:
        return "Source Perimeter (hires)" + v;
    default:
        return {};
    }
}

// A kind without a case leaves the first line empty, while the second is still written from the
// position.
std::pair<std::string, std::string> PlotObjectSummary::text(const PlotObjectSummary& s, int numSources,
                                                            const ShotPointParms& sp)
{
    std::string line1;
    switch (s.kind) {
    case SUMMARY_POLYGON_VERTEX:
        line1 = polygonDisplayName(s, ", vertex ");
        break;
    case SUMMARY_LINE_POINT:
        line1 = "Line " + fixed(s.lineNum, sp.ndp) + ", SP " + fixed(s.pointNum, sp.ndp);
        break;
    case SUMMARY_SHOT_POINT:
        line1 = "Line " + fixed(s.lineNum, sp.ndp) + ", SP " + fixed(s.pointNum, sp.ndp);
        // The source is spelled out only when there are several to tell apart, but the code below
        // carries its number in either case. Source 2 of 2 with the code character S gives ", Src
        // 2, Code S2"; with a single source the "Src" part is missing.
        if (numSources > 1)
            line1 += ", Src " + std::to_string(s.sourceNum);
        // The code character is made a string first, since adding a char to a literal would move
        // the pointer instead of joining text.
        line1 += ", Code " + std::string(1, sp.instrument_code_src) + std::to_string(s.sourceNum);
        if (sp.apply_seismic_datum_code)
            line1 += ", Seismic Datum " + std::to_string(sp.seismic_datum_code);
        break;
    case SUMMARY_OBN_NODE:
        line1 = "Line " + fixed(s.nodeLine, sp.ndp) + ", Node " + fixed(s.nodeNum, sp.ndp);
        if (s.endOfCable)
            line1 += " (EOC)";
        line1 += ", Code " + std::string(1, sp.instrument_code_rcvr);
        break;
    case SUMMARY_GRAPHICS:
        line1 = "Graphics: " + s.graphicsText;
        break;
    default:
        break;
    }
    return {line1, "E: " + eastNorth(s, ", N: ")};
}

// Header and values are built separately, so each optional column needs the same condition on both
// sides, in the same order. A column added to one alone would shift the ones after it.
std::pair<std::string, std::string> PlotObjectSummary::csvText(const PlotObjectSummary& s, int numSources,
                                                               const ShotPointParms& sp)
{
    std::string header;
    std::string values;
    switch (s.kind) {
    case SUMMARY_POLYGON_VERTEX:
        header = "Perimeter,vertex";
        values = polygonDisplayName(s, ",");
        break;
    case SUMMARY_LINE_POINT:
        header = "Line Number,SP";
        values = fixed(s.lineNum, sp.ndp) + "," + fixed(s.pointNum, sp.ndp);
        break;
    case SUMMARY_SHOT_POINT:
        // Has to stay the exact opposite of the numSources >= 2 test below, which adds the
        // matching Src value.
        header = numSources < 2 ? "Line Number,SP,Code" : "Line Number,SP,Src,Code";
        if (sp.apply_seismic_datum_code)
            header += ",Seismic Datum";
        values = fixed(s.lineNum, sp.ndp) + "," + fixed(s.pointNum, sp.ndp);
        if (numSources >= 2)
            values += "," + std::to_string(s.sourceNum);
        values += "," + std::string(1, sp.instrument_code_src) + std::to_string(s.sourceNum);
        if (sp.apply_seismic_datum_code)
            values += "," + std::to_string(sp.seismic_datum_code);
        break;
    case SUMMARY_OBN_NODE:
        header = "Line Number,Node Number,Code";
        values = fixed(s.nodeLine, sp.ndp) + "," + fixed(s.nodeNum, sp.ndp);
        // The end-of-cable mark joins the node number within its column, so the header needs no
        // column for it.
        if (s.endOfCable)
            values += " (EOC)";
        values += "," + std::string(1, sp.instrument_code_rcvr);
        break;
    case SUMMARY_GRAPHICS:
        header = "Graphics";
        values = s.graphicsText;
        break;
    default:
        break;
    }
    return {header + ",E,N", values + "," + eastNorth(s, ",")};
}

}  // namespace Domain
