/*
 * Writes the header records of a UKOOA P6/98 bin grid file: survey names, geodetic definition, bin
 * grid and EPSG identification. The block overrides pass an id, a label and a value text to
 * writeHeaderRecord, and writeGeodeticBlock goes on to the bin grid records when an operation for
 * them is set. The value texts are built to fixed widths, because P698Records cuts them by column
 * when the file is read back. The overrides for point, data and receiver-group records yield
 * nothing.
 */
#include "ukooa/P698FileBuilder.h"

#include "epsg/model/CoordOp.h"
#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/CoordRefSys.h"
#include "epsg/model/EPSGCodes.h"
#include "epsg/model/ParameterCodes.h"
#include "foundation/AngleUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"

namespace Domain {

P698FileBuilder::P698FileBuilder(App::StreamWriter& output, UkooaFileBuilderParms parms)
    : UkooaFileBuilderBase(UkooaP698, output, std::move(parms))
{
}

// P698Reader keeps what follows this id on a line as free text, one entry of textLines for each
// line.
std::string P698FileBuilder::recordPrefix() const
{
    return "H2100";
}

UkooaFileBuilderBase::HeaderColumns P698FileBuilder::headerColumns() const
{
    return {6, 26};
}

void P698FileBuilder::formatHeaderRecord(const std::string& id, const std::string& label, const std::string& value)
{
    writeHeaderLine(id, label, headerRecordText(id, label, value));
}

void P698FileBuilder::writeGeneralBlock(const UkooaHeader& h)
{
    writeHeaderRecord("H0100", "3D Survey Name", h.surveyName);
    writeHeaderRecord("H0200", "Bin Grid Descriptor", h.binGridDescriptor);
}

// An empty text leaves its optional record out, so a projection without standard parallels,
// central meridian, scale factor or initial line has no such ids. H0500 must stay ahead of H0510
// and H0540, because the parser treats both by the projection kind that H0500 sets.
void P698FileBuilder::writeGeodeticBlock(const UkooaGeodeticsEPSG& g, const UkooaGeodeticsStrings& t)
{
    writeHeaderRecord("H0300", "Geodetic Datum Name", t.surveyDatumName);
    writeHeaderRecord("H0400", "Ellipsoid-Axis-Inv Flat", t.surveyEllipsoidLine);
    writeHeaderRecord("H0500", "Projection Method", t.projectionTypeLine);
    writeHeaderRecord("H0510", "Projection Zone Name", t.projectionZone);
    if (!t.standardParallels.empty()) {
        // The layout read back has a blank between the two parallels.
        std::string value = t.standardParallel1;
        if (!t.standardParallel2.empty())
            value += " " + t.standardParallel2;
        writeHeaderRecord("H0520", "Lat of Std Par (dms)", value);
    }
    if (!t.centralMeridian.empty())
        writeHeaderRecord("H0530", "Lon of CM (dms E/W)", t.centralMeridian);
    writeHeaderRecord("H0540", "Map Grid Origin (dms N/E)", t.gridOriginLatLonSpaced);
    writeHeaderRecord("H0550", "Map Grid Origin (E,N)", t.gridOriginENSpaced);
    // The scale factor and the position it holds at go out together; H0570 repeats the origin text
    // of H0540.
    if (!t.scaleFactor.empty()) {
        writeHeaderRecord("H0560", "Map Grid Scale Factor", t.scaleFactor);
        writeHeaderRecord("H0570", "Lat/Lon of Sc Fact (dms)", t.gridOriginLatLonSpaced);
    }
    if (!t.initialLineBearing.empty()) {
        writeHeaderRecord("H0582", "Bearing of Ini Line(dms)", t.initialLineBearing);
        writeHeaderRecord("H0590", "Skew to Rectified (dms)", t.skewAngle);
    }
    // Code, blank and name are padded to 26 columns (1 + 1 + 24), so that the factor starts at
    // column 59, where readH0600 looks for it.
    writeHeaderRecord("H0600", "Descr of Linear Units",
                      Utils::pad(Utils::integerText(t.gridUnitCode, 1) + " " + t.gridUnitName, 26, false) + t.gridUnitFactorLong);
    // readH0700 takes a 1 in the first column as degrees.
    writeHeaderRecord("H0700", "Descr of Angular Units", "1  Degrees");
    if (g.binGridOperation)
        writeBinGridRecords(g);
}

// Needs a non-null binGridOperation, which writeGeodeticBlock checks before the call. The values
// are gathered by parameter code first, so their order in parameterValues does not matter; of two
// with the same code the later one counts.
void P698FileBuilder::writeBinGridRecords(const UkooaGeodeticsEPSG& g)
{
    namespace P = EPSG::ParameterCode;
    // The bin grid parameters are numbered in one run, origin I to node
    // increment on J; a parameter the operation lacks writes 0.
    constexpr int first = P::BIN_GRID_ORIGIN_I;
    constexpr int last = P::BIN_NODE_INCREMENT_ON_J_AXIS;
    double values[last - first + 1] = {};
    for (const EPSG::CoordOpParmVal* value : g.binGridOperation->parameterValues)
        if (value && value->parameterCode >= first && value->parameterCode <= last)
            values[value->parameterCode - first] = value->value;
    const auto v = [&values](int code) { return values[code - first]; };
    // The bearing's seconds are rounded to 4 decimals and printed with 3.
    const Utils::AngleParts bearing = Utils::roundAngle(v(P::MAP_GRID_BEARING_OF_BIN_GRID_J_AXIS), Utils::AngleAxis::None,
                                                        Utils::AngleComponent::Seconds, 4, Utils::HEADER_STEPS);
    writeHeaderRecord("H0800", "Bin Grid Origin (Io,Jo)",
                      Utils::formatFixedFitted(v(P::BIN_GRID_ORIGIN_I), 11, 4) + " " +
                          Utils::formatFixedFitted(v(P::BIN_GRID_ORIGIN_J), 11, 4));
    // The letters are fixed and the sign stays with the number: -250.5 goes out as -250.50E, and
    // readH0900 changes a sign only for W or S.
    writeHeaderRecord("H0900", "Bin Grid Origin (E,N)",
                      Utils::formatFixedFitted(v(P::BIN_GRID_ORIGIN_EASTING), 12, 2) + "E " +
                          Utils::formatFixedFitted(v(P::BIN_GRID_ORIGIN_NORTHING), 12, 2) + "N");
    writeHeaderRecord("H1000", "Scale Factor at (I,J)",
                      Utils::formatFixedFitted(v(P::SCALE_FACTOR_OF_BIN_GRID), 12, 10) + " " +
                          Utils::formatFixedFitted(g.scaleFactorI, 11, 4) + " " +
                          Utils::formatFixedFitted(g.scaleFactorJ, 11, 4));
    writeHeaderRecord("H1100", "Nom Bin Width on I axis", Utils::formatFixedFitted(v(P::BIN_WIDTH_ON_I_AXIS), 8, 4));
    writeHeaderRecord("H1150", "Nom Bin Width on J axis", Utils::formatFixedFitted(v(P::BIN_WIDTH_ON_J_AXIS), 8, 4));
    // The leading blank fills the column that readH1200 skips before the three columns of degrees.
    writeHeaderRecord("H1200", "Grid Bear J axis (dms)",
                      " " + Utils::angleText(bearing, {Utils::AngleComponent::Seconds, 3, 3, Utils::PACKED_MARKS,
                                                            Utils::AngleIndicator::None, Utils::AngleFill::Blanks}));
    writeHeaderRecord("H1300", "Bin Node Increment I axis",
                      Utils::formatFixedFitted(v(P::BIN_NODE_INCREMENT_ON_I_AXIS), 9, 3));
    writeHeaderRecord("H1350", "Bin Node Increment J axis",
                      Utils::formatFixedFitted(v(P::BIN_NODE_INCREMENT_ON_J_AXIS), 9, 3));
}

void P698FileBuilder::writeEPSGBlock(const UkooaGeodeticsEPSG& g)
{
    const EPSG::CoordRefSys* crs = g.projectedCRS;
    // The three records identify the CRS by its EPSG code, so none is written without a projected
    // CRS or for a code that isEPSGCode rejects.
    if (!crs || !EPSG::isEPSGCode(crs->getCode()))
        return;
    writeHeaderRecord("H8002", "EPSG Projected CS Name", crs->getName());
    writeHeaderRecord("H8003", "EPSG Projected CS Code", crs->codeText());
    writeHeaderRecord("H8006", "EPSG Database Version", crs->metaData.sourceText());
}

std::string P698FileBuilder::formatPointRecord(const UkooaPointRecord&)
{
    return {};
}

void P698FileBuilder::appendDataRecord(std::string&, const UkooaDataRecord&)
{
}

void P698FileBuilder::writeReceiverGroupBlock(const UkooaReceiverGroups&)
{
}

}  // namespace Domain
