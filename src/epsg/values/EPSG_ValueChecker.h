#pragma once

// Judges a value that a file gives for an EPSG field against the value the
// field had in the dataset version the file's record names, from the
// history of value changes (ValueBaseline.h).
//
// The checker knows the dataset version of the database it compares
// against ("10.076"; "USER", "WORKING" or empty for databases without a
// version). Versions are compared as FullVersion (first three runs of
// digits). Texts are compared lower-cased, untrimmed; numbers as text.
//
// Look-ups go through an index on (table, field, code, code2, code3) that
// keeps the table order of each key's rows; the index of the shipped
// history is built once, on first use. An injected history must outlive
// the checker. After construction every call is const and thread-safe.

#include <compare>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "epsg/values/ValueBaseline.h"

namespace Domain::EPSG {

struct VersionValue {
    std::string_view version;
    std::string_view value;
};

enum class EPSGValueMatch {
    Equal,               // the value is the EPSG value for the record's version
    Differs,             // it is not
    NewerThanReference,  // it differs from the reference, whose dataset is older than the record's
};

class ValueHistoryIndex;

// The three numbers of a FullVersion, ordered as it orders.
struct VersionNumbers {
    int major = 0;
    int minor = 0;
    int patch = 0;
    auto operator<=>(const VersionNumbers&) const = default;
};

class EPSG_ValueChecker {
public:
    explicit EPSG_ValueChecker(std::string datasetVersion);
    EPSG_ValueChecker(std::string datasetVersion, std::span<const ValueBaseline> history);
    ~EPSG_ValueChecker();

    // expected receives the value judged against: the history's value for
    // the record's version (a datum date completed to yyyy:mm:dd) or the
    // default, which is the compared database's value. For
    // "epsg_coordoperationparamvalue" code is the parameter, code2 the
    // operation and code3 the method.
    EPSGValueMatch isEPSGValue(const std::string& recordVersion, std::string_view table, std::string_view field,
                               int code, std::string_view actual, std::string_view defaultValue,
                               std::string& expected, int code2 = 0, int code3 = 0) const;

    // The history of one value in table order; the same code order as above.
    std::vector<VersionValue> collectVersionValues(std::string_view table, std::string_view field, int code,
                                                   int code2, int code3) const;

    // The version texts of every dataset release, in release order.
    static std::vector<std::string> datasetVersions();

    const std::string& datasetVersion() const { return datasetVersion_; }

private:
    std::string datasetVersion_;
    VersionNumbers reference_;
    bool referenceHasDigit_;
    std::shared_ptr<const ValueHistoryIndex> index_;
};

}  // namespace Domain::EPSG
