/*
 * Turns numeric codes into readable names and answers a few yes-or-no questions about codes. The
 * names lie in constant tables, one per kind of code; a name function copies the matching text
 * into a new string, or returns a fallback text in angle brackets, so an unknown code is not
 * reported as an error. The revision sways the result for object type 12, CRS types, source
 * objects and the start of the user codes. The tables are never written to, so the calls need no
 * order among themselves.
 */
#include "px/values/Px11CodeTables.h"

#include "px/values/Px11Revision.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace Domain::Px11 {

namespace {

// One table row. The text views a string literal, which lives as long as the program, so a row
// owns nothing and the tables can be constexpr.
struct CodeText {
    std::int32_t code;
    std::string_view text;
};

// N is deduced from the table passed, so a row can be added without a count to keep in step. The
// table goes by reference because a pointer would lose the length that std::end needs.
template <std::size_t N>
std::string lookup(const CodeText (&table)[N], std::int32_t code, std::string_view fallback)
{
    // Scans from the front and compares for equality, so rows need not be sorted and codes may
    // have gaps. If two rows had the same code, only the first would be found.
    const auto it = std::find_if(std::begin(table), std::end(table),
                                 [code](const CodeText& row) { return row.code == code; });
    // The end test has to come before the text is read, as end points at no row. With kDataTypes,
    // code 4 gives Text, while 6 has no row and gives the fallback.
    return std::string(it == std::end(table) ? fallback : it->text);
}

// Code 0 has a row of its own, whose text differs from the fallback of dataTypeName: 0 reads as
// unknown, while a code without a row, such as 7 or 31, reads as unknown data type.
constexpr CodeText kDataTypes[] = {
    {0, "<unknown>"},
    {1, "Integer"},
    {2, "Floating Point Number"},
    {3, "Engineering Format Floating Point Number"},
    {4, "Text"},
    {5, "Boolean"},
    {10, "Relative Time"},
    {11, "Date and Time"},
    {12, "Julian Day and Time"},
    {20, "Degree Hemisphere"},
    {21, "Degree Minute"},
    {22, "Degree Minute Hemisphere"},
    {23, "Degree Minute Second"},
    {24, "Degree Minute Second Hemisphere"},
    {25, "Hemisphere Degree"},
    {26, "Hemisphere Degree Minute"},
    {27, "Hemisphere Degree Minute Second"},
    {28, "Sexagesimal DM"},
    {29, "Sexagesimal DMS"},
    {30, "Sexagesimal DMSS"},
};

// Code 12 has no row because its name hangs on the revision; objectTypeName answers it before it
// looks here, so a row added for 12 would not be read. Codes 54 to 59 have no row either and give
// the fallback.
constexpr CodeText kObjectTypes[] = {
    {1, "Vessel"},
    {2, "Streamer"},
    {3, "Node"},
    {4, "Air Gun Array"},
    {5, "Water Gun Array"},
    {6, "Vibroseis"},
    {7, "Explosive"},
    {8, "Electromagnetic"},
    {9, "Gun String"},
    {10, "Float"},
    {11, "Echo Sounder"},
    {13, "Air Gun"},
    {14, "Water Gun"},
    {15, "Streamer Compass"},
    {16, "Streamer Depth Sensor"},
    {17, "Streamer Acoustic Device"},
    {18, "Streamer Integrated Compass/Depth Sensor"},
    {19, "Streamer Vertical Controller ('Bird')"},
    {20, "Streamer Lateral Controller"},
    {21, "Streamer Combined Compass/Bird"},
    {22, "CFG"},
    {23, "CNG"},
    {24, "PCMP"},
    {25, "CMP"},
    {26, "Streamer Combined Vertical/Lateral Controller"},
    {27, "Streamer Combined Acoustic/Vertical/Lateral Controller"},
    {28, "Streamer Housing"},
    {29, "Cross Cable Port"},
    {30, "Cross Cable Starboard"},
    {31, "Tailbuoy"},
    {32, "Gun Pressure Sensor"},
    {33, "Gun Depth Sensor"},
    {34, "NFH"},
    {35, "ROV"},
    {36, "ROV Gripper"},
    {37, "Dynamic Air Gun Source"},
    {38, "Fixed Base Station"},
    {39, "Fixed Acoustic Transponder/Responder/Pinger"},
    {40, "GNSS Receiver"},
    {41, "Sparker Array"},
    {42, "Boomer Array"},
    {43, "Marine Vibrator Array"},
    {44, "Marine Vibrator String"},
    {45, "Marine Vibrator Projector"},
    {46, "Acoustic Transceiver"},
    {47, "Acoustic Transponder"},
    {48, "Gyrocompass"},
    {49, "Depth Sensor"},
    {50, "Pitch and Roll Sensor"},
    {51, "AHRS"},
    {52, "Seabed Sounding Point"},
    {53, "WAZ Source Vessel"},
    {60, "ASV"},
    {61, "AUV"},
    {62, "Towfish"},
};

// The CRS types with their names in 2.0 and before it; the types new in
// 2.0 have no name before it.
struct CrsTypeText {
    CRSTypeRef code;
    std::string_view name20;
    // An empty view stands for no name in this column; crsTypeName passes over such a row, so the
    // type is unknown there.
    std::string_view name11;
};

// CRS_PROJECTED is the one type with two different names: Projected 2D in 2.0 and plain Projected
// before it. A new row needs a name20, since an empty one would hide the type in 2.0 as well.
constexpr CrsTypeText kCrsTypes[] = {
    {CRS_PROJECTED, "Projected 2D", "Projected"},
    {CRS_GEOGRAPHIC_2D, "Geographic 2D", "Geographic 2D"},
    {CRS_GEOGRAPHIC_3D, "Geographic 3D", "Geographic 3D"},
    {CRS_GEOCENTRIC, "Geocentric", "Geocentric"},
    {CRS_VERTICAL, "Vertical", "Vertical"},
    {CRS_ENGINEERING, "Engineering", "Engineering"},
    {CRS_COMPOUND, "Compound", "Compound"},
    {CRS_DERIVED, "Derived", {}},
    {CRS_DYNAMIC_GEOGRAPHIC_2D, "Dynamic Geographic 2D", {}},
    {CRS_DYNAMIC_GEOGRAPHIC_3D, "Dynamic Geographic 3D", {}},
    {CRS_DYNAMIC_GEOCENTRIC, "Dynamic Geocentric", {}},
    {CRS_PROJECTED_3D, "Projected 3D", {}},
};

// There is no row for 0, so a code left at zero gives the fallback and is not taken for UTC.
constexpr CodeText k_timeReferenceName[] = {
    {1, "UTC"},
    {2, "GPS"},
    {3, "GLONASS"},
    {4, "GST"},
    {5, "BST"},
};

// A code has meaning only within its own table. Code 1 is Polarity here, in
// k_productionSystemAttributeName and in k_receiverAttributeName, but 2 is Total Charge Size here,
// Sample Interval in the first of those and Damping Coefficient in the second. Passing a code to
// the function of another kind gives a wrong name without any sign of it.
constexpr CodeText k_objectAttributeName[] = {
    {1, "Polarity"},
    {2, "Total Charge Size"},
    {3, "Force"},
    {4, "Air Volume"},
    {5, "Vertical Fold of Stack"},
    {6, "Number of Sweeps Per VP"},
    {7, "Number of Elements in Pattern"},
    {8, "Inline Dimension of the Pattern"},
    {9, "Crossline Dimension of the Pattern"},
    {10, "Inline Distance Between Elements in the Pattern"},
    {11, "Crossline Distance Between Elements in the Pattern"},
    {12, "Control Type"},
    {13, "Correlator Type"},
    {14, "Noise Suppression Type Applied Before Summing"},
    {15, "Sweep Type"},
    {16, "Sweep Length"},
    {17, "Sweep Start Frequency"},
    {18, "Sweep End Frequency"},
    {19, "Taper Type"},
    {20, "Taper Start Length"},
    {21, "Taper End Length"},
    {22, "Nominal Shot Depth"},
    {23, "Length of Charge"},
    {24, "Nominal Soil Type"},
    {25, "Drilling Method"},
    {26, "Nominal Weathering Thickness"},
    {27, "Peak to Peak Output"},
    {28, "Primary to Bubble Ratio"},
    {29, "Nominal Air Pressure"},
    {30, "Number of Sub Arrays"},
    {31, "Nominal Towing Depth"},
    {32, "Depth Corrections Applied"},
    {33, "Sound Velocity Used"},
    {34, "Heave Corrections Applied"},
    {35, "Number of Receivers"},
    {36, "Near Receiver Number"},
    {37, "Far Receiver Number"},
    {38, "Receiver Spacing"},
    {39, "Shot Point Interval"},
    {40, "Master Echo Sounder"},
    {41, "Charge Size (kg)"},
    {42, "Receiver Reference"},
};

// Here 0 is a real code, Common Header, so callers cannot use it to mean that no format is given.
// Codes 3 to 5 have no row and give the fallback.
constexpr CodeText k_formatReferenceName[] = {
    {0, "Common Header"},
    {1, "P111"},
    {2, "P211"},
    {6, "P611"},
    {7, "P717"},
};

// Kept apart from kCrsTypes: these types have one name whatever the revision, so csTypeName takes
// none.
constexpr CodeText k_csTypeName[] = {
    {1, "Affine"},
    {2, "Cartesian"},
    {3, "Ellipsoidal"},
    {4, "Polar"},
    {5, "Vertical"},
    {6, "Ordinal"},
};

// Codes 8 to 10 and 14 to 16 hold the same three settings, frequency, dB level and slope, for the
// high cut and the low cut filter. The notch filter between them has three frequencies instead, so
// the pattern does not carry over to 11 to 13.
constexpr CodeText k_productionSystemAttributeName[] = {
    {1, "Polarity"},
    {2, "Sample Interval"},
    {3, "Record Length"},
    {4, "Channels Per Record"},
    {5, "Tape Type"},
    {6, "Tape Format"},
    {7, "Tape Density"},
    {8, "High Cut Filter Frequency"},
    {9, "High Cut Filter dB Level"},
    {10, "High Cut Filter Slope"},
    {11, "Notch Filter Centre Frequency"},
    {12, "Notch Filter Lower -3dB Point Frequency"},
    {13, "Notch Filter Higher -3dB Point Frequency"},
    {14, "Low Cut Filter Frequency"},
    {15, "Low Cut Filter dB Level"},
    {16, "Low Cut Filter Slope"},
    {17, "Time Delay FTB to SOD"},
    {18, "Time Delay FTB to SOD Applied to Data Flag"},
    {19, "Components Recorded"},
    {20, "Method Of Transfer With Recording System"},
};

// Codes 4 to 8 match codes 7 to 11 of k_objectAttributeName in order, with group in place of
// pattern. The same property is thus three lower here: the inline dimension is 5 here and 8 there.
constexpr CodeText k_receiverAttributeName[] = {
    {1, "Polarity"},
    {2, "Damping Coefficient"},
    {3, "Natural Frequency"},
    {4, "Number of Elements in Group"},
    {5, "Inline Dimension of the Group"},
    {6, "Crossline Dimension of the Group"},
    {7, "Inline Distance Between Elements in the Group"},
    {8, "Crossline Distance Between Elements in the Group"},
};

// Codes 3 and 5 have no row and give the fallback. Three rows deal with depth, 21, 22 and 39, and
// their texts differ in what the depth is relative to, so that part must be kept when a text is
// edited.
constexpr CodeText k_observationTypeName[] = {
    {1, "3D Range"},
    {2, "Hyperbolic"},
    {4, "Pseudo Range"},
    {6, "Differential Observation"},
    {7, "Composite Observation"},
    {8, "Horizontal Angle"},
    {9, "Horizontal Direction"},
    {10, "Horizontal Magnetic Bearing"},
    {11, "Horizontal True Bearing"},
    {12, "Horizontal Differential True Bearing"},
    {13, "Horizontal Range"},
    {14, "Speed of Sound in Water"},
    {15, "Temperature"},
    {16, "Time"},
    {17, "Time Difference"},
    {18, "Water Relative Speed"},
    {19, "Ground Relative Speed"},
    {20, "Current Speed"},
    {21, "Water Depth relative to Sea Level"},
    {22, "Water Depth relative to Transducer"},
    {23, "Pitch Angle"},
    {24, "Roll Angle"},
    {25, "Lateral Object Control Fin Angle"},
    {26, "Vertical Object Control Fin Angle"},
    {27, "Heave"},
    {28, "Vertical Angle"},
    {29, "Signal to Noise Ratio"},
    {30, "Salinity"},
    {31, "Conductivity"},
    {32, "Tension"},
    {33, "Pressure"},
    {34, "Horizontal Force"},
    {35, "Vertical Force"},
    {36, "Gravity"},
    {37, "Wind Speed"},
    {38, "Wind Direction"},
    {39, "Depth relative to Sea Level"},
};

// Standard deviations are 1 to 3 and variances 13 to 15, both in coordinate order, so for
// coordinate n the codes are n and n + 12: coordinate 2 has 2 and 14.
constexpr CodeText k_positionObservationExtensionName[] = {
    {1, "Standard Deviation of Coordinate 1"},
    {2, "Standard Deviation of Coordinate 2"},
    {3, "Standard Deviation of Coordinate 3"},
    {4, "GDOP"},
    {5, "PDOP"},
    {6, "HDOP"},
    {7, "TDOP"},
    {8, "VDOP"},
    {9, "Age of Correction"},
    {10, "Number of Satellites Tracked"},
    {11, "Number of Reference Stations Used"},
    {12, "External Reliability (MDE)"},
    {13, "Variance Coordinate 1"},
    {14, "Variance Coordinate 2"},
    {15, "Variance Coordinate 3"},
    {16, "Covariance Coordinate 1 Coordinate 2"},
    {17, "Fix Status Code"},
    {18, "Unit Variance"},
    {19, "Course Made Good"},
    {20, "Degrees of Freedom"},
    {21, "Number of Observations"},
};

constexpr CodeText k_attributeTypeName[] = {
    {1, "Receiver Groups Per Shot"},
    {2, "Original File"},
    {3, "Level of significance"},
    {4, "Detection power"},
    {5, "Critical Value W-Test"},
    {6, "Scale Factor 95% Error Ellipse (2D)"},
    {7, "Scale Factor 95% Error Ellipse (3D)"},
    {8, "Sequence(s) in P1/11 file"},
};

// The codes come in blocks: 9 to 20, 35 to 40, 63 to 70, 84 to 90 and 109 to 120 have no row and
// give the fallback. The rows from 100 up are named whatever the revision, as preplotAttributeName
// does not ask isUserCode.
constexpr CodeText k_preplotAttributeName[] = {
    {1, "Perimeter used to generate preplot"},
    {2, "Inline Direction (grid)"},
    {3, "Trace Interval"},
    {4, "CMP Line Interval"},
    {5, "Bin Along Dimension"},
    {6, "Bin Across Dimension"},
    {7, "MAZ Azimuth Number"},
    {8, "Stacking Fold at Target Depth"},
    {21, "Planning Origin Coordinate 1"},
    {22, "Planning Origin Coordinate 2"},
    {23, "Planning Origin Coordinate 3"},
    {24, "Sail Line Direction (grid)"},
    {25, "Receiver Group Interval"},
    {26, "Source Separation"},
    {27, "Number of Sources"},
    {28, "Streamer Separation"},
    {29, "Number of Streamers"},
    {30, "Streamer Length"},
    {31, "Sail Line Spacing"},
    {32, "Shot Distance Interval"},
    {33, "Run-in Length Per Line"},
    {34, "Run-out Length Per Line"},
    {41, "File Version Number"},
    {42, "Line Generation Mode"},
    {43, "Patch Reference Number"},
    {44, "First Sail Line Number"},
    {45, "Sail Line Number Increment"},
    {46, "Sail Line Numbering Convention"},
    {47, "Sail Line Number Multiplier"},
    {48, "Number of Digits in Line Number"},
    {49, "First Shot Point Number"},
    {50, "Shot Point Increment"},
    {51, "Shot Point Number Precision"},
    {52, "Line Prefix"},
    {53, "Line Suffix"},
    {54, "Client Prefix"},
    {55, "Client Suffix"},
    {56, "Line Number at Origin"},
    {57, "Shot Number at Origin"},
    {58, "CMP Number at Origin"},
    {59, "CMP Increment"},
    {60, "Origin Offset Inline Cells"},
    {61, "Origin Offset Crossline Cells"},
    {62, "Intersection Strategy"},
    {71, "Significance of Line Sequence"},
    {72, "Vessel ID"},
    {73, "Vessel Track ID"},
    {74, "Vessel to Source Offset"},
    {75, "Source to First Group Offset"},
    {76, "Shooting Point Description"},
    {77, "Shooting Point Starboard Offset"},
    {78, "Shooting Point Forward Offset"},
    {79, "Trigger delay time"},
    {80, "Nominal Streamer Depth"},
    {81, "Nominal Source Volume"},
    {82, "Source Firing Sequence"},
    {83, "Source Sequence Repeat Length"},
    {91, "CMP Columns per Sail Line"},
    {92, "Number of Sail Lines"},
    {93, "Number of CMP Lines"},
    {94, "Minimum Sail Line Length"},
    {95, "Maximum Sail Line Length"},
    {96, "Receiver Groups per Streamer"},
    {97, "Total Sail Line Length (grid)"},
    {98, "Average Sail Line Length (grid)"},
    {99, "Total Sail Line Length (ellipsoidal)"},
    {100, "Average Sail Line Length (ellipsoidal)"},
    {101, "Total CMP Line Length (grid)"},
    {102, "Average CMP Line Length (grid)"},
    {103, "Total CMP Line Length (ellipsoidal)"},
    {104, "Average CMP Line Length (ellipsoidal)"},
    {105, "Total Number of Shots"},
    {106, "Original Outline Polygon Area (grid)"},
    {107, "Calculated/Used Polygon Area (grid)"},
    {108, "Total Exclusion Polygon Area (grid)"},
    {121, "Source Line Distance Increment per Tile"},
    {122, "Tile Reference"},
    {123, "Line Azimuth Increment"},
};

// The first three rows agree with k_binNodePositionExtensionName, then the two part: 4 is Static
// Correction here and Fold there.
constexpr CodeText k_positionRecordExtensionName[] = {
    {1, "Water Depth"},
    {2, "Vertical CRS Difference"},
    {3, "Point Depth"},
    {4, "Static Correction"},
    {5, "Seismic Datum Offset"},
    {6, "Uphole Time"},
    {7, "Course Made Good"},
    {8, "Field File Id (FFID)"},
    {9, "Charge Depth"},
};

// Not a continuation of k_positionRecordExtensionName: 1 is Base Feather here and Water Depth
// there.
constexpr CodeText k_preplotPositionExtensionName[] = {
    {1, "Base Feather"},
    {2, "Source ID"},
};

// Two functions read this table. eventAttributeExtensionName gives all its rows, while
// shotEventExtensionName holds back 7, so a row added here shows up in both unless it is held back
// there too.
constexpr CodeText k_eventAttributeExtensionName[] = {
    {1, "FFID"},
    {2, "Unit Variance"},
    {3, "External Reliability (MDE)"},
    {4, "Degrees of Freedom"},
    {5, "Number of Observations"},
    {6, "Streamer Rotation"},
    {7, "Misclosure"},
};

constexpr CodeText k_observationDataExtensionName[] = {
    {1, "General Measurement Status"},
    {2, "General Measurement Quality"},
};

constexpr CodeText k_perimeterTypeName[] = {
    {1, "Data Extent"},
    {2, "Total Coverage"},
    {3, "Full Fold Coverage"},
    {4, "Null Full Fold Coverage"},
    {5, "Null Coverage"},
    {6, "Merged Survey Outline"},
};

constexpr CodeText k_binNodePositionExtensionName[] = {
    {1, "Water Depth"},
    {2, "Vertical CRS Difference"},
    {3, "Point Depth"},
    {4, "Fold"},
};

constexpr CodeText k_binGridAxisAttributeName[] = {
    {1, "I Axis Name"},
    {2, "I Axis Description"},
    {3, "I Axis Direction/Orientation"},
    {4, "J Axis Name"},
    {5, "J Axis Description"},
    {6, "J Axis Direction/Orientation"},
};

// Describes properties of a perimeter, where k_perimeterTypeName says what kind it is: 1 is
// Perimeter Area here and Data Extent there.
constexpr CodeText k_perimeterAttributeName[] = {
    {1, "Perimeter Area"},
    {2, "Area Excluded from Perimeter"},
    {3, "Nominal Full Fold"},
    {4, "Epoch of Perimeter Coordinates"},
    {5, "File Version Associated with Perimeter"},
};

// Hydrophone (3) and Geophone (8) are codes of their own beside the more special rows. The lookup
// compares codes alone, so neither covers the others.
constexpr CodeText k_receiverTypeName[] = {
    {1, "Streamer-mounted Hydrophone"},
    {2, "Streamer-mounted Multi-sensor Receiver"},
    {3, "Hydrophone"},
    {4, "1C OBC Receiver"},
    {5, "Multi-component OBC Receiver"},
    {6, "OBS Node Multi-component Receiver"},
    {7, "OBS NOAR Multi-component Receiver"},
    {8, "Geophone"},
    {9, "1C Geophone"},
    {10, "Multi-component Geophone"},
    {11, "Marsh Geophone"},
    {12, "Autonomous Multi-component Geophone"},
};

}  // namespace

