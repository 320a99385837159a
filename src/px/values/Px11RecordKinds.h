/*
 * Keeps the record kinds as a macro that takes another macro's name and applies it to each row. A
 * user defines a five-parameter macro, expands the list and undefines it; here this makes the
 * enumerators and then the count, and Px11RecordDefinitions.cpp does the same for its table. Kind
 * numbers are written by hand, so the static_assert below and the one beside that table check
 * them. The list is a single macro body: each row but the last ends in a backslash, and a //
 * comment inside would swallow the rows after it. Commas within the quoted identifiers do not
 * split arguments.
 */
#pragma once

// The record kinds of the P1/11 family as one list: kind number, class-name
// suffix (the identifier without its commas), identifier text, record name
// and the format revisions in which the identifier is recognised. The kind
// tables, the factory's recognition and the persistence handler's
// operations are all expanded from this list.
//
// Px11RecordKind names each kind by its class-name suffix
// (Px11RecordKind::N11 is "N1,1", kind 76); kind 0, Unknown, is a line that
// was not recognised.
//
// Revision masks: bit 0 revision 1.0, bit 1 revision 1.1, bit 2 revision
// 2.0 (every revision code other than 0 and 1).

#define PX_REV_10 1
// A mask bit is not a revision code: 1.0 has code 0 and bit 1, 1.1 has code 1 and bit 2, 2.0 has
// code 2 and bit 4. A code has to go through px11RevisionBit before it is ANDed with a row's mask.
// Used directly, code 0 would match no row and code 1 would test the bit of 1.0.
#define PX_REV_11 2
// px11RevisionBit gives this bit for every code except 0 and 1, so a code of 7 or -1 matches the
// same rows as code 2. A further revision with rules of its own needs a new power of two here and
// its own case in px11RevisionBit; until then its code selects the 2.0 rows.
#define PX_REV_20 4
// The parentheses matter wherever the mask meets an &, which binds tighter than |. For 2.0, 4 & (1
// | 2) is 0, so CC100 does not exist there; without them, 4 & 1 | 2 would be 2 and the row would
// seem to match. T2112 carries this mask and T2113 carries PX_REV_20, so the two never match the
// same revision.
#define PX_REV_10_11 (PX_REV_10 | PX_REV_11)
// The value is 6, for identifiers that came with 1.1 and stayed. Take HC213: code 0 becomes bit 1
// and 6 & 1 is 0, so it is absent in 1.0, while code 1 becomes bit 2 and 6 & 2 is 2, so it is
// present.
#define PX_REV_11_20 (PX_REV_11 | PX_REV_20)
// The value is 7, which overlaps each of the results px11RevisionBit can return (1, 2 or 4), so
// such a row matches whatever the code is. The unknown row of the kind table is the opposite, with
// mask 0 that matches no revision. The bits are named one by one, so a bit added for a new
// revision has to be added here too, or the rows marked with this mask would not exist in that
// revision.
#define PX_REV_ALL (PX_REV_10 | PX_REV_11 | PX_REV_20)

