#pragma once

// Degrees, minutes and seconds: the one angle encoder, the splits that feed
// it, the reading of the fixed DMS layouts, and comparison and
// normalisation of angles and bearings.
//
// Every angle text of the program is made by appendAngle from the parts of
// an angle and a layout: the trailing component (degrees, minutes or
// seconds) and its decimals, the width and fill of the numbers, the marks
// after each component, whether the sign shows as a hemisphere letter
// after or before the numbers, as a minus, or not at all, and the
// rounding. The parts come from roundAngle, which by default rounds the
// angle once, half-up, to the decimals of its trailing component and
// carries 60 seconds into a minute and 60 minutes into a degree, so no text
// shows 60. Texts that have always been rounded in steps name their steps
// in the layout's rounding (AngleRounding), and roundAngle takes them
// before its last rounding and carry: the P1/90 positions, the UKOOA header
// and P6/98 angles, the report and comment layouts and the report's degrees
// and minutes. Their steps decide which way a value typed in decimals
// rounds at a half, so files keep their bytes. The one form worked apart is
// the packed P1/90 position of roundedDmsUnits and putPackedDms: the same
// steps (POSITION_STEPS) computed in integers, for the speed of the P1/90
// writer, and compared with roundAngle by the tests. The axis selects the
// hemisphere letter and the width of the degrees. Every rounding is half-up
// (roundTo).

#include <cstdint>
#include <string>
#include <string_view>

