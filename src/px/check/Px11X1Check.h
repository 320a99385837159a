#pragma once

// The check of the relation records of a P1/11 file: an X1,0 record names
// one S1 source position and a range of R1 receiver positions, an X1,1
// record one receiver and a range of sources. Each named position must have
// been read earlier in the file (same acquisition point number, line name
// and index number), with the same object reference and short name.
//
// S1 and R1 records are recorded as the reader meets them; a look-up adds
// nothing. Per position four details are kept, the line and object names
// once per distinct text, so a file of millions of positions stays small.
// Used by one thread.

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Domain {

namespace Px11 {
class P1_FiredEnergySourcePositionRecord;
class P1_ReceiverPositionRecord;
class P1_ReceiverRelationRecord;
class P1_SourceRelationRecord;
}  // namespace Px11

class Px11X1Check {
public:
    struct PosRecDetails {
        std::uint32_t lineName = 0;  // index into the shared names
        std::int32_t indexNumber = 0;
        std::int32_t objRef = 0;
        std::uint32_t objName = 0;  // index into the shared names
    };

    void addSourcePosition(const Px11::P1_FiredEnergySourcePositionRecord& record);
    void addReceiverPosition(const Px11::P1_ReceiverPositionRecord& record);
    // Appends the findings; true when messages is empty afterwards.
    bool checkAgainstReceivers(const Px11::P1_ReceiverRelationRecord& record, std::vector<std::string>& messages) const;
    bool checkAgainstSources(const Px11::P1_SourceRelationRecord& record, std::vector<std::string>& messages) const;

    // "1001", "1001.5": at most 15 significant digits, no trailing zeros.
    static std::string pointNumberText(double pointNumber);

private:
    using PositionMap = std::map<double, std::vector<PosRecDetails>>;

    struct Expected {
        double pointNumber;
        const std::string& lineName;
        std::int32_t indexNumber;
        std::int32_t objRef;
        std::int32_t objRefField;
        const char* objRefLabel;
        const std::string& objName;
        std::int32_t objNameField;
        const char* objNameLabel;
        const char* recordLabel;
    };

    std::uint32_t nameIndex(const std::string& name);
    void checkRelatedPosition(const PositionMap& positions, const Expected& expected,
                              std::vector<std::string>& messages) const;

    std::vector<std::string> names_;
    std::unordered_map<std::string, std::uint32_t> nameIndices_;
    PositionMap sourcePositions;
    PositionMap receiverPositions;
};

}  // namespace Domain