// clang-format off
#define MARVOLEN_PX11_RECORD_KINDS(X) \
    X(1, IOGP, "IOGP", "File Identification Record v2", PX_REV_ALL) \
    X(2, OGP, "OGP", "File Identification Record", PX_REV_ALL) \
    X(3, CC, "CC", "Common Header Comment (context sensitive)", PX_REV_20) \
    X(4, CC000, "CC,0,0,0", "Comment (general)", PX_REV_20) \
    X(5, CC100, "CC,1,0,0", "Additional Information", PX_REV_10_11) \
    X(6, HC000, "HC,0,0,0", "File version history", PX_REV_20) \
    X(7, HC010, "HC,0,1,0", "Project Name", PX_REV_ALL) \
    X(8, HC020, "HC,0,2,0", "Survey Description", PX_REV_ALL) \
    X(9, HC030, "HC,0,3,0", "Geographic Extent", PX_REV_ALL) \
    X(10, HC040, "HC,0,4,0", "Client", PX_REV_ALL) \
    X(11, HC050, "HC,0,5,0", "Geophysical Contractor", PX_REV_ALL) \
    X(12, HC060, "HC,0,6,0", "Positioning Contractor", PX_REV_ALL) \
    X(13, HC070, "HC,0,7,0", "Position Processing Contractor", PX_REV_ALL) \
    X(14, HC080, "HC,0,8,0", "Preplot Producer", PX_REV_20) \
    X(15, HC090, "HC,0,9,0", "Bin Grid Producer", PX_REV_20) \
    X(16, HC100, "HC,1,0,0", "Reference Systems Summary Information", PX_REV_ALL) \
    X(17, HC110, "HC,1,1,0", "Units of Measure Definition", PX_REV_ALL) \
    X(18, HC111, "HC,1,1,1", "Example Unit Conversion", PX_REV_ALL) \
    X(19, HC120, "HC,1,2,0", "Time Reference System", PX_REV_ALL) \
    X(20, HC121, "HC,1,2,1", "Example Time Conversions", PX_REV_ALL) \
    X(21, HC130, "HC,1,3,0", "Coordinate Reference System Implicit Identification", PX_REV_ALL) \
    X(22, HC131, "HC,1,3,1", "Coordinate Reference System Related File Version", PX_REV_20) \
    X(23, HC140, "HC,1,4,0", "Coordinate Reference System Details (Explicit Definition)", PX_REV_ALL) \
    X(24, HC141, "HC,1,4,1", "Compound CRS Horizontal CRS Identification", PX_REV_ALL) \
    X(25, HC142, "HC,1,4,2", "Compound CRS Vertical CRS Identification", PX_REV_ALL) \
    X(26, HC143, "HC,1,4,3", "Base CRS Details", PX_REV_ALL) \
    X(27, HC144, "HC,1,4,4", "Geodetic Datum Details", PX_REV_ALL) \
    X(28, HC145, "HC,1,4,5", "Prime Meridian Details", PX_REV_ALL) \
    X(29, HC146, "HC,1,4,6", "Ellipsoid Details", PX_REV_ALL) \
    X(30, HC147, "HC,1,4,7", "Vertical Datum Details", PX_REV_ALL) \
    X(31, HC148, "HC,1,4,8", "Engineering Datum Details", PX_REV_ALL) \
    X(32, HC150, "HC,1,5,0", "Projection/Conversion Details", PX_REV_ALL) \
    X(33, HC151, "HC,1,5,1", "Projection/Conversion Method Details", PX_REV_ALL) \
    X(34, HC152, "HC,1,5,2", "Projection/Conversion Parameter Details", PX_REV_ALL) \
    X(35, HC160, "HC,1,6,0", "Coordinate System Details", PX_REV_ALL) \
    X(36, HC161, "HC,1,6,1", "Coordinate Axis Details", PX_REV_ALL) \
    X(37, HC170, "HC,1,7,0", "Coordinate Transformation Implicit Identification", PX_REV_ALL) \
    X(38, HC180, "HC,1,8,0", "Coordinate Transformation Name", PX_REV_ALL) \
    X(39, HC181, "HC,1,8,1", "Coordinate Transformation Details", PX_REV_ALL) \
    X(40, HC182, "HC,1,8,2", "Coordinate Transformation Method Details", PX_REV_ALL) \
    X(41, HC183, "HC,1,8,3", "Transformation Parameter File Details", PX_REV_ALL) \
    X(42, HC184, "HC,1,8,4", "Transformation Parameter Details", PX_REV_ALL) \
    X(43, HC190, "HC,1,9,0", "Example Point Conversion", PX_REV_ALL) \
    X(44, HC191, "HC,1,9,1", "Example point conversion (involving a dynamic CRS)", PX_REV_20) \
    X(45, HC200, "HC,2,0,0", "General Survey Configuration Information", PX_REV_ALL) \
    X(46, HC210, "HC,2,1,0", "Production System Information", PX_REV_ALL) \
    X(47, HC211, "HC,2,1,1", "Production System Attributes", PX_REV_ALL) \
    X(48, HC212, "HC,2,1,2", "Auxiliary Channel Definition", PX_REV_ALL) \
    X(49, HC213, "HC,2,1,3", "Attribute Record Type Definition", PX_REV_11_20) \
    X(50, HC220, "HC,2,2,0", "Receiver Type Definition", PX_REV_ALL) \
    X(51, HC221, "HC,2,2,1", "Receiver Attributes (Land and OBS seismic)", PX_REV_ALL) \
    X(52, HC230, "HC,2,3,0", "Object Summary Information", PX_REV_ALL) \
    X(53, HC231, "HC,2,3,1", "Positioning Object Attributes", PX_REV_ALL) \
    X(54, C1, "C1", "P1-Specific Header Comment", PX_REV_20) \
    X(55, H1000, "H1,0,0,0", "File Contents Description", PX_REV_ALL) \
    X(56, H1010, "H1,0,1,0", "File Processing Details", PX_REV_ALL) \
    X(57, H1020, "H1,0,2,0", "File Contents Attribute", PX_REV_ALL) \
    X(58, H1100, "H1,1,0,0", "P1/S1 Position Record Type Definitions", PX_REV_ALL) \
    X(59, H1101, "H1,1,0,1", "P1/S1 Position Record - Quality Definition", PX_REV_ALL) \
    X(60, H1200, "H1,2,0,0", "R1 Receiver Record Type Definition", PX_REV_ALL) \
    X(61, H1201, "H1,2,0,1", "R1 Receiver Record - Quality Definition", PX_REV_ALL) \
    X(62, H1220, "H1,2,2,0", "Seismic Receiver Group Definition", PX_REV_11_20) \
    X(63, H1300, "H1,3,0,0", "X1 Relation Record Definition", PX_REV_ALL) \
    X(64, H1400, "H1,4,0,0", "N1 Preplot Record Type Definition", PX_REV_ALL) \
    X(65, H1401, "H1,4,0,1", "N1 Preplot Record Type Attributes", PX_REV_11_20) \
    X(66, H1410, "H1,4,1,0", "N1 Preplot Additional Data Fields Definition", PX_REV_20) \
    X(67, H1500, "H1,5,0,0", "M1 Survey Perimeter Definition", PX_REV_ALL) \
    X(68, H1501, "H1,5,0,1", "M1 Survey Perimeter Attributes", PX_REV_20) \
    X(69, H1600, "H1,6,0,0", "D1 Current Prediction Record Definition", PX_REV_20) \
    X(70, A1, "A1", "Production System Attribute Record", PX_REV_11_20) \
    X(71, D1, "D1", "Current Prediction Data Record", PX_REV_20) \
    X(72, K10, "K1,0", "Shot Edits Record Definition", PX_REV_20) \
    X(73, K11, "K1,1", "Receiver Edits Record", PX_REV_20) \
    X(74, M1, "M1", "Survey Perimeter Positions", PX_REV_ALL) \
    X(75, N10, "N1,0", "Preplot Line Details", PX_REV_ALL) \
    X(76, N11, "N1,1", "Preplot Line: Single Position Record", PX_REV_ALL) \
    X(77, N12, "N1,2", "Preplot Line: Straight Line Segment Record", PX_REV_ALL) \
    X(78, N13, "N1,3", "Preplot Line: Arc Segment Record", PX_REV_ALL) \
    X(79, N14, "N1,4", "Preplot Line: Spiral Segment Record", PX_REV_ALL) \
    X(80, N15, "N1,5", "Preplot Line: additional data fields (only) record definition", PX_REV_20) \
    X(81, N16, "N1,6", "Receiver (streamer-mounted) preplot line: point position record definition", PX_REV_20) \
    X(82, P1, "P1", "Position Record", PX_REV_ALL) \
    X(83, R1, "R1", "Receiver Position Record", PX_REV_ALL) \
    X(84, S1, "S1", "Fired Energy Source Position Record", PX_REV_ALL) \
    X(85, X10, "X1,0", "Receiver Relation Record", PX_REV_ALL) \
    X(86, X11, "X1,1", "Source Relation Record", PX_REV_ALL) \
    X(87, C2, "C2", "P2-Specific Header Comment", PX_REV_20) \
    X(88, H2000, "H2,0,0,0", "Acquisition Line Prefix", PX_REV_ALL) \
    X(89, H2001, "H2,0,0,1", "Acquisition Line Details", PX_REV_ALL) \
    X(90, H2010, "H2,0,1,0", "Preplot Record Type Definition", PX_REV_ALL) \
    X(91, H2011, "H2,0,1,1", "Preplot Record Type Attributes", PX_REV_ALL) \
    X(92, H2012, "H2,0,1,2", "Preplot Additional Data Fields Definition", PX_REV_20) \
    X(93, H2020, "H2,0,2,0", "Preplot Line Details", PX_REV_ALL) \
    X(94, H2021, "H2,0,2,1", "Preplot Line: Single Position Record", PX_REV_ALL) \
    X(95, H2022, "H2,0,2,2", "Preplot Line: Line Segment Record", PX_REV_ALL) \
    X(96, H2023, "H2,0,2,3", "Preplot Line: Arc Segment Record", PX_REV_ALL) \
    X(97, H2024, "H2,0,2,4", "Preplot Line: Spiral Segment Record", PX_REV_ALL) \
    X(98, H2026, "H2,0,2,6", "Receiver (Streamer-mounted) Preplot Line: Point Position Record", PX_REV_20) \
    X(99, H2030, "H2,0,3,0", "Magnetic Variation Description", PX_REV_ALL) \
    X(100, H2031, "H2,0,3,1", "Magnetic Variation - General Information", PX_REV_ALL) \
    X(101, H2032, "H2,0,3,2", "Magnetic Variation - Data", PX_REV_ALL) \
    X(102, H2040, "H2,0,4,0", "Observed Speed of Sound - Definitions", PX_REV_ALL) \
    X(103, H2041, "H2,0,4,1", "Observed Speed of Sound - Profile", PX_REV_ALL) \
    X(104, H2050, "H2,0,5,0", "Tidal Correction - Port Definition", PX_REV_ALL) \
    X(105, H2051, "H2,0,5,1", "Tidal Correction - Harmonic Data", PX_REV_ALL) \
    X(106, H2052, "H2,0,5,2", "Tidal Correction - Correction Data", PX_REV_ALL) \
    X(107, H2100, "H2,1,0,0", "Vessel Reference Point Definition", PX_REV_ALL) \
    X(108, H2110, "H2,1,1,0", "Steered Point Definition", PX_REV_ALL) \
    X(109, H2111, "H2,1,1,1", "Pivot Point Definition", PX_REV_ALL) \
    X(110, H2112, "H2,1,1,2", "Shot Reference Point Definition", PX_REV_ALL) \
    X(111, H2113, "H2,1,1,3", "Streamer Steering Definition", PX_REV_ALL) \
    X(112, H2114, "H2,1,1,4", "Source Array Steering Definition", PX_REV_20) \
    X(113, H2115, "H2,1,1,5", "USBL System Definition", PX_REV_20) \
    X(114, H2120, "H2,1,2,0", "Vessel Time System Definition", PX_REV_ALL) \
    X(115, H2130, "H2,1,3,0", "Definition of General Event Data", PX_REV_ALL) \
    X(116, H2200, "H2,2,0,0", "Streamer Component Type Definitions", PX_REV_ALL) \
    X(117, H2201, "H2,2,0,1", "Receiver Record Type Definition", PX_REV_11_20) \
    X(118, H2210, "H2,2,1,0", "Streamer Layout Definition", PX_REV_ALL) \
    X(119, H2220, "H2,2,2,0", "Seismic Receiver Group Definitions", PX_REV_ALL) \
    X(120, H2300, "H2,3,0,0", "Gun Array Definition", PX_REV_ALL) \
    X(121, H2310, "H2,3,1,0", "Individual Gun Definition", PX_REV_ALL) \
    X(122, H2500, "H2,5,0,0", "Observation Type Definition", PX_REV_ALL) \
    X(123, H2510, "H2,5,1,0", "Positioning System Definition", PX_REV_ALL) \
    X(124, H2520, "H2,5,2,0", "Node Definition (fixed locations)", PX_REV_ALL) \
    X(125, H2530, "H2,5,3,0", "Node Definition (non-fixed locations)", PX_REV_ALL) \
    X(126, H2540, "H2,5,4,0", "Observation Definition", PX_REV_ALL) \
    X(127, H2541, "H2,5,4,1", "Observation Definition - Additional Definition", PX_REV_ALL) \
    X(128, H2542, "H2,5,4,2", "Differential Observation - follow up record", PX_REV_ALL) \
    X(129, H2543, "H2,5,4,3", "Composite Range - follow up record", PX_REV_ALL) \
    X(130, H2544, "H2,5,4,4", "Instrument Correction", PX_REV_ALL) \
    X(131, H2550, "H2,5,5,0", "Position Observation Definition", PX_REV_ALL) \
    X(132, H2600, "H2,6,0,0", "GNSS System Description", PX_REV_ALL) \
    X(133, H2610, "H2,6,1,0", "Definition of Differential Reference Stations", PX_REV_ALL) \
    X(134, H2620, "H2,6,2,0", "GNSS Receiver Definition", PX_REV_ALL) \
    X(135, H2650, "H2,6,5,0", "GNSS Receiver Raw Data Recording Definition", PX_REV_ALL) \
    X(136, H2651, "H2,6,5,1", "GNSS Receiver Raw Data - Header", PX_REV_ALL) \
    X(137, H2660, "H2,6,6,0", "Correction Source Definition", PX_REV_ALL) \
    X(138, H2661, "H2,6,6,1", "Correction Source Raw Data Recording Definition", PX_REV_ALL) \
    X(139, H2662, "H2,6,6,2", "Correction Source Raw Data - Header", PX_REV_ALL) \
    X(140, E2100, "E2,1,0,0", "General Event Data", PX_REV_ALL) \
    X(141, E2101, "E2,1,0,1", "Event Attribute Data", PX_REV_ALL) \
    X(142, T2052, "T2,0,5,2", "Tidal Correction - Realtime Correction Data", PX_REV_ALL) \
    X(143, T2110, "T2,1,1,0", "Auxiliary Seismic Channel Data", PX_REV_ALL) \
    X(144, T2112, "T2,1,1,2", "Steered Streamer Reference Update", PX_REV_10_11) \
    X(145, T2113, "T2,1,1,3", "Steered Streamer Reference Update v2", PX_REV_20) \
    X(146, T2114, "T2,1,1,4", "Steered Source Array Reference Update", PX_REV_20) \
    X(147, T2330, "T2,3,3,0", "Source Fired Event: Seismic Record Id and Local Offset", PX_REV_ALL) \
    X(148, T2331, "T2,3,3,1", "Source Fired Event and Gun Firing Data", PX_REV_ALL) \
    X(149, T2540, "T2,5,4,0", "Observation Data", PX_REV_ALL) \
    X(150, T2541, "T2,5,4,1", "Observation Parameters Update", PX_REV_ALL) \
    X(151, T2542, "T2,5,4,2", "Online Observation Definition", PX_REV_ALL) \
    X(152, T2550, "T2,5,5,0", "Position Data", PX_REV_ALL) \
    X(153, T2651, "T2,6,5,1", "GNSS Receiver Raw Data", PX_REV_ALL) \
    X(154, T2662, "T2,6,6,2", "Correction Source Raw Data", PX_REV_ALL) \
    X(155, C6, "C6", "P6-Specific Header Comment", PX_REV_20) \
    X(156, H6000, "H6,0,0,0", "File Contents Description", PX_REV_ALL) \
    X(157, H6010, "H6,0,1,0", "File Processing Details", PX_REV_ALL) \
    X(158, H6020, "H6,0,2,0", "File Contents Attribute", PX_REV_ALL) \
    X(159, H6100, "H6,1,0,0", "Bin Node Position Record Type Definitions", PX_REV_ALL) \
    X(160, H6200, "H6,2,0,0", "M6 Survey Perimeter Definition", PX_REV_ALL) \
    X(161, H6300, "H6,3,0,0", "Bin Grid Attributes", PX_REV_ALL) \
    X(162, B6, "B6", "Bin Node Position Record", PX_REV_ALL) \
    X(163, M6, "M6", "Survey Perimeter Positions", PX_REV_ALL)