namespace Utils {

// The axis of an angle: latitude ("N"/"S", two digits of degrees),
// longitude ("E"/"W", three digits); None has a blank for a letter and
// three digits.
enum class AngleAxis { Latitude, Longitude, None };

// Latitude: 'S' below 0, else 'N'; longitude: 'W' below 0, else 'E'; None: ' '.
char hemisphereLetter(double value, AngleAxis axis);

// The digits of the degrees: 2 for latitude, 3 otherwise.
int degreeDigits(AngleAxis axis);

// What follows the degrees, the minutes and the seconds of an angle text.
struct AngleMarks {
    std::string_view degrees;
    std::string_view minutes;
    std::string_view seconds;
};
inline constexpr AngleMarks BLANK_MARKS{" ", " ", " "};            // "52 30 00.000 N"
inline constexpr AngleMarks SIGN_MARKS{"\u00B0 ", "' ", "\" "};     // "52° 30' 00.000\" N"
inline constexpr AngleMarks PACKED_MARKS{"", "", ""};              // "523000.000N"

// The last component an angle text shows.
enum class AngleComponent { Degrees, Minutes, Seconds };

// How the sign of an angle shows: the letter after the numbers or before
// them (followed by a blank), a minus that takes one of the degrees' columns
// or one ahead of them, or not at all. No minus is written on a text of
// zeros.
enum class AngleIndicator { LetterAfter, LetterBefore, SignInWidth, SignAhead, None };

// How the numbers are padded: all with zeros ("%03d %02d %06.3f"), the
// trailing component with blanks ("%03d %02d %6.3f"), or all with blanks
// ("%3d%2d%6.3f").
enum class AngleFill { Zeros, BlankTrailing, Blanks };

// How an angle is rounded before its trailing component is rounded to the
// layout's decimals. With no step the fraction of the degree is taken in
// the trailing unit and rounded once (ROUNDED_ONCE). wholeAngle: the count
// of trailing units of the whole angle is rounded once instead, then split.
// With steps the angle is split a component at a time: |degrees| (or the
// signed degrees, whose result then gives the sign, when signedDegrees)
// rounded to `degrees` decimals, the fraction of the degree to `fraction`,
// the minutes (60 times it) to `minutes`, the seconds (60 times the
// fraction of the minutes) to `seconds`; NO_STEP leaves a value as it is.
// A minutes step that reaches minutesCarry gives 0 minutes and one more
// degree, a seconds step that reaches 60 gives 0 seconds and one more
// minute; 60 after the last rounding carries whatever the steps' limits.
inline constexpr int NO_STEP = -1;
struct AngleRounding {
    bool wholeAngle = false;
    int degrees = NO_STEP;
    bool signedDegrees = false;
    int fraction = NO_STEP;
    int minutes = NO_STEP;
    double minutesCarry = 60.0;
    int seconds = NO_STEP;
};
inline constexpr AngleRounding ROUNDED_ONCE{};
// The report and comment layouts (formatDms): 9 decimals of a degree first.
inline constexpr AngleRounding DEGREES_FIRST{.degrees = 9};
// The P1/90 positions and the report's positions (roundedDms): 9 decimals
// of a degree, then 7 of a minute.
inline constexpr AngleRounding POSITION_STEPS{.degrees = 9, .minutes = 7};
// The UKOOA header and P6/98 angles (degreesToDms): the signed degrees to 9
// decimals, their fraction to 8, the seconds to 7. After the fraction's
// step the seconds are whole multiples of 0.000036, so none falls between
// 59.999999 and 60.
inline constexpr AngleRounding HEADER_STEPS{.degrees = 9, .signedDegrees = true, .fraction = 8, .seconds = 7};
// Degrees and minutes (formatDegMin): 9 decimals of a degree, then 5 of a
// minute; 59.99999 minutes are the next degree.
inline constexpr AngleRounding DEGMIN_STEPS{.degrees = 9, .minutes = 5, .minutesCarry = 59.99999};
// The report's degrees and minutes: the minutes of the whole angle rounded
// once (a typed half such as 157 02 30.855 keeps rounding up).
inline constexpr AngleRounding WHOLE_ANGLE{.wholeAngle = true};

// The layout of an angle text: the degrees to degreeWidth digits, each
// component followed by its mark (the degrees' mark, then the minutes' and
// the seconds' as far as the trailing component), the trailing component
// with two integer digits (degrees: degreeWidth) and its decimals, rounded
// as `rounding` says.
struct AngleLayout {
    AngleComponent trailing = AngleComponent::Seconds;
    int decimals = 3;
    int degreeWidth = 3;
    AngleMarks marks = BLANK_MARKS;
    AngleIndicator indicator = AngleIndicator::LetterAfter;
    AngleFill fill = AngleFill::Zeros;
    AngleRounding rounding = ROUNDED_ONCE;
};

// The parts of an angle as a text shows them: whole degrees and minutes
// before the trailing component, which keeps its fraction (degrees trailing:
// deg holds the whole value), the letter and the sign.
struct AngleParts {
    double deg = 0.0;
    double min = 0.0;
    double sec = 0.0;
    char letter = ' ';
    bool negative = false;
};

// The one rounding and carry: the steps of `rounding`, then the trailing
// component rounded, half-up, to its decimals (with no step: |degrees|
// rounded once, the fraction of the degree in minutes or seconds, then
// split); 60 of a component carry into the one before it. The letter of
// the axis and the sign of degrees come with it.
AngleParts roundAngle(double degrees, AngleAxis axis, AngleComponent trailing, int decimals,
                      const AngleRounding& rounding = ROUNDED_ONCE);

// The parts after the steps of `rounding` alone, as far as the trailing
// component, which keeps its fraction (no step: the plain split). The
// minutes of a carried second can be 60.
AngleParts angleSteps(double degrees, AngleAxis axis, AngleComponent trailing, const AngleRounding& rounding);

// The one encoder: the parts in the layout, appended to out.
void appendAngle(std::string& out, const AngleParts& parts, const AngleLayout& layout);
std::string angleText(const AngleParts& parts, const AngleLayout& layout);

// roundAngle as the layout says, then its text.
std::string encodeAngle(double degrees, AngleAxis axis, const AngleLayout& layout);

// Degrees, minutes and seconds of an angle with its letter.
struct DmsParts {
    int deg = 0;
    int min = 0;
    double sec = 0.0;
    char letter = ' ';
};

// The parts for appendAngle, and back (whole degrees and minutes as ints).
AngleParts anglePartsOf(const DmsParts& parts);
DmsParts dmsPartsOf(const AngleParts& parts);

// roundAngle of radians at POSITION_STEPS, seconds to the decimals.
DmsParts roundedDms(double radians, AngleAxis axis, int secondDecimals);

// roundedDms with the seconds as a count of units of their last decimal
// (the seconds are secUnits / 10^decimals), worked out in integers: false,
// out untouched, for 2^20 degrees or more, NaN, decimals outside 0..6, and
// seconds exactly halfway between two units, which the double steps of
// roundedDms decide by their own rounding.
struct DmsUnits {
    int deg = 0;
    int min = 0;
    std::int64_t secUnits = 0;
    char letter = ' ';
};
bool roundedDmsUnits(double radians, AngleAxis axis, int secondDecimals, DmsUnits& out);

// roundAngle of decimal degrees at HEADER_STEPS, seconds to the decimals,
// with the letter of the sign degreesToDms gives.
DmsParts roundedDegreesDms(double degrees, AngleAxis axis, int secondDecimals);

// appendAngle's seconds layout with zeros: degrees zero-padded to
// degreeWidth digits, the degree mark, minutes to 2 digits, the minute mark,
// seconds with two integer digits and the decimals ("%06.3f" for 3), the
// second mark, then the letter (none when it is '\0').
void appendDms(std::string& out, const DmsParts& parts, int degreeWidth, int secondDecimals, AngleMarks marks);
std::string dmsPartsText(const DmsParts& parts, int degreeWidth, int secondDecimals, AngleMarks marks);

// The packed layout of appendDms (PACKED_MARKS) of the parts of
// roundedDmsUnits written at p, seconds to secondDecimals (0 to 6): the end
// of the text. p holds at least DMS_UNITS_BUFFER characters.
inline constexpr std::size_t DMS_UNITS_BUFFER = 32;
char* putPackedDms(char* p, const DmsUnits& parts, int degreeWidth, int secondDecimals);

// roundedDmsUnits of the angle at two decimals of a second written by
// putPackedDms at the axis's degree width (degreeDigits), in one step: the
// end, or null, nothing written, for an angle that roundedDmsUnits declines
// or whose degrees are wider than the axis's width (which the two steps
// then take).
char* putPackedDmsOf(char* p, double radians, AngleAxis axis);

// Decimal degrees split by the steps of HEADER_STEPS (angleSteps) into
// whole degrees and minutes and seconds (rounded to 7 decimals) of |degrees|;
// sign (when given) is -1 below 0, else 1. Seconds of 60 become a
// minute; minutes are not carried into degrees, so they can reach 60.
void degreesToDms(double degrees, int& deg, int& min, double& sec, int* sign = nullptr);

// Degrees and decimal minutes (5 decimals) of |degrees| by the steps of
// DEGMIN_STEPS, with the letter of the sign; minutes of 59.99999 or more
// become the next degree.
void degreesToDegMin(double degrees, AngleAxis axis, int& deg, double& min, char& letter);
void radiansToDegMin(double radians, AngleAxis axis, int& deg, double& min, char& letter);

// Radians split by the steps of POSITION_STEPS into degrees, minutes and
// unrounded seconds of the absolute value, with the letter of the sign.
// Seconds are neither rounded nor carried.
void radiansToDms(double radians, AngleAxis axis, int& deg, int& min, double& sec, char& letter);

// Rounds the seconds to the given decimals; 60 seconds or more carry one
// minute, then 60 minutes or more carry one degree (each at most once).
void roundDmsSeconds(int& deg, int& min, double& sec, int decimals);

// Signed decimal degrees: negative for the letters S and W (either case).
// Each part keeps its own sign.
double dmsToDegrees(int deg, int min, double sec, char letter);
double dmsToDegreesReal(double deg, double min, double sec, char letter);

// The DMS text of an angle in decimal degrees as 8-bit Windows-1252 text
// (the degree sign is the byte 0xB0), seconds to 3 decimals.
// Marked: "%03d° %02d' %06.3f\"%c" (17 columns, read back by parseDmsField);
// Fields: "%02d %02d %06.3f %c" for latitude, "%03d %02d %06.3f %c"
// otherwise.
enum class AngleStyle { Marked, Fields };
std::string formatDms(double degrees, AngleAxis axis, AngleStyle style = AngleStyle::Marked);

// formatDms as UTF-8 text.
std::string dmsText(double degrees, AngleAxis axis, AngleStyle style = AngleStyle::Marked);
// dmsText into out, which keeps its room: no new string for each text.
void assignDmsText(std::string& out, double degrees, AngleAxis axis, AngleStyle style = AngleStyle::Marked);
std::string radiansToDmsText(double radians, AngleAxis axis, AngleStyle style = AngleStyle::Marked);

// Degrees and decimal minutes (4 decimals) as UTF-8 text.
// Marked: "%03d° %07.4f' %c"; Fields: "%02d %07.4f %c" for latitude,
// "%03d %07.4f %c" otherwise.
std::string formatDegMin(double degrees, AngleAxis axis, AngleStyle style = AngleStyle::Marked);
std::string radiansToDegMinText(double radians, AngleAxis axis, AngleStyle style = AngleStyle::Marked);

// A bearing in radians as "%03d° %02d' %06.4f\"" (UTF-8), "045° 00' 0.0000\""
// for pi/4, from 0 to 360 degrees: a negative bearing gets 360 added once;
// 360 or more is kept.
std::string bearingToDmsText(double radians);

// Decimal degrees read from the 17-column layout of formatDms style 0:
// degrees in columns 1-3, minutes in 6-7, seconds in 10-16, the hemisphere
// letter in 17 (a blank when the text is shorter). Columns that hold no
// number read as 0. The narrow forms take Windows-1252 text; the Text forms
// take UTF-8 text.
double parseDmsField(std::string_view narrowText);
double parseDmsFieldText(std::string_view text);
double parseDmsFieldRadians(std::string_view narrowText);
double parseDmsFieldTextRadians(std::string_view text);

// |a - b| (radians) reduced by whole turns until it is at most pi: the plain
// absolute difference up to pi, negative beyond it (4 and 0 give
// 4 - 2 pi). NaN for a non-finite argument.
double angleDifference(double a, double b);

// True when a - b, reduced into -pi .. pi, is positive.
bool isAngleGreater(double a, double b);

// True when a is not greater than b and differs from it.
bool isAngleLess(double a, double b);

// The bearing from the first point to the second in degrees clockwise from
// +y (north), from 0 up to but not including 360; 0 for the same point.
double bearingDegrees(double x1, double y1, double x2, double y2);

// The value moved once by 360 towards 0 .. 360: below 0 gets 360 added,
// 360 or more gets 360 subtracted.
double normalizeDegrees(double degrees);

// The angle between two directions in degrees, 0 to 180, whole turns
// apart being the same direction (0 and 360, 359.8 and 0.3 are 0 and 0.5
// apart). NaN for a non-finite argument.
double directionDifferenceDegrees(double a, double b);

}  // namespace Utils
