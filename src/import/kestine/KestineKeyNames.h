/*
 * Collects the fixed texts of the foreign project format in one constant object, so that code
 * refers to a member and a mistyped name fails to compile instead of silently missing a key. The
 * members are views of string literals, grouped into section names, keys, value words and texts
 * that are not read. Other code reaches them through kestineKeyNames, the key map in its
 * compile-time table, and kestineText turns one into an owned string where that is needed. Nothing
 * here is changed at run time.
 */
#pragma once

// Every key name, section name and value word of a Kestine preplot project
// file (".ppf"), as named text constants: one home for each text, which the
// key map, the readers and the vocabularies refer to. A list key is kept by
// its base name; the reader appends "_" and the index.

#include <string>
#include <string_view>

namespace App {

// The texts are part of a foreign file format, so their spelling and capitals have to stay as that
// format writes them; the member names are free to change. The members are ordinary ones with
// initialisers and are used by name, so their order carries no meaning. A name listed here is not
// read for that reason alone: a plain key also needs a row in the key map.
struct KestineKeyNames {
    // Sections; the per-version ones get "n_" in front from version 2 on.
    std::string_view sectionVersion = "VERSION";
    std::string_view sectionGeneral = "General";
    std::string_view sectionBase4D = "Base4D";
    std::string_view sectionHeader = "Header";
    std::string_view sectionSourceInfo = "SourceInfo";
    std::string_view sectionThreeDSegmented = "ThreeDSegmented";
    std::string_view sectionShapeFile = "ShapeFile";
    std::string_view sectionCoastline = "Coastline";
    // This section and those after it have no enumerator in KestineSection, so kestineSectionName
    // cannot give their names.
    std::string_view sectionPolyFileParms = "PolyFileParms";
    std::string_view sectionLineFileParms = "LineFileParms";
    std::string_view sectionOBNNodeFileParms = "OBNNodeFileParms";
    std::string_view sectionExclusionPolyFiles = "ExclusionPolyFiles";
    std::string_view sectionGraphics = "Graphics";
    std::string_view sectionGeometry = "Geometry";
    std::string_view sectionMapInfo = "MapInfo";
    std::string_view sectionRevisions = "Revisions";