std::string dataTypeName(std::int32_t code)
{
    return lookup(kDataTypes, code, "<unknown data type>");
}

// The revision matters for code 12 alone; the other codes get the same name in each revision, so a
// name returned here does not show that the revision given knows the type.
std::string objectTypeName(std::int32_t code, std::int32_t revision)
{
    // Has to come before the lookup, which has no row for 12 and would give the fallback. The
    // answer is Mean Point in 2.0 and Mid Point otherwise.
    if (code == 12)
        return isRevision20(revision) ? "Mean Point" : "Mid Point";
    return lookup(kObjectTypes, code, "<unknown obj type>");
}

// Walks kCrsTypes itself, because lookup handles rows with a single text. The revision picks the
// column, and a row counts only when its code matches and that column has a name.
std::string crsTypeName(std::int32_t code, std::int32_t revision)
{
    // Asked once before the loop, as the answer is the same for each row.
    const bool revision20 = isRevision20(revision);
    for (const CrsTypeText& type : kCrsTypes) {
        const std::string_view name = revision20 ? type.name20 : type.name11;
        // The empty test keeps a type new in 2.0 unknown before it: CRS_DERIVED matches its row,
        // has no older name, and the walk goes on to the fallback. Without the test the caller
        // would get an empty string.
        if (type.code == code && !name.empty())
            return std::string(name);
    }
    // Reached both for a code in no row and for one without a name in this revision; the text does
    // not tell the two apart.
    return "<unknown crs type>";
}

