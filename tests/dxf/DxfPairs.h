#pragma once

// The code/value lines of a written DXF file, as the tests look at them.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace DxfTest {

using Pair = std::pair<std::string, std::string>;

// The code/value lines of a file; fails the test when a line does not end
// in CR LF.
inline std::vector<Pair> pairsOf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t nl = bytes.find("\r\n", pos);
        if (nl == std::string::npos) {
            ADD_FAILURE() << "line without CR LF at " << pos;
            break;
        }
        lines.push_back(bytes.substr(pos, nl - pos));
        pos = nl + 2;
    }
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        pairs.emplace_back(lines[i], lines[i + 1]);
    return pairs;
}

// The pairs of the entities section, from its first entity to its ENDSEC.
inline std::vector<Pair> entityPairs(const std::string& bytes)
{
    const std::vector<Pair> all = pairsOf(bytes);
    std::vector<Pair> out;
    bool in = false;
    for (const Pair& p : all) {
        if (!in && p == Pair{" 2", "ENTITIES"}) {
            in = true;
            continue;
        }
        if (in && p == Pair{" 0", "ENDSEC"})
            break;
        if (in)
            out.push_back(p);
    }
    return out;
}

// The value of the nth group with the code line given, or "<none>".
inline std::string valueOf(const std::vector<Pair>& pairs, const std::string& code, int nth = 0)
{
    for (const Pair& p : pairs)
        if (p.first == code && nth-- == 0)
            return p.second;
    return "<none>";
}

// One entity with its groups (its group 0 first).
struct Entity {
    std::vector<Pair> groups;
    std::string kind() const { return groups.front().second; }
    std::string value(int code, int nth = 0) const { return valueOf(groups, " " + std::to_string(code), nth); }
    double real(int code, int nth = 0) const { return std::stod(value(code, nth)); }
};

// The entities of a file; the VERTEX and SEQEND groups of a POLYLINE belong
// to it, so that its nth group 10 (from 1) is the x of its nth vertex.
inline std::vector<Entity> entitiesOf(const std::string& bytes)
{
    std::vector<Entity> out;
    for (const Pair& p : entityPairs(bytes)) {
        if (p.first == " 0" && p.second != "VERTEX" && p.second != "SEQEND")
            out.emplace_back();
        if (!out.empty())
            out.back().groups.push_back(p);
    }
    return out;
}

}  // namespace DxfTest
