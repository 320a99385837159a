// The survey perimeter checks of M1 and M6 positions: mandatory
// coordinates, the segment computation method of every node but the
// closing one, and the closing node repeating the first node.

#include "px/check/Px11IntegrityChecker.h"

#include "px/header/Px11HeaderRecords.h"

#include <map>

namespace Domain {

namespace {

// Blank only when the data type is known: an untyped value never is.
bool isBlank(Px11::Px11TypedValue value)
{
    return value.dataType != 0 && !value.hasValue;
}
bool isBlank(const Px11::Variant& value)
{
    return isBlank(Px11::Px11TypedValue{value.getDataType(), value.hasValue()});
}

std::string coordinatesText(const Px11::Variant& c1, const Px11::Variant& c2, const Px11::Variant& c3)
{
    std::string text(c1.getText());
    return text.append(", ").append(c2.getText()).append(", ").append(c3.getText());
}

// A text that is no number is not blank: the record's own check names it.
bool isBlankField(const Px11::Variant& value)
{
    return isBlank(value) && Px11::textStandsForNone(Px11::trimView(value.getText()));
}

}  // namespace

void Px11IntegrityChecker::checkMandatoryCoordinates(const Px11::Px11Entity& entity, std::int32_t fieldNumber,
                                                     const std::string& crsLabel, Px11::Variant coordinate1,
                                                     Px11::Variant coordinate2)
{
    if (isBlankField(coordinate1))
        errorHandler.addError("Mandatory " + fieldLabel(fieldNumber, crsLabel + " Coordinate 1", false) + " is blank",
                              entity);
    if (isBlankField(coordinate2))
        errorHandler.addError(
            "Mandatory " + fieldLabel(fieldNumber + 1, crsLabel + " Coordinate 2", false) + " is blank", entity);
}

std::vector<Px11IntegrityChecker::PerimeterRun> Px11IntegrityChecker::checkM1Perimeters()
{
    return checkPerimeterPositions(header->p1.surveyPerimeterPositions);
}

void Px11IntegrityChecker::checkM6Perimeters()
{
    checkPerimeterPositions(header->p6.surveyPerimeterPositions);
}

// Over a header list, plain or compact (whose entities are taken out as
// copies): of each position only the members read here are asked for, as
// stored (CRS B's coordinates only at the first position of a line); a
// position is taken out whole only for a finding. A perimeter holds its
// first and last nodes and those before the last whose method is blank or
// out of range, so that a valid list needs no room a node. The runs of one
// perimeter number are given back.
template <class List>
std::vector<Px11IntegrityChecker::PerimeterRun> Px11IntegrityChecker::checkPerimeterPositions(const List& positions)
{
    using Position = typename List::value_type;
    struct Node {
        std::size_t place;
        std::int32_t method;
    };
    struct Perimeter {
        std::size_t first;
        Node last;
        std::vector<Node> faulty;
    };
    const auto faultyMethod = [](std::int32_t m) { return m == Px11::PX11_INTEGER_NONE || m < 1 || m > 5; };
    std::map<std::int32_t, Perimeter> perimeters;
    std::vector<PerimeterRun> runs;
    // The perimeter of the position before.
    Perimeter* open = nullptr;
    std::int32_t previousLine = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::int32_t line = Px11::px11LineNumberAt(positions, i);
        const bool lineStarts = i == 0 || previousLine != line;
        if (isBlank(Px11::px11TypedValueAt<&Position::crsACoordinate1>(positions, i))
            || isBlank(Px11::px11TypedValueAt<&Position::crsACoordinate2>(positions, i))
            || (lineStarts
                && (isBlank(Px11::px11TypedValueAt<&Position::crsBCoordinate1>(positions, i))
                    || isBlank(Px11::px11TypedValueAt<&Position::crsBCoordinate2>(positions, i))))) {
            const Position p = positions[i];
            checkMandatoryCoordinates(p, 7, "CRS A", p.crsACoordinate1, p.crsACoordinate2);
            if (lineStarts)
                checkMandatoryCoordinates(p, 10, "CRS B", p.crsBCoordinate1, p.crsBCoordinate2);
        }
        previousLine = line;
        const std::int32_t number = Px11::px11IntegerAt<&Position::perimeterNumber>(positions, i);
        const Node node{i, Px11::px11IntegerAt<&Position::segmentComputationMethodToNextPoint>(positions, i)};
        if (!open || number != runs.back().number) {
            const auto [at, added] = perimeters.try_emplace(number, Perimeter{i, node, {}});
            open = &at->second;
            runs.push_back({number, i, i});
            if (added) {
                runs.back().end = i + 1;
                continue;
            }
        }
        runs.back().end = i + 1;
        if (faultyMethod(open->last.method))
            open->faulty.push_back(open->last);
        open->last = node;
    }

    const std::string method = "Segment Computation Method to next point";
    for (const auto& [number, nodes] : perimeters) {
        for (const Node& node : nodes.faulty)
            errorHandler.addError(node.method == Px11::PX11_INTEGER_NONE
                                      ? "Mandatory " + fieldLabel(6, method, false) + " is blank"
                                      : "Invalid value for " + fieldLabel(6, method, false)
                                            + ", should be between 1 and 5",
                                  positions[node.place]);
        if (nodes.last.method != Px11::PX11_INTEGER_NONE)
            errorHandler.addError(fieldLabel(6, method, true) + "should not be given for (n+1)th point",
                                  positions[nodes.last.place]);
        const auto& first = positions[nodes.first];
        const auto& last = positions[nodes.last.place];
        const std::string perimeter = "PERIMREF " + std::to_string(first.perimeterNumber) + ", ";
        if (first.crsACoordinate1.differs(last.crsACoordinate1) || first.crsACoordinate2.differs(last.crsACoordinate2)
            || first.crsACoordinate3.differs(last.crsACoordinate3))
            errorHandler.addError(
                perimeter + "coordinates of the first node should be repeated at the end of the list as the (n+1)th "
                            "node:\n    expected: "
                    + coordinatesText(first.crsACoordinate1, first.crsACoordinate2, first.crsACoordinate3)
                    + "\n    found:    "
                    + coordinatesText(last.crsACoordinate1, last.crsACoordinate2, last.crsACoordinate3),
                last);
        if (first.pointNumber != last.pointNumber)
            errorHandler.addError(perimeter + "(n+1)th point number should be the same as the first one:\n"
                                              "    expected: "
                                      + std::to_string(first.pointNumber)
                                      + "\n    found:    " + std::to_string(last.pointNumber),
                                  last);
    }
    return runs;
}

}  // namespace Domain