std::string timeReferenceName(std::int32_t code)
{
    return lookup(k_timeReferenceName, code, "<unknown time ref>");
}

std::string objectAttributeName(std::int32_t code)
{
    return lookup(k_objectAttributeName, code, "<unknown obj att ref>");
}

std::string formatReferenceName(std::int32_t code)
{
    return lookup(k_formatReferenceName, code, "<unknown format ref>");
}

std::string csTypeName(std::int32_t code)
{
    return lookup(k_csTypeName, code, "<unknown cs type>");
}

std::string productionSystemAttributeName(std::int32_t code)
{
    return lookup(k_productionSystemAttributeName, code, "<unknown PSATTREF>");
}

std::string receiverAttributeName(std::int32_t code)
{
    return lookup(k_receiverAttributeName, code, "<unknown RXATTREF>");
}

std::string observationTypeName(std::int32_t code)
{
    return lookup(k_observationTypeName, code, "<unknown obs type>");
}

std::string positionObservationExtensionName(std::int32_t code)
{
    return lookup(k_positionObservationExtensionName, code, "<unknown pos obs ext ref>");
}

std::string attributeTypeName(std::int32_t code)
{
    return lookup(k_attributeTypeName, code, "<unknown ATTREF type>");
}

std::string preplotAttributeName(std::int32_t code)
{
    return lookup(k_preplotAttributeName, code, "<unknown PPTYPEATTREF>");
}

