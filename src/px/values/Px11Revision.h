#pragma once

// The format revisions of the P1/11 family and the revision code a file's
// reading, building and checking carry: the code of 1.0, of 1.1 or of 2.0.
// Every code but those of 1.0 and 1.1 follows the rules of 2.0.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Domain {

enum class Px11Revision : std::int32_t {
    V1_0 = 0,
    V1_1 = 1,
    V2_0 = 2,
};

constexpr std::int32_t revisionCode(Px11Revision revision)
{
    return static_cast<std::int32_t>(revision);
}

// The revisions with the "Format Version Number" of their file
// identification record and its text.
struct Px11RevisionInfo {
    Px11Revision revision;
    double versionNumber;
    std::string_view name;
};

inline constexpr Px11RevisionInfo PX11_REVISIONS[] = {
    {Px11Revision::V1_0, 1.0, "1.0"},
    {Px11Revision::V1_1, 1.1, "1.1"},
    {Px11Revision::V2_0, 2.0, "2.0"},
};

// The older revisions 1.0 and 1.1.
constexpr bool isRevision1x(std::int32_t code)
{
    return code == revisionCode(Px11Revision::V1_0) || code == revisionCode(Px11Revision::V1_1);
}

// The rules of revision 2.0: every code but those of 1.0 and 1.1.
constexpr bool isRevision20(std::int32_t code)
{
    return !isRevision1x(code);
}

// The code of a format version number: exactly 1.0 or 1.1 gives theirs,
// any other number that of 2.0.
constexpr std::int32_t formatVersionCode(double number)
{
    for (const Px11RevisionInfo& info : PX11_REVISIONS)
        if (info.versionNumber == number)
            return revisionCode(info.revision);
    return revisionCode(Px11Revision::V2_0);
}

// The format version number of a code; 0 for a code without a revision.
constexpr double formatVersionNumber(std::int32_t code)
{
    for (const Px11RevisionInfo& info : PX11_REVISIONS)
        if (revisionCode(info.revision) == code)
            return info.versionNumber;
    return 0.0;
}

// The codes of the table.
constexpr bool isRevisionCode(std::int32_t code)
{
    return formatVersionNumber(code) != 0.0;
}

// The place of a code's revision in the table (a code without a revision
// follows 2.0), for lists a revision an entry.
constexpr std::size_t revisionIndex(std::int32_t code)
{
    return static_cast<std::size_t>(isRevision20(code) ? revisionCode(Px11Revision::V2_0) : code);
}

// "1.0", "1.1" or "2.0"; empty for a code without a revision.
constexpr std::string_view revisionName(std::int32_t code)
{
    for (const Px11RevisionInfo& info : PX11_REVISIONS)
        if (revisionCode(info.revision) == code)
            return info.name;
    return {};
}

}  // namespace Domain
