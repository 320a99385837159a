#pragma once

// Takes over from a UKOOA P6/98 or IOGP P6/11 file what a project can use:
// the bin-grid definition (the ten parameters of the EPSG seismic bin grid
// operation and its method, 9666 or 1049), the node extent of the grid in
// bin coordinates (smallest and largest I, then J) and the survey
// perimeters in map-grid coordinates. Nothing is written; the file is read
// once by importFile.
//
// Values are taken as the file gives them; gridFrame tells the CRS and the
// unit they are in, for the caller to convert them or refuse them. P6/11
// perimeter coordinates are rounded to 2 decimals and the node extent to 3
// (half up); P6/98 perimeter coordinates are kept unrounded. Positions
// without map coordinates are skipped in both formats.
//
// A file is refused, with errorText naming it, the line and the value, when
// its first record is not that of a P6/98 or P6/11 file (another text, a
// P1/90 header, a P1/11 or P2/11 format code), when a value of the bin grid
// or extent it gives is blank or does not read (a value the file leaves out
// is never offered as 0), when a scale factor, bin width or node increment
// is not above 0, when a P6/98 perimeter position gives half a pair of
// coordinates or one that does not read, or when a P6/11 bin-grid
// transformation lacks some of its ten parameters (their values and the
// method stay readable, hasBinGrid false).
//
// The P6/11 header comes from the Px11 reader, run on the caller's thread;
// setPx11HeaderReader puts another in its place (empty: none, and a P6/11
// file is then refused with errorText saying so). Made for one import on the
// caller's thread.

#include "epsg/model/MethodCodes.h"
#include "project/DomainValueTypes.h"
#include "ukooa/P6ImporterInterface.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Domain {

class Px11Header;
class P698Reader;
struct BinCoord;

class P6Importer : public P6ImporterInterface {
public:
    // Fills header from the P1/11-family file at path; false with the
    // reason in error when the file cannot be read.
    using Px11HeaderReader = std::function<bool(const std::string& path, Px11Header& header, std::string& error)>;
    // Installs the P6/11 reader (empty: none) and returns the one before.
    static Px11HeaderReader setPx11HeaderReader(Px11HeaderReader reader);

    explicit P6Importer(std::string path);

    // Detects the format from the first line ("H0100": P6/98; "OGP" or
    // "IOGP" with format code 6, any case, after a byte-order mark: P6/11)
    // and imports. False when the file cannot be read or is neither format.
    bool importFile() override;
    bool hasBinGrid() const override { return binGridFound_; }
    bool hasNodeExtent() const override { return nodeExtentFound_; }
    int binGridMethodCode() const override { return binGridMethod_; }
    BinGridDefinition getBinGridDefinition() const override { return binGridDefinition_; }
    std::array<double, 4> getNodeExtent() const override { return nodeExtent_; }
    std::vector<SurveyPerimeter> getPerimeters() const override { return perimeters_; }
    // Why the last importFile failed, when it can say ("" otherwise).
    std::string errorText() const override { return errorText_; }
    P6GridFrame gridFrame() const override { return gridFrame_; }

    bool importP698();
    bool importP611();
    // The P6/11 steps on a header read: transformation, parameters, node
    // extent, perimeters; false, with errorText, for a bin grid that does
    // not read.
    bool importPx11Header(const Px11Header& header);
    void findBinGridTransformation(const Px11Header& header);
    void readBinGridParameters(const Px11Header& header);
    void readNodeExtent(const Px11Header& header);
    void readPerimeters(const Px11Header& header);

private:
    bool checkP698(const P698Reader& reader);
    bool checkP611BinGrid(const Px11Header& header);
    void readP611Frame(const Px11Header& header);
    // Sets errorText to the refusal of a value at a line of the file.
    bool refuse(const char* format, int line, const std::string& what);
    void addP698PerimeterGroup(int type, const std::map<int, std::vector<BinCoord>>& group);
    void addP698Perimeter(int number, int type, const std::vector<BinCoord>& positions);
    // Drops outlines of 2 nodes or fewer and stores a closed ring open.
    void addPerimeter(SurveyPerimeter perimeter);

    std::string filePath_;
    bool binGridFound_ = false;
    bool nodeExtentFound_ = false;
    std::int32_t binGridTransformationNumber_ = 0;
    std::int32_t binGridMethodLine_ = -1;  // of its HC,1,8,2 record; -1: none found
    unsigned binGridParametersFound_ = 0;  // bit k: code 8733 + k
    std::int32_t binGridMethod_ = EPSG::MethodCode::P6_I_EQUALS_J_PLUS_90;
    BinGridDefinition binGridDefinition_;
    std::array<double, 4> nodeExtent_{};
    std::vector<SurveyPerimeter> perimeters_;
    std::string errorText_;
    P6GridFrame gridFrame_;
};

// Installs the factory through which the P6 import dialog makes its
// importer.
void installP6Importer();

}  // namespace Domain
