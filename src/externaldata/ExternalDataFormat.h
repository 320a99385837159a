#pragma once

// A letter format turned into fields, checked against what the file's type
// needs.
//
// Each letter names the kind of field it stands for; a run of one letter is
// one field. In a fixed-width file the run covers the columns of the field,
// in a delimited file it stands for the next field between delimiters.
// Positions and widths count characters (Unicode code points).

#include "foundation/ModuleErrorHandler.h"
#include "externaldata/ExdatField.h"
#include "project/ExdatParms.h"

#include <string>
#include <string_view>
#include <vector>

namespace Domain {

class ExternalDataFormat : public App::ModuleErrorHandler {
public:
    // Parses the description's format and validates it; never fails: ask
    // hasErrors() afterwards.
    explicit ExternalDataFormat(const ExdatParms& parms);

    // Rebuilds Fields from the format text: one field per run of equal
    // characters (blanks and other characters form runs too).
    void parse(std::string_view format);

    // The code of one format letter; monthNamed is true when the format
    // holds the letter M anywhere.
    ExdatFieldCode fieldCodeOf(char32_t letter, bool monthNamed) const;

    // Adds at most one error text, again on every call; nothing for a .shp
    // or .dxf data file, which is not read through the format.
    void validate();

    std::vector<ExdatField> Fields;
    bool HasSPField = false;  // set by validate
    ExdatParms Parms;         // own copy; a "^t" delimiter is a tab here
};

}  // namespace Domain
