/*
 * Builds the help for a format description by joining those of seventeen fixed texts that suit its
 * type and flags. The texts sit in one array, and exdatHelpText pairs it with an array of flags by
 * position, so the two must stay in step. The letter meanings given here describe what
 * ExternalDataFormat::fieldCodeOf does, so a change to the letters there has to be carried over to
 * these texts.
 */
#include "externaldata/ExdatHelpTexts.h"

namespace Domain {

// The entry numbers count from 1 while the flags in exdatHelpText count from 0, so text 9 goes
// with shown[8]. Each text ends with a blank line because the texts are joined without a
// separator. Neighbouring literals merge into one entry until a comma ends it; a lost comma would
// join two entries, shift the later ones and leave the last one empty.
const std::array<std::string_view, 17> kExdatHelpTexts = {
    // 1: type 2
    "USING LINE NUMBER:\nn = line name/number (max 12 characters)\np = first SP number in line\n"
    "    (optional, FSP only, others to be blank or 0)\n\n",
    // 2: type 0
    "USING TIME:\ny = year\nM = month (optional), if named must be at least 3 chars\n"
    "d = day of year, or day of month if month is specified\nh = hour                   m = minute\n"
    "s = second                 x = data\n\n"
    "OR "
    "USING SP NUMBER:\np = shotpoint number       x = data\n\n",
    // 3: types 1 and 2
    "USING EN Coords:\nx = easting\ny = northing\n\nOR\n\nD = degrees latitude\nM = minutes latitude\n"
    "S = seconds latitude\nH = hemisphere latitude\nd = degrees longitude\nm = minutes longitude\n"
    "s = seconds longitude\nh = hemisphere longitude\n\nNOTE:\n      Geographic coordinates must be in the order:\n"
    "          deg, min, secs, hemisphere.\n      Degrees must be unsigned integer or signed\n"
    "      floating point.\n      Minutes, seconds and hemisphere are optional.\n\n",
    // 4: type 3
    "The following fields are mandatory:\nX = easting\nY = northing\nZ = depth (with or without tide - see below)\n\n"
    "The following field group is optional if Z is\nnot reduced depth:\nt = tidal reduction\n"
    "y = year                   M = month (optional)\nd = day of year, or day of month if month is specified\n"
    "h = hour                   m = minute\ns = second                 x = data\n\n",
    // 5: type 1 with line names
    "USING LINE NAME:\nn = line name\n\n",
    // 6: type 1 with point numbers
    "USING POINT NUMBER:\np = point number\n\n",
    // 7, 8: all
    "Any other character = do not import field\n\nFile records must be terminated with cr/lf\n\n",
    "Fixed width:\nFormat characters must match exact file positions.\n\n",
    // 9: type 2
    "  FSP example:\n  data:   1001   200 12345.6 34567.8\n          1001       22345.6 44567.8\n"
    "  format: nnnn ppppp xxxxxxx yyyyyyy\n\n",
    // 10: type 0
    "  Time example using Julian day:\n  data:   2001 306  6:24:09.3 294.5\n  format: yyyy ddd hh mm ssss xxxxx\n\n"
    "  Time example using month and day:\n  data:   2001 12 31 6:24:09.3 294.5\n"
    "  format: yyyy MM dd hh mm ssss xxxxx\n\n"
    "  Time example using named month and day:\n  data:   2001 Aug 31 6:24:09.3 294.5\n"
    "  format: yyyy MMM dd hh mm ssss xxxxx\n\n"
    "  SP example:\n  data:   1001 294.5\n  format: pppp xxxxx\n\n",
    // 11: types 1 and 2
    "  EN Coords example 1:\n  data:   12345.6 34567.8\n  format: xxxxxxx yyyyyyy\n\n"
    "  EN Coords example 2:\n  data:   50 10 12.3 N 003 23 45.6 E\n  format: DD MM SSSS H ddd mm ssss h\n\n"
    "  EN Coords example 3:\n  data:   -12.345 -56.789\n  format: DDDDDDD ddddddd\n\n",
    // 12: type 3
    "  Reduced example:\n  data:   12345.6 34567.8 45.6 1.2 123123456\n  format: XXXXXXX YYYYYYY ZZZZ ttt dddhhmmss\n\n",
    // 13: all
    "Delimited:\nonly one character is used to represent a field,\nfield delimiter character(s) must be provided.\n"
    "For the tab character use ^t\n\n",
    // 14: type 2
    "  FSP example:\n  data:   1001,200,12345.6,34567.8\n          1001,,22345.6,44567.8\n  format: npxy\n"
    "  field delimiter: ,\n\n",
    // 15: type 0
    "  Time example using Julian day:\n  data:   2001,306,16,24,9.3,294.5\n  format: ydhmsx\n  field delimiter: ,\n\n"
    "  Time example using month and day:\n  data:   2001,12,31,24,9.3,294.5\n  format: yMdhmsx\n"
    "  field delimiter: ,\n\n"
    "  Time example using named month and day:\n  data:   2001,December,31,24,9.3,294.5\n  format: yMdhmsx\n"
    "  field delimiter: ,\n\n"
    "  SP example:\n  data:   1001,294.5\n  format: px\n\n",
    // 16: types 1 and 2
    "  EN Coords example:\n  data:   1001,12345.6,34567.8\n  format: nxy\n  field delimiter: ,\n\n",
    // 17: type 3
    "  Reduced example:\n  data:   12345.6,34567.8,45.6,1.2,123,12,34,56\n  format: XYZtdhms\n\n",
};

// Type 0, for example, gets texts 2, 7, 8, 10, 13 and 15: its letters, the general notes, the
// fixed-width examples, then the delimited notes and examples. The flags for line names and point
// numbers count only for type 1, where each adds one text after the coordinate letters.
std::string exdatHelpText(const ExdatParms& parms)
{
    const int type = parms.Type;
    // Types 1 and 2 share the coordinate texts 3, 11 and 16; type 2 has texts 1, 9 and 14 besides.
    const bool coordinates = isCoordinateType(type);
    // Which texts apply, by their position in kExdatHelpTexts.
    const bool shown[17] = {
        type == 2, type == 0, coordinates, type == 3,
        type == 1 && parms.WithLineNames, type == 1 && parms.WithPointNumbers,
        true, true,
        type == 2, type == 0, coordinates, type == 3,
        true,
        type == 2, type == 0, coordinates, type == 3,
    };
    std::string text;
    // The bound is the size of the text array, so shown needs a flag for each text; a longer text
    // array alone would make this loop read past the end of shown.
    for (std::size_t i = 0; i < kExdatHelpTexts.size(); ++i) {
        if (shown[i])
            text += kExdatHelpTexts[i];
    }
    return text;
}

}  // namespace Domain