// clang-format on

#include <cstdint>

namespace Domain {

// The fixed 16-bit type holds 0 to 163 with ample room, and a row number that did not fit would
// fail to compile. As a scoped enum it keeps short suffixes such as C1, P1 or M1 out of the Domain
// namespace, and it does not turn into an integer by itself: comparisons with plain kind numbers
// go through kindNumber.
enum class Px11RecordKind : std::int16_t {
    // Written by hand because the list starts at 1. It is also what a value-initialised
    // Px11RecordKind{} holds. Since the count leaves it out, a table indexed by kind needs
    // PX11_RECORD_KIND_COUNT + 1 rows, the last index being 163.
    Unknown = 0,
// Only the first two arguments are used: the row of "N1,1" becomes N11 = 76, and its texts and
// mask are dropped. The value is taken from the row and not from its position, so moving a row
// leaves its enumerator's number unchanged. The suffix has to be a valid C++ identifier, which is
// why it goes without the commas.
#define PX_KIND_ENUMERATOR(kind, suffix, identifier, name, revisions) suffix = kind,
    // A suffix used by two rows fails here as a redefinition. Two rows with the same number do
    // not, since the language lets enumerators share a value; the order check beside the kind
    // table in Px11RecordDefinitions.cpp stops that.
    MARVOLEN_PX11_RECORD_KINDS(PX_KIND_ENUMERATOR)
#undef PX_KIND_ENUMERATOR
};

// The kind number a record answers with getKind.
constexpr std::int32_t kindNumber(Px11RecordKind kind)
{
    // Widening from 16 to 32 bits loses nothing, and the result has the type of
    // Px11RecordKindInfo::kind and of the lookup functions' parameters. N11 gives 76 and Unknown
    // gives 0. Being constexpr, it can serve in the static_assert below.
    return static_cast<std::int32_t>(kind);
}

// The number of kinds of the list, the unknown record not counted.
inline constexpr std::int32_t PX11_RECORD_KIND_COUNT = 0
#define PX_KIND_COUNT(kind, suffix, identifier, name, revisions) +1
    MARVOLEN_PX11_RECORD_KINDS(PX_KIND_COUNT)
#undef PX_KIND_COUNT
    ;

// M6 stands for the last row. Inserting a row before it without renumbering makes the count 164
// while M6 stays 163, and the build stops; a row appended after M6 stops it too, until this line
// names the new last kind. A repeated number in the middle with the right total passes here and is
// caught by rowsInKindOrder. When the numbers move, the literal ranges in recordFamily have to
// move with them.
static_assert(kindNumber(Px11RecordKind::M6) == PX11_RECORD_KIND_COUNT, "the kinds are numbered 1 to the count");

}  // namespace Domain
