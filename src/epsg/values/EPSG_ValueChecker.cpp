/*
 * Decides whether a stored value matches the EPSG value that applied at the version of its record.
 * An index groups the history rows by table, field and codes, and the checkers without a history
 * of their own share one over the shipped table. isEPSGValue starts from the caller's default,
 * replaces it with a history value where the record's version calls for one, and then compares.
 * The choice relies on the rows of each key standing in ascending version order.
 */
#include "epsg/values/EPSG_ValueChecker.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <unordered_map>

#include "epsg/model/EPSGVersion.h"
#include "epsg/model/FullVersion.h"

namespace Domain::EPSG {

namespace {

constexpr std::string_view parameterValueTable = "epsg_coordoperationparamvalue";

// Holds views, not copies, so the text behind the history rows must live as long as an index keyed
// by them.
struct HistoryKey {
    std::string_view table;
    std::string_view field;
    int code = 0;
    int code2 = 0;
    int code3 = 0;
    bool operator==(const HistoryKey&) const = default;
};

struct HistoryKeyHash {
    std::size_t operator()(const HistoryKey& key) const noexcept {
        std::size_t h = std::hash<std::string_view>{}(key.table);
        const auto mix = [&h](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
        mix(std::hash<std::string_view>{}(key.field));
        mix(static_cast<std::size_t>(static_cast<unsigned>(key.code)));
        mix(static_cast<std::size_t>(static_cast<unsigned>(key.code2)));
        mix(static_cast<std::size_t>(static_cast<unsigned>(key.code3)));
        return h;
    }
};

// Only parameter values are keyed by more than one code.
HistoryKey rowKey(const ValueBaseline& row) {
    if (row.table == parameterValueTable)
        return {row.table, row.field, row.code, row.code2, row.code3};
    return {row.table, row.field, row.code, 0, 0};
}

bool hasDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

char lower(char c) {
    // Only A to Z are folded, whatever the locale; accented letters that differ in case count as
    // different.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes must be compared first, as std::equal takes the length from a alone and would read
    // past a shorter b.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool isDatumDate(std::string_view table, std::string_view field) {
    return table == "epsg_datum" && (field == "publication_date" || field == "realization_epoch");
}

VersionNumbers versionNumbers(const FullVersion& version) {
    return {version.major, version.minor, version.patch};
}

// A history date as the files write it: "1993" -> "1993:01:01",
// "1993-05" -> "1993:05:01", "2019-05-22" -> "2019:05:22".
std::string fileDate(std::string_view value) {
    std::string date(value);
    if (date.size() == 4)
        date += "-01-01";
    else if (date.size() == 7)
        date += "-01";
    std::replace(date.begin(), date.end(), '-', ':');
    return date;
}

}  // namespace

class ValueHistoryIndex {
public:
    // The rows are kept as a span, not copied, so the caller's table must outlive the index.
    // Positions are appended in table order, which lets isEPSGValue take front() as the oldest and
    // back() as the newest row. versions_ runs parallel to the history, so each version text is
    // parsed once.
    explicit ValueHistoryIndex(std::span<const ValueBaseline> history) : history_(history) {
        versions_.reserve(history.size());
        for (std::size_t i = 0; i < history.size(); ++i) {
            rows_[rowKey(history[i])].push_back(static_cast<std::uint32_t>(i));
            versions_.push_back(versionNumbers(FullVersion(std::string(history[i].version))));
        }
    }

    // The key's row positions in table order; empty when it has none.
    std::span<const std::uint32_t> find(const HistoryKey& key) const {
        const auto found = rows_.find(key);
        if (found == rows_.end())
            return {};
        return found->second;
    }

    const ValueBaseline& row(std::uint32_t i) const { return history_[i]; }
    VersionNumbers version(std::uint32_t i) const { return versions_[i]; }

