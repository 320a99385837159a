/*
 * Pins what the record kind table and the reference type names answer at their edges and at chosen
 * entries. The tests go from kind number to text, family and predicate, and the macro test goes
 * from the table's rows through the enumerators back to the identifiers. They share no state and
 * can run in any order.
 */
#include "px/values/Px11RecordDefinitions.h"
#include "px/values/RefType.h"

#include <gtest/gtest.h>

#include <set>

using namespace Domain;

TEST(Px11RecordDefinitionsTest, KindTexts)
{
    EXPECT_EQ(recordIdentifierText(0), "UNKNOWN");
    EXPECT_EQ(recordNameText(0), "UNKNOWN");
    EXPECT_EQ(recordLabel(0), "\"UNKNOWN - UNKNOWN\"");
    EXPECT_EQ(recordLabel(7), "\"HC,0,1,0 - Project Name\"");
    // One past the last kind and one below 0. Unlike kind 0, which reads UNKNOWN, these give empty
    // texts, and the label keeps only its quotes and separator.
    for (int kind : {164, -1}) {
        EXPECT_EQ(recordIdentifierText(kind), "");
        EXPECT_EQ(recordNameText(kind), "");
        EXPECT_EQ(recordLabel(kind), "\" - \"");
    }
    // Names may repeat between kinds, so a name alone does not identify one; the identifier in the
    // label tells 55 and 156 apart.
    EXPECT_EQ(recordNameText(55), recordNameText(156));
    EXPECT_EQ(recordLabel(55), "\"H1,0,0,0 - File Contents Description\"");
    EXPECT_EQ(recordLabel(156), "\"H6,0,0,0 - File Contents Description\"");
    EXPECT_EQ(recordNameText(44), "Example point conversion (involving a dynamic CRS)");
    EXPECT_EQ(recordNameText(81), "Receiver (streamer-mounted) preplot line: point position record definition");
    EXPECT_EQ(recordNameText(98), "Receiver (Streamer-mounted) Preplot Line: Point Position Record");
    EXPECT_EQ(recordIdentifierText(24), "HC,1,4,1");
    EXPECT_EQ(recordIdentifierText(163), "M6");
}

TEST(Px11RecordDefinitionsTest, IdentifiersAreUniqueAndFamiliesFollowRanges)
{
    std::set<std::string> identifiers;
    // The second member of insert's result is false for a duplicate, which reports the later of
    // the two kinds.
    for (int kind = 1; kind <= 163; ++kind)
        EXPECT_TRUE(identifiers.insert(recordIdentifierText(kind)).second) << kind;

    // First and last kind of each family: 1 to 53, 54 to 86, 87 to 154 and 155 to 163. A boundary
    // moved by one fails here.
    const std::pair<int, int> bounds[] = {{1, 0}, {53, 0}, {54, 1}, {86, 1}, {87, 2}, {154, 2}, {155, 6}, {163, 6}};
    for (const auto& [kind, family] : bounds)
        EXPECT_EQ(recordFamily(kind), family) << kind;
}

TEST(Px11RecordDefinitionsTest, KindPredicates)
{
    std::set<int> comments, crsGroup;
    for (int kind = 0; kind <= 163; ++kind) {
        if (isCommentRecordKind(kind))
            comments.insert(kind);
        if (isCRSGroupRecordKind(kind))
            crsGroup.insert(kind);
    }
    EXPECT_EQ(comments, (std::set<int>{3, 4, 5, 54, 87, 155}));
    // The group has a gap: 21 belongs, 22 does not, and 23 to 36 do, so a single range from 21
    // would be wrong.
    std::set<int> expected{21};
    for (int kind = 23; kind <= 36; ++kind)
        expected.insert(kind);
    EXPECT_EQ(crsGroup, expected);
}

// Every enumerator is its identifier without commas and answers with the
// identifier of its own row.
TEST(Px11RecordDefinitionsTest, KindEnumeratorsNameTheirIdentifiers)
{
// For "HC,1,4,1" the bare text is HC141, which must equal the suffix. The braces give each row its
// own bare variable.
#define PX_CHECK_KIND(kind, suffix, identifier, name, revisions)                          \
    {                                                                                     \
        std::string bare = identifier;                                                    \
        std::erase(bare, ',');                                                            \
        EXPECT_EQ(bare, #suffix);                                                         \
        EXPECT_EQ(recordIdentifierText(kindNumber(Px11RecordKind::suffix)), identifier); \
    }
    MARVOLEN_PX11_RECORD_KINDS(PX_CHECK_KIND)
#undef PX_CHECK_KIND
    EXPECT_EQ(PX11_RECORD_KIND_COUNT, 163);
    // Fixed numbers are needed as well, since the rows above never compare their kind column and
    // would still agree after a consistent renumbering.
    EXPECT_EQ(kindNumber(Px11RecordKind::HC130), 21);
    EXPECT_EQ(kindNumber(Px11RecordKind::N11), 76);
    EXPECT_EQ(recordLabel(Px11RecordKind::HC170),
              "\"HC,1,7,0 - Coordinate Transformation Implicit Identification\"");
}

TEST(Px11RecordDefinitionsTest, RefTypeNames)
{
    EXPECT_EQ(refTypeName(0), "UNKNOWN");
    EXPECT_EQ(refTypeName(38), "P1RXTYPEREF");
    EXPECT_EQ(refTypeName(39), "P1RXTYPEREF");
    EXPECT_EQ(refTypeName(40), "P1TYPEREF");
    EXPECT_EQ(refTypeName(41), "P1TYPEREF");
    EXPECT_EQ(refTypeName(Px11::OBJFULLNAME), "Object Full Name");
    EXPECT_EQ(refTypeName(71), "VERREF");
    // Out of range gives a text of its own, distinct from the UNKNOWN of type 0; 71 still has a
    // name.
    EXPECT_EQ(refTypeName(72), "<unknown type ref>");
    EXPECT_EQ(refTypeName(-1), "<unknown type ref>");
}