    // Keys.
    std::string_view Version = "Version";
    // Like Version, this key has no row in the key map, so walking the rows does not read it.
    std::string_view MaxVersion = "MaxVersion";
    std::string_view SurveyType = "SurveyType";
    std::string_view SelectedCRSCode = "SelectedCRSCode";
    std::string_view SelectedCRSCode2 = "SelectedCRSCode2";
    std::string_view SelectedOpCode = "SelectedOpCode";
    std::string_view ApplyWGS84Trans = "ApplyWGS84Trans";
    std::string_view SelectedOpWGS84InputCode = "SelectedOpWGS84InputCode";
    std::string_view SelectedOpWGS84OutputCode = "SelectedOpWGS84OutputCode";
    std::string_view SecondCRSActive = "SecondCRSActive";
    std::string_view CRSId1 = "CRSId1";
    std::string_view CRSId2 = "CRSId2";
    std::string_view BinGridMethod = "BinGridMethod";
    std::string_view I0 = "I0";
    std::string_view J0 = "J0";
    std::string_view IInc = "IInc";
    std::string_view JInc = "JInc";
    std::string_view BinningGridEasting = "BinningGridEasting";
    std::string_view BinningGridNorthing = "BinningGridNorthing";
    std::string_view BinningGridOriginLatitude = "BinningGridOriginLatitude";
    std::string_view BinningGridOriginLongitude = "BinningGridOriginLongitude";
    std::string_view BinWid = "BinWid";
    std::string_view BinLen = "BinLen";
    std::string_view BinningGridOrientation = "BinningGridOrientation";
    std::string_view BinGridDefinitionSource = "BinGridDefinitionSource";
    std::string_view BinWidCalcMode = "BinWidCalcMode";
    std::string_view TargetAlignment = "TargetAlignment";
    std::string_view BinningGridOriginSourceType = "BinningGridOriginSourceType";
    std::string_view BinGridOriginLocation = "BinGridOriginLocation";
    std::string_view BinningGridExtentMode = "BinningGridExtentMode";
    std::string_view IOrig = "IOrig";
    std::string_view JOrig = "JOrig";
    std::string_view IMax = "IMax";
    std::string_view JMax = "JMax";
    std::string_view IAxisInline = "IAxisInline";
    std::string_view AutoGridOrientation = "AutoGridOrientation";
    std::string_view PolygonAlignment = "PolygonAlignment";
    // This key and StreamerSep have no row in the key map, because the vessel's streamers have a
    // reader of their own.
    std::string_view NumStreamers = "NumStreamers";
    std::string_view StreamerSep = "StreamerSep";
    std::string_view LineDirection = "LineDirection";
    std::string_view SailLineSeparationMode = "SailLineSeparationMode";
    std::string_view SailLineSeparation = "SailLineSeparation";
    std::string_view SpiralE0 = "SpiralE0";
    std::string_view SpiralN0 = "SpiralN0";
    std::string_view SpiralMaxRadius = "SpiralMaxRadius";
    std::string_view SpiralMinRadius = "SpiralMinRadius";
    std::string_view SpiralAzimuth = "SpiralAzimuth";
    std::string_view SpiralDir = "SpiralDir";
    std::string_view SpiralSpacing = "SpiralSpacing";
    std::string_view SpiralE1 = "SpiralE1";
    std::string_view SpiralN1 = "SpiralN1";
    std::string_view SpiralCoilSpacing = "SpiralCoilSpacing";
    std::string_view LineDirectionNode = "LineDirectionNode";
    std::string_view OBNOffsetRadius = "OBNOffsetRadius";
    std::string_view OBNMaxRcvr = "OBNMaxRcvr";
    std::string_view OBNSourcePolygon = "OBNSourcePolygon";
    std::string_view OBNPolyFile = "OBNPolyFile";
    std::string_view OBNAngularInterpolation = "OBNAngularInterpolation";
    std::string_view DistMode = "DistMode";
    std::string_view SPNumSource = "SPNumSource";
    std::string_view FirstSPNum = "FirstSPNum";
    std::string_view SPNumInc = "SPNumInc";
    std::string_view SPNdp = "SPNdp";
    std::string_view SPInterval = "SPInterval";
    std::string_view OutputSPInterval = "OutputSPInterval";
    std::string_view InstrumentCodeSource = "InstrumentCodeSource";
    std::string_view InstrumentCodeRcvr = "InstrumentCodeRcvr";
    std::string_view AlignSPs = "AlignSPs";
    std::string_view RunIn = "RunIn";
    std::string_view RunOut = "RunOut";
    std::string_view Dithering = "Dithering";
    std::string_view DitherRange = "DitherRange";
    std::string_view MaxSPsPerLine = "MaxSPsPerLine";
    std::string_view Record = "Record";
    std::string_view OffsetSurveyPoly = "OffsetSurveyPoly";
    std::string_view OffsetExclusionPoly = "OffsetExclusionPoly";
    std::string_view OffsetR = "OffsetR";
    std::string_view OffsetB = "OffsetB";
    std::string_view LineName = "LineName";
    std::string_view LineNamePos = "LineNamePos";
    std::string_view LineNumbering = "LineNumbering";
    std::string_view FirstSailLineNumber = "FirstSailLineNumber";
    std::string_view SailLineNumberIncrement = "SailLineNumberIncrement";
    std::string_view CMPForLineNumbering = "CMPForLineNumbering";
    std::string_view P1Header = "P1Header";
    std::string_view RootFileName = "RootFileName";
    std::string_view SPSFormatRevision = "SPSFormatRevision";
    std::string_view OutputCMP = "OutputCMP";
    std::string_view DMM = "DMM";
    std::string_view OutputReportPdf = "OutputReportPdf";
    std::string_view OutputReportTxt = "OutputReportTxt";
    std::string_view PaperSize = "PaperSize";
    std::string_view GridSpacing = "GridSpacing";
    std::string_view InfoPos = "InfoPos";
    std::string_view LMargin = "LMargin";
    std::string_view RMargin = "RMargin";
    std::string_view TMargin = "TMargin";
    std::string_view BMargin = "BMargin";
    std::string_view ASP = "ASP";
    std::string_view ASPInterval = "ASPInterval";
    std::string_view ATick = "ATick";
    std::string_view ATickInterval = "ATickInterval";
    std::string_view ASize = "ASize";
    std::string_view Is4DBase = "Is4DBase";
    std::string_view IncludeDirInLineName = "IncludeDirInLineName";
    std::string_view ProjectIdentifier = "ProjectIdentifier";
    std::string_view SurveyLayoutDescription = "SurveyLayoutDescription";
    std::string_view CountryCodeNumeric = "CountryCodeNumeric";
    std::string_view CountryCodeText = "CountryCodeText";
    // The three SourceInfo keys are not rows of the key map, which holds plain keys only. For a
    // list key the index follows the base name: SourceInfoID with index 3 becomes SourceInfoID_3.
    std::string_view SourceInfoCount = "SourceInfoCount";
    std::string_view SourceInfoID = "SourceInfoID";
    std::string_view SourceInfoOffset = "SourceInfoOffset";
    std::string_view SegmentBorderCalculationType = "SegmentBorderCalculationType";
    std::string_view MinSegmentGap = "MinSegmentGap";
    std::string_view OutputPolylineMFile = "OutputPolylineMFile";
    std::string_view LegsAsSeparateLinesInPolylineMFile = "LegsAsSeparateLinesInPolylineMFile";
    std::string_view OutputPointMFile = "OutputPointMFile";
    std::string_view OutputPolygon = "OutputPolygon";
    // Not to be confused with OutputSPInterval: this one lies in the ShapeFile section and is 1
    // when absent, the other lies in General and is 0 when absent.
    std::string_view ShapeFileOutputSPInterval = "ShapeFileOutputSPInterval";
    std::string_view ShapeFileOutputLabelInterval = "ShapeFileOutputLabelInterval";
    std::string_view CoastlineResolution = "CoastlineResolution";
    std::string_view CoastlineLimits = "CoastlineLimits";
    std::string_view MaxLat = "MaxLat";
    std::string_view MinLat = "MinLat";
    std::string_view MaxLon = "MaxLon";
    std::string_view MinLon = "MinLon";
    // The keys from here to the last graphics key describe data files and lists, and none of them
    // is a row of the key map.
    std::string_view Format = "Format";
    std::string_view Datafile = "Datafile";
    std::string_view Delimited = "Delimited";
    std::string_view Delimiter = "Delimiter";
    std::string_view StartRecord = "StartRecord";
    std::string_view PolylineEndpointsOnly = "PolylineEndpointsOnly";
    std::string_view SHPDBLineNameField = "SHPDBLineNameField";
    std::string_view SHPDBFSPField = "SHPDBFSPField";
    std::string_view SHPDBLSPField = "SHPDBLSPField";
    std::string_view ExclusionPolyFileCount = "ExclusionPolyFileCount";
    std::string_view GraphicsFilesCount = "GraphicsFilesCount";
    std::string_view GraphicsFileName = "GraphicsFileName";
    std::string_view GraphicsFileColour = "GraphicsFileColour";
    std::string_view GraphicsFilePlot = "GraphicsFilePlot";