std::string positionRecordExtensionName(std::int32_t code)
{
    return lookup(k_positionRecordExtensionName, code, "<unknown position record ext ref>");
}

std::string preplotPositionExtensionName(std::int32_t code)
{
    return lookup(k_preplotPositionExtensionName, code, "<unknown preplot position record ext ref>");
}

// Code 7 gives Misclosure here, which sets this function apart from shotEventExtensionName.
std::string eventAttributeExtensionName(std::int32_t code)
{
    return lookup(k_eventAttributeExtensionName, code, "<unknown shot event ext ref>");
}

std::string observationDataExtensionName(std::int32_t code)
{
    return lookup(k_observationDataExtensionName, code, "<unknown obs data record ext ref>");
}

std::string perimeterTypeName(std::int32_t code)
{
    return lookup(k_perimeterTypeName, code, "<unknown perimeter type>");
}

std::string binNodePositionExtensionName(std::int32_t code)
{
    return lookup(k_binNodePositionExtensionName, code, "<unknown bin node pos ext ref>");
}

std::string binGridAxisAttributeName(std::int32_t code)
{
    return lookup(k_binGridAxisAttributeName, code, "<unknown bin grid axis attribute type>");
}

std::string perimeterAttributeName(std::int32_t code)
{
    return lookup(k_perimeterAttributeName, code, "<unknown perimeter attribute type>");
}

