#pragma once

// The key map of a Kestine design version: one row per plain key of a
// ".ppf" file with its section, how its text is read, the value an absent
// key takes (as text), the project-file key of the field it fills and that
// field. The version reader runs over the rows in order; the lists, data-file
// descriptions, header lines and the vessel's streamers have readers of
// their own.

#include "import/kestine/KestineVocabularies.h"
#include "project/MarvolenProject.h"
#include "project/ParmDescriptor.h"

#include <span>
#include <string_view>

namespace App {

// The sections a row's key lies in (named per version).
enum class KestineSection { General, Base4D, Header, SourceInfo, ThreeDSegmented, ShapeFile, Coastline };

enum class KestineKind {
    Integer,       // a whole number; malformed text gives the default
    Number,        // point decimal; malformed text gives 0
    Boolean,       // an integer, non-zero is true
    Character,     // the first character
    Text,          // as stored
    TextUnquoted,  // "<<" and ">>" removed from a longer text holding both
    Path,          // as TextUnquoted, then made a path of this machine
    Enumerated,    // a word decoded by the row's vocabulary
    RecordLetter,  // C, S, V, Z, A to a record type; any other leaves it
};

struct KestineKeyRow {
    std::string_view key;
    KestineSection section;
    KestineKind kind;
    std::string_view defaultText;
    std::string_view projectKey;
    KestineVocabulary vocabulary;
    ParmField<MarvolenProject> field;
};

std::span<const KestineKeyRow> kestineKeyMap();

// The section's bare name ("General").
std::string_view kestineSectionName(KestineSection section);

}  // namespace App