    // Words of the value vocabularies.
    std::string_view wordUndefined = "Undefined";
    std::string_view wordGeographicCoordinates = "Geographic Coordinates";
    std::string_view wordGridCoordinates = "Grid Coordinates";
    // Shared by several settings: five rows of the key map have this word as their default. They
    // repeat it as a literal, so a change of spelling here has to be made in those rows too.
    std::string_view wordAutomatic = "Automatic";
    std::string_view wordManual = "Manual";
    std::string_view wordNearestBin = "Nearest Bin";
    std::string_view wordBinEdge = "BinEdge";
    std::string_view wordBinCentre = "BinCentre";
    // Holds a blank, unlike BinEdge and BinCentre. EnumStringCast compares words exactly, so
    // BinCorner without the blank would not match.
    std::string_view wordBinCorner = "Bin Corner";
    std::string_view wordNodeAngleBisection = "NodeAngleBisection";
    std::string_view wordNearestOppositeNode = "NearestOppositeNode";
    std::string_view wordHigh = "High";
    std::string_view wordLow = "Low";
    std::string_view wordAutoFromCMP = "AutoFromCMP";
    std::string_view wordCmpLineLowHigh = "CmpLineLowHigh";
    std::string_view wordLowRes = "LowRes";
    std::string_view wordMediumRes = "MediumRes";
    std::string_view wordHighRes = "HighRes";

    // Default text of a key read as text.
    std::string_view empty = "";

    // Texts of the format that the import does not read.
    std::string_view CMPSep = "CMPSep";
    std::string_view Layback = "Layback";
    std::string_view StreamerLen = "StreamerLen";
    std::string_view SPSHeader = "SPSHeader";
    std::string_view OutputLayer = "OutputLayer";
    // A word of the file format, unrelated to KestineVocabulary::None, which marks a row that has
    // no vocabulary.
    std::string_view wordNone = "None";
};

// Has to be constexpr, because the key map reads its members while building a constexpr table.
// Being inline, it is one object for the whole program, however many sources include this header.
inline constexpr KestineKeyNames kestineKeyNames{};

// A constant as the text the INI reader takes.
inline std::string kestineText(std::string_view text)
{
    // The conversion is spelled out because std::string does not convert from a view implicitly.
    // The result is a copy of its own, and an empty view gives an empty string.
    return std::string(text);
}

}  // namespace App