    static std::shared_ptr<const ValueHistoryIndex> shipped() {
        // Built on the first call, once even with several threads, and then shared.
        static const auto index = std::make_shared<const ValueHistoryIndex>(valueBaselineTable);
        return index;
    }

private:
    std::span<const ValueBaseline> history_;
    std::vector<VersionNumbers> versions_;
    std::unordered_map<HistoryKey, std::vector<std::uint32_t>, HistoryKeyHash> rows_;
};

namespace {

HistoryKey lookupKey(std::string_view table, std::string_view field, int code, int code2, int code3) {
    // Callers pass parameter codes in another order than the rows hold them: code 7, code2 1,
    // code3 2 finds the row with codes 1, 2, 7. For other tables the extra codes become 0, as in
    // rowKey. The two functions must agree, or find comes back empty and the default value is used
    // without notice.
    if (table == parameterValueTable)
        return {table, field, code2, code3, code};
    return {table, field, code, 0, 0};
}

}  // namespace

// The later initialisers read the member datasetVersion_, since the parameter has been moved from;
// the member must therefore be declared before them.
EPSG_ValueChecker::EPSG_ValueChecker(std::string datasetVersion)
    : datasetVersion_(std::move(datasetVersion)),
      reference_(versionNumbers(FullVersion(datasetVersion_))),
      referenceHasDigit_(hasDigit(datasetVersion_)),
      index_(ValueHistoryIndex::shipped()) {}

EPSG_ValueChecker::EPSG_ValueChecker(std::string datasetVersion, std::span<const ValueBaseline> history)
    : datasetVersion_(std::move(datasetVersion)),
      reference_(versionNumbers(FullVersion(datasetVersion_))),
      referenceHasDigit_(hasDigit(datasetVersion_)),
      index_(std::make_shared<const ValueHistoryIndex>(history)) {}

EPSG_ValueChecker::~EPSG_ValueChecker() = default;

std::vector<VersionValue> EPSG_ValueChecker::collectVersionValues(std::string_view table, std::string_view field,
                                                                  int code, int code2, int code3) const {
    std::vector<VersionValue> values;
    for (std::uint32_t i : index_->find(lookupKey(table, field, code, code2, code3)))
        values.push_back({index_->row(i).version, index_->row(i).value});
    return values;
}

EPSGValueMatch EPSG_ValueChecker::isEPSGValue(const std::string& recordVersion, std::string_view table,
                                              std::string_view field, int code, std::string_view actual,
                                              std::string_view defaultValue, std::string& expected, int code2,
                                              int code3) const {
    const std::span<const std::uint32_t> rows = index_->find(lookupKey(table, field, code, code2, code3));
    const auto takeFromHistory = [&](std::uint32_t row) {
        const std::string_view value = index_->row(row).value;
        if (isDatumDate(table, field))
            expected = fileDate(value);
        else
            expected.assign(value);
    };
    // The default is used as passed: fileDate rewrites only history values, so a datum date must
    // arrive here already in the form of the files.
    expected = defaultValue;
    bool newerThanReference = false;

    if (!rows.empty() && !recordVersion.empty() && !datasetVersion_.empty()) {
        const VersionNumbers record = versionNumbers(FullVersion(recordVersion));
        if (hasDigit(recordVersion) && referenceHasDigit_ && record > reference_) {
            // The reference database is older than the record: only a change
            // after the reference and up to the record's version can say more.
            const std::uint32_t* last = nullptr;
            for (const std::uint32_t& row : rows)
                if (index_->version(row) > reference_ && index_->version(row) <= record)
                    last = &row;
            if (last)
                takeFromHistory(*last);
            else
                newerThanReference = true;
        } else if (record < reference_ && record <= index_->version(rows.back())) {
            // A record later than the key's last change never gets here and keeps the default. One
            // older than the first row gets that first row.
            std::uint32_t chosen = rows.front();
            for (std::uint32_t row : rows)
                if (index_->version(row) <= record)
                    chosen = row;
            takeFromHistory(chosen);
        }
    }

    // Equality is tested first, so a newer record with a matching value still counts as Equal.
    if (equalIgnoringCase(expected, actual))
        return EPSGValueMatch::Equal;
    return newerThanReference ? EPSGValueMatch::NewerThanReference : EPSGValueMatch::Differs;
}

// Keeps the order of epsgVersionTable.
std::vector<std::string> EPSG_ValueChecker::datasetVersions() {
    std::vector<std::string> versions;
    versions.reserve(epsgVersionTable.size());
    for (const EPSGVersion& row : epsgVersionTable)
        versions.emplace_back(row.version);
    return versions;
}

}  // namespace Domain::EPSG
