/*
 * Checks relation records against positions seen earlier, and survey perimeters for their segment
 * methods and closing node, using records built in code instead of parsed lines. For relations,
 * the source and receiver positions are first added to a Px11X1Check; a relation record is then
 * looked up in them, and the differences are collected as messages. Perimeter positions go into an
 * otherwise empty header and through the whole integrity checker with a single switch on, so that
 * its findings can be compared with their kind and line.
 */
#include "CheckFixtures.h"
#include "px/check/Px11X1Check.h"
#include "px/header/Px11EntitiesP1.h"
#include "px/header/Px11EntitiesP6.h"

#include <gtest/gtest.h>

namespace PxRelationTest {

using Domain::Px11X1Check;
using Domain::Px11::Variant;

// Point, line name and index are what a relation finds its source by. The refs and names are
// compared only after that match, so a difference in them gives its own message and not "unable to
// find".
Domain::Px11::P1_FiredEnergySourcePositionRecord source(double point, const std::string& line, int index,
                                                        std::vector<std::int32_t> refs,
                                                        std::vector<std::string> names)
{
    Domain::Px11::P1_FiredEnergySourcePositionRecord s;
    s.acquisitionPointNumber = Variant(point, 2);
    s.acquisitionLineName = line;
    s.indexNumber = index;
    s.objectReferenceNumber = std::move(refs);
    s.objectShortName = std::move(names);
    return s;
}

// A receiver carries one reference and one name, where a source carries lists of them.
Domain::Px11::P1_ReceiverPositionRecord receiver(double point, const std::string& line, int index, int ref,
                                                 const std::string& name)
{
    Domain::Px11::P1_ReceiverPositionRecord r;
    r.acquisitionPointNumber = Variant(point, 2);
    r.acquisitionLineName = line;
    r.indexNumber = index;
    r.objectReferenceNumber = ref;
    r.objectShortName = name;
    return r;
}

// X1,0 naming source 1001 on S10 index 1 (refs, names) and receivers 1 to
// 3 on R10 index 1, type 7 "STR".
Domain::Px11::P1_ReceiverRelationRecord relation(double sourcePoint, std::vector<std::int32_t> refs,
                                                 std::vector<std::string> names)
{
    // The receiver side is fixed to values that the receivers of the test carry, so any message in
    // the cases comes from the source side.
    Domain::Px11::P1_ReceiverRelationRecord x;
    x.sourceAcquisitionLineName = "S10";
    x.sourceAcqPointNumber = Variant(sourcePoint, 2);
    x.sourceIndexNumber = 1;
    x.sourceRefNumber = std::move(refs);
    x.sourceShortName = std::move(names);
    x.receiverAcquisitionLineName = "R10";
    x.fromReceiverAcqPointNumber = Variant(1.0, 2);
    x.toReceiverAcqPointNumber = Variant(3.0, 2);
    x.receiverIndexNumber = 1;
    x.receiverTypeReferenceNumber = 7;
    x.receiverTypeShortName = "STR";
    return x;
}

TEST(Px11X1Check, ReceiverRelationCases)
{
    struct Case {
        std::string name;
        std::vector<Domain::Px11::P1_FiredEnergySourcePositionRecord> sources;
        Domain::Px11::P1_ReceiverRelationRecord x1;
        std::vector<std::string> messages;
    };
    // Only the two ends of the range 1 to 3 are added. Receiver 2 is absent and no case expects a
    // message about it, so the check looks up the ends and not the points between.
    const auto rx = [](Px11X1Check& check) {
        check.addReceiverPosition(receiver(1, "R10", 1, 7, "STR"));
        check.addReceiverPosition(receiver(3, "R10", 1, 7, "STR"));
    };
    const std::string missing = "unable to find S1 record at acquisition point number ";
    // In the first case the second reference is 9 against 4 and the relation has one name against
    // two, yet nothing is reported: agreement of the first entries is enough. Names are compared
    // with case, so "g2" differs from "G2". The point has no tolerance: 1001.0000001 does not find
    // 1001. Of two sources with the same key the one added first is used; the second, with 5 and
    // "G5", would give two messages.
    const std::vector<Case> cases = {
        {"all match", {source(1001, "S10", 1, {3, 4}, {"G1", "G2"})}, relation(1001, {3, 9}, {"G1"}), {}},
        {"no S1 yet", {}, relation(1001, {3}, {"G1"}), {missing + "1001"}},
        {"other line name", {source(1001, "S11", 1, {3}, {"G1"})}, relation(1001, {3}, {"G1"}), {missing + "1001"}},
        {"other index", {source(1001, "S10", 2, {3}, {"G1"})}, relation(1001, {3}, {"G1"}), {missing + "1001"}},
        {"point not exactly equal", {source(1001, "S10", 1, {3}, {"G1"})}, relation(1001.0000001, {3}, {"G1"}),
         {missing + "1001.0000001"}},
        {"both differ, OBJREF first",
         {source(1001, "S10", 1, {4}, {"G2"})},
         relation(1001, {3}, {"g2"}),
         {"OBJREF given in field 11 Source Ref Number is 3 but OBJREF in matching S1 record is 4",
          "OBJNAME given in field 12 Source Short Name is g2 but OBJNAME in matching S1 record is G2"}},
        {"first of two equal positions",
         {source(1001, "S10", 1, {3}, {"G1"}), source(1001, "S10", 1, {5}, {"G5"})},
         relation(1001, {3}, {"G1"}),
         {}},
        {"empty lists on both sides", {source(1001, "S10", 1, {}, {})}, relation(1001, {}, {}), {}},
    };
    for (const Case& c : cases) {
        // The check remembers the positions it is given, so each case needs a new one. Positions
        // must be added before the relation is checked, as the case without a source shows.
        Px11X1Check check;
        rx(check);
        for (const auto& s : c.sources)
            check.addSourcePosition(s);
        std::vector<std::string> messages;
        EXPECT_EQ(check.checkAgainstReceivers(c.x1, messages), c.messages.empty()) << c.name;
        EXPECT_EQ(messages, c.messages) << c.name;
    }
}

TEST(Px11X1Check, SourceRelationLooksUpReceiverAndBothSourceEnds)
{
    Px11X1Check check;
    check.addReceiverPosition(receiver(501, "R10", 1, 7, "STR"));
    check.addSourcePosition(source(1001, "S10", 1, {3}, {"G1"}));
    Domain::Px11::P1_SourceRelationRecord x;
    x.receiverAcquisitionLineName = "R10";
    x.receiverAcqPointNumber = Variant(501.0, 2);
    x.receiverIndexNumber = 1;
    // The receiver was added with type 7, so it is found and only its reference differs.
    x.receiverTypeReferenceNumber = 8;
    x.receiverTypeShortName = "STR";
    x.sourceAcquisitionLineName = "S10";
    x.fromSourceAcqPointNumber = Variant(1001.0, 2);
    // The "from" end at 1001 exists and the "to" end does not. Both this and the receiver
    // difference are expected, so the first fault does not end the check.
    x.toSourceAcqPointNumber = Variant(1002.5, 2);
    x.sourceIndexNumber = 1;
    x.sourceRefNumber = 3;
    x.sourceShortName = "G1";
    std::vector<std::string> messages;
    EXPECT_FALSE(check.checkAgainstSources(x, messages));
    const std::vector<std::string> expected = {
        "OBJREF given in field 11 Receiver Type Reference Number is 8 but OBJREF in matching R1 record is 7",
        "unable to find \"to\" S1 record at acquisition point number 1002.5"};
    EXPECT_EQ(messages, expected);
}

// Perimeter positions -------------------------------------------------------

Domain::Px11::P6_SurveyPerimeterPositions node(int perimeter, int point, int method, const std::string& e,
                                               const std::string& n, int line)
{
    Domain::Px11::P6_SurveyPerimeterPositions p;
    p.perimeterNumber = perimeter;
    p.pointNumber = point;
    p.segmentComputationMethodToNextPoint = method;
    // Coordinates are given as text because the closing node is compared as text: "1.00" does not
    // repeat "1.0".
    p.crsACoordinate1 = Variant(e, 2);
    p.crsACoordinate2 = Variant(n, 2);
    // The CRS B values are equal in all nodes, so they can never make a closing node differ from
    // the first.
    p.crsBCoordinate1 = Variant("1", 2);
    p.crsBCoordinate2 = Variant("1", 2);
    p.lineNumber = line;
    return p;
}

std::vector<PxCheckTest::Finding> checkPerimeters(std::vector<Domain::Px11::P6_SurveyPerimeterPositions> positions)
{
    Domain::Px11Header header;
    Domain::Px11Header invalid;
    Domain::PxRecordsVariantData variants;
    header.p6.surveyPerimeterPositions = std::move(positions);
    // With the other switches off, the records missing from this nearly empty header give no
    // findings and only the perimeter rules speak.
    Domain::Px11CheckSwitches switches = PxCheckTest::allSwitchesOff();
    switches.checkM6Perimeters = true;
    Domain::Px11IntegrityChecker checker(6, 2, switches, &header, &invalid, &variants, "");
    checker.checkHeader();
    return PxCheckTest::findingsOf(checker.getErrors());
}

TEST(Px11PerimeterChecks, SegmentMethodsAndClosingNode)
{
    // Stands for a blank field 6, which is required on the closing node and an error on the
    // others.
    constexpr int NONE = Domain::Px11::PX11_INTEGER_NONE;
    const std::string method = "field 6 \"Segment Computation Method to next point\" ";
    struct Case {
        std::string name;
        std::vector<Domain::Px11::P6_SurveyPerimeterPositions> positions;
        std::vector<PxCheckTest::Finding> findings;
    };
    // The last node of a perimeter is its closing node, even if it is the only one: a single node
    // repeats itself correctly but must not have a method. The inner nodes need a method from 1 to
    // 5, and 0 and 6 try both sides of that range. Coordinates and point number of the closing
    // node are checked separately, so one node can give two findings. Two blank coordinates count
    // as equal, which leaves only the finding for each blank.
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"one node with a method", {node(1, 1, 3, "1.0", "2.0", 5)},
         {{163, 5, "Field 6 \"Segment Computation Method to next point\" should not be given for (n+1)th point"}}},
        {"closed ring",
         {node(1, 1, 1, "1.0", "2.0", 5), node(1, 2, 2, "3.0", "2.0", 6), node(1, 1, NONE, "1.0", "2.0", 7)},
         {}},
        {"methods 0, 6, blank",
         {node(1, 1, 0, "1.0", "2.0", 5), node(1, 2, 6, "3.0", "2.0", 6), node(1, 3, NONE, "3.0", "4.0", 7),
          node(1, 1, NONE, "1.0", "2.0", 8)},
         {{163, 5, "Invalid value for " + method + ", should be between 1 and 5"},
          {163, 6, "Invalid value for " + method + ", should be between 1 and 5"},
          {163, 7, "Mandatory " + method + " is blank"}}},
        {"closing node differs in text and point",
         {node(1, 1, 1, "1.0", "2.0", 5), node(1, 2, 1, "3.0", "2.0", 6), node(1, 9, NONE, "1.00", "2.0", 7)},
         {{163, 7,
           "PERIMREF 1, coordinates of the first node should be repeated at the end of the list as the (n+1)th "
           "node:\n    expected: 1.0, 2.0, \n    found:    1.00, 2.0, "},
          {163, 7, "PERIMREF 1, (n+1)th point number should be the same as the first one:\n    expected: 1\n"
                   "    found:    9"}}},
        {"a perimeter taken up again: its earlier last nodes are inner ones",
         {node(1, 1, 0, "1.0", "2.0", 5), node(2, 1, NONE, "5.0", "5.0", 6), node(1, 2, NONE, "3.0", "2.0", 7),
          node(2, 1, 2, "5.0", "5.0", 8), node(1, 1, 4, "1.0", "2.0", 9)},
         {{163, 5, "Invalid value for " + method + ", should be between 1 and 5"},
          {163, 7, "Mandatory " + method + " is blank"},
          {163, 9, "Field 6 \"Segment Computation Method to next point\" should not be given for (n+1)th point"},
          {163, 6, "Mandatory " + method + " is blank"},
          {163, 8, "Field 6 \"Segment Computation Method to next point\" should not be given for (n+1)th point"}}},
        {"perimeters grouped by number, blank coordinate",
         {node(2, 1, 1, "5.0", "5.0", 5), node(1, 1, 1, "", "2.0", 6), node(2, 1, NONE, "5.0", "5.0", 7),
          node(1, 1, NONE, "", "2.0", 8)},
         {{163, 6, "Mandatory field 7 \"CRS A Coordinate 1\"  is blank"},
          {163, 8, "Mandatory field 7 \"CRS A Coordinate 1\"  is blank"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkPerimeters(c.positions), c.findings) << c.name;
}

}  // namespace PxRelationTest
