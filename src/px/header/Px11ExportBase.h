#pragma once

// Writing lists of entities as record lines of a P1/11-family file: one
// operation per record kind that the program writes (the 70 kinds of
// PxRecordWriters.h but the file identification records), each writing
// every entity of a list as one line through its record-line writer, and
// the P1 and P6 header groups in record order.
//
// Lines go to an App::StreamWriter, which adds the line end and converts to
// the output's code page. A record that does not exist in the revision gives
// an empty line text and writes nothing, not even a line end. Every
// operation returns false once the stream has failed; it then writes no
// further line. The data-record operations ("M1", "N1,0", "N1,1", "M6") take
// the caller's own lists, so a large preplot is written in slices.

#include "px/header/PxRecordWriters.h"

#include <cstdint>
#include <string>
#include <vector>

namespace App {
class StreamWriter;
}

namespace Domain {

class Px11HeaderRecordsP1;
class Px11HeaderRecordsP6;
namespace Px11 {
class Px11CommentList;
}

class Px11ExportBase {
public:
    explicit Px11ExportBase(std::int32_t revision);

    std::int32_t revision() const { return revision_; }

    // writeHCProjectName (list, out) and the like, in record-kind order.
#define MARVOLEN_PX11_DECLARE_LIST_OPERATION(kind, Class, Op) \
    bool write##Op(const std::vector<Px11::Class>& entities, App::StreamWriter& out) const;
    MARVOLEN_PX11_WRITERS(MARVOLEN_PX11_DECLARE_LIST_OPERATION)
#undef MARVOLEN_PX11_DECLARE_LIST_OPERATION
    // The comments as a header holds them.
    bool writeHCCommentgeneral(const Px11::Px11CommentList& comments, App::StreamWriter& out) const;

    // "H1,0,0,0" to "H1,6,0,0" of the container, list by list.
    bool writeP1HeaderGroup(const Px11HeaderRecordsP1& records, App::StreamWriter& out) const;
    // "H6,0,0,0" to "H6,3,0,0" of the container, list by list.
    bool writeP6HeaderGroup(const Px11HeaderRecordsP6& records, App::StreamWriter& out) const;

protected:
    // The line and its line end, nothing for an empty line; false when the
    // stream has failed.
    static bool writeLine(const std::string& line, App::StreamWriter& out);

private:
    std::int32_t revision_;
};

}  // namespace Domain