std::string receiverTypeName(std::int32_t code)
{
    return lookup(k_receiverTypeName, code, "<unknown receiver type>");
}

// Code 7 is turned away before the table is asked; other codes pass through unchanged, so 1 gives
// FFID. The text here repeats the fallback of eventAttributeExtensionName, so 7 and a code without
// a row, such as 99, read alike. If one text is changed, the other must follow.
std::string shotEventExtensionName(std::int32_t code)
{
    return code == 7 ? std::string("<unknown shot event ext ref>") : eventAttributeExtensionName(code);
}

// Compares with three constants and asks no table, so a code that equals none of them, unknown
// ones included, gives false.
bool isNumericDataType(std::int32_t code)
{
    return code == DT_INTEGER || code == DT_FLOAT || code == DT_ENGINEERING;
}

// A further sexagesimal type needs its constant added here as well as its row in kDataTypes,
// because the text of the row plays no part in the test.
bool isSexagesimalDataType(std::int32_t code)
{
    return code == DT_SEXAGESIMAL_DM || code == DT_SEXAGESIMAL_DMS || code == DT_SEXAGESIMAL_DMSS;
}

// Some codes count as sources in each revision and others only in 2.0, so the same code can change
// its answer: 13, Air Gun, is a source in 2.0 and not before it. Gun String, 9, is not one in
// either.
bool isSourceObjectType(std::int32_t code, std::int32_t revision)
{
    // Both ends belong to the range, from Air Gun Array (4) to Electromagnetic (8), and the
    // revision is not asked for them.
    if (code >= 4 && code <= 8)
        return true;
    // Listed one by one because the codes beside them are of other kinds: 15 is Streamer Compass,
    // 36 is ROV Gripper and 38 is Fixed Base Station.
    return isRevision20(revision) && (code == 13 || code == 14 || code == 37 || code == 41 || code == 42);
}

// User codes start at 100 in 2.0 and at 21 otherwise, so a code from 21 to 99 changes sides with
// the revision. Passing the wrong revision therefore misjudges just that span.
std::int32_t firstUserCode(std::int32_t revision)
{
    return isRevision20(revision) ? 100 : 21;
}

// The bound itself counts as a user code: in 2.0, 100 gives true and 99 false. There is no upper
// bound and the tables are not consulted, so true does not mean that a name function would give
// its fallback: 121 is true here and still Source Line Distance Increment per Tile in
// preplotAttributeName.
bool isUserCode(std::int32_t code, std::int32_t revision)
{
    return code >= firstUserCode(revision);
}

}  // namespace Domain::Px11
