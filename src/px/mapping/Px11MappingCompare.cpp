// The field comparisons of the header mapping: a header value against the
// EPSG value that counts for the dataset version its record names, and
// the messages that report a difference.

#include "px/mapping/Px11ToEPSGMapper.h"

#include "epsg/model/EPSGCodes.h"
#include "epsg/model/Entity.h"
#include "epsg/model/FullVersion.h"
#include "epsg/model/EntityMetaData.h"
#include "epsg/values/EPSG_ValueChecker.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace Domain {

namespace {

// compareReal reports a header number equal to this as blank, just like PX11_DOUBLE_NONE.
constexpr double kVariantNone = -999999999.9;

// The whole text read as a number; none for anything else.
std::optional<double> numberOf(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars does not accept a leading plus sign, so it is stepped over first.
    if (*first == '+')
        ++first;
    double value = 0.0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Requiring end to reach last rejects texts such as "12 m", and the finiteness test rejects
    // "inf" and "nan", which from_chars reads as numbers.
    if (error != std::errc() || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Two number texts that stand for the same number: the history writes
// "582.0" and "3.1556925445e+16" where the header has 582 and 3.1556925445E16.
bool sameNumber(const std::string& a, const std::string& b)
{
    const std::optional<double> x = numberOf(a);
    const std::optional<double> y = numberOf(b);
    if (!x || !y)
        return false;
    // The tolerance grows with the larger magnitude, about 5.8e-10 for 582. For two zeros it is 0,
    // and the comparison still holds because it includes equality.
    const double scale = std::max(std::fabs(*x), std::fabs(*y));
    return std::fabs(*x - *y) <= 1e-12 * scale;
}

// Tells compareText which columns hold dates, whose texts go into the message unescaped. The
// comparison itself is the same for them.
bool isDateColumn(std::string_view table, std::string_view column)
{
    return table == "epsg_datum" && (column == "realization_epoch" || column == "publication_date");
}

}  // namespace

std::string Px11ToEPSGMapper::fieldLabel(int fieldNumber, std::string_view fieldName)
{
    return std::to_string(fieldNumber) + " \"" + std::string(fieldName) + "\"";
}

std::int32_t Px11ToEPSGMapper::codeForRecord(std::int32_t code)
{
    // Negative codes become 0, which mapCoordinateSystems takes as no code given.
    return code < 0 ? 0 : code;
}

// Common end of the text, integer and real comparisons. headerText is what gets compared, while
// foundText is what the message shows, so a no-value can be reported as "blank". The result is
// true on a match; any difference is reported and gives false, even when it is lowered to a
// notice.
bool Px11ToEPSGMapper::compareTexts(const EPSG::Entity* entity, const Px11::Px11Entity& record,
                                    std::string_view table, std::string_view column, const std::string& label,
                                    const std::string& epsgText, const std::string& headerText,
                                    const std::string& foundText, bool numeric, bool escape, int code2, int code3)
{
    // isEPSGValue hands back the value that counts for the record's dataset version. From here on
    // this value, not epsgText, is compared and reported.
    std::string expected;
    const EPSG::EPSGValueMatch match =
        valueChecker_->isEPSGValue(std::string(record.epsgVersion.view()), table, column, entity != nullptr ? entity->getCode() : 0,
                                   headerText, epsgText, expected, code2, code3);
    if (match == EPSG::EPSGValueMatch::Equal)
        return true;
    // The checker works on texts, so "582.0" against "582" can fail there and still be the same
    // number.
    if (numeric && sameNumber(expected, headerText))
        return true;
    bool newer = match == EPSG::EPSGValueMatch::NewerThanReference;
    if (!newer && !table.empty() && recordIsNewerThanReference(record)) {
        // The record follows a later dataset than the reference: only a
        // change the history records after the reference's version, up to
        // the record's, could have decided; without one the check cannot
        // be made.
        const EPSG::FullVersion reference(referenceVersion_);
        const EPSG::FullVersion recorded{std::string(record.epsgVersion.view())};
        // Starts from the assumption that the check cannot be made; one history row in the range
        // is enough to turn the difference back into an error. With reference version 9 and
        // recorded version 11, a row at 10 or 11 does so, while rows at 9 or 12 do not.
        newer = true;
        for (const EPSG::VersionValue& row : valueChecker_->collectVersionValues(
                 table, column, entity != nullptr ? entity->getCode() : 0, code2, code3)) {
            const EPSG::FullVersion version{std::string(row.version)};
            if (version > reference && version <= recorded)
                newer = false;
        }
    }
    std::string found = foundText;
    // Escaping happens after the comparison, so it changes the message and not the outcome.
    if (escape) {
        expected = Utils::escapeUnicode(expected);
        found = Utils::escapeUnicode(found);
    }
    addFieldMismatch(record, label, expected, found, newer);
    return false;
}

bool Px11ToEPSGMapper::compareText(const EPSG::Entity* entity, const Px11::Px11Entity& record,
                                   std::string_view table, std::string_view column, const std::string& label,
                                   const std::string& epsgValue, const std::string& headerValue, int code2,
                                   int code3)
{
    // The header value serves both as compared and as reported text, and the numeric fallback is
    // off, so texts that differ just in number format are left to the checker.
    return compareTexts(entity, record, table, column, label, epsgValue, headerValue, headerValue, false,
                        !isDateColumn(table, column), code2, code3);
}

bool Px11ToEPSGMapper::compareInteger(const EPSG::Entity* entity, const Px11::Px11Entity& record,
                                      std::string_view table, std::string_view column, const std::string& label,
                                      std::int32_t epsgValue, std::int32_t headerValue, int code2, int code3)
{
    const std::string header = std::to_string(headerValue);
    // A missing header integer is still compared by its no-value number; just the message says
    // "blank".
    const std::string found = headerValue == Px11::PX11_INTEGER_NONE ? "blank" : header;
    return compareTexts(entity, record, table, column, label, std::to_string(epsgValue), header, found, true, false,
                        code2, code3);
}

bool Px11ToEPSGMapper::compareReal(const EPSG::Entity* entity, const Px11::Px11Entity& record,
                                   std::string_view table, std::string_view column, const std::string& label,
                                   double epsgValue, double headerValue, int code2, int code3)
{
    // Without an entity there is nothing to compare with, so this counts as a match and reports
    // nothing.
    if (entity == nullptr)
        return true;
    const std::string header = Utils::floatToStr(headerValue);
    const bool blank = headerValue == Px11::PX11_DOUBLE_NONE || headerValue == kVariantNone;
    // The numeric fallback is switched off for a blank, so that a no-value is not matched as if it
    // were a real number.
    return compareTexts(entity, record, table, column, label, Utils::floatToStr(epsgValue), header,
                        blank ? std::string("blank") : header, !blank, false, code2, code3);
}

// Compares the code that an EPSG entity refers to with the entity that the header's reference was
// mapped to. A null mapped means that the header's reference led to no entity; then the message
// depends on whether a code was expected at all.
void Px11ToEPSGMapper::compareCodeReference(const Px11::Px11Entity& record, const std::string& label,
                                            std::int32_t epsgReferencedCode, const EPSG::Entity* mapped)
{
    if (mapped != nullptr) {
        const std::int32_t mappedCode = mapped->getCode();
        // A mapped entity outside the EPSG code range is shown as "<non epsg>", since its own
        // number would say nothing to the reader. Otherwise the two codes are compared as
        // integers.
        if (EPSG::isEPSGCode(epsgReferencedCode) && !EPSG::isEPSGCode(mappedCode))
            addFieldMismatch(record, label + " code", std::to_string(epsgReferencedCode), "<non epsg>");
        else
            compareInteger(mapped, record, "", "", label + " code", epsgReferencedCode, mappedCode);
        return;
    }
    if (epsgReferencedCode == 0)
        addRecordError(record, "code not given for " + label);
    else
        addFieldMismatch(record, label + " code", std::to_string(epsgReferencedCode), "<not given>");
}

void Px11ToEPSGMapper::addFieldMismatch(const Px11::Px11Entity& record, const std::string& label,
                                        const std::string& expected, const std::string& found,
                                        bool newerThanReference)
{
    std::string head = "EPSG: Field " + label + ":";
    std::int32_t level = ERROR_LEVEL;
    // A difference that the reference dataset cannot decide is lowered from error to notice, and
    // the message names both versions so that the reader sees why.
    if (newerThanReference) {
        head = "EPSG: Field " + label + ": not in this dataset version " + referenceVersion_ +
               " (the record refers to " + std::string(record.epsgVersion.view()) + "):";
        level = NOTICE_LEVEL;
    }
    addRecordError(record,
                   head + "\n    expected: \"" + expected + "\"\n    found:    \"" + found + "\"", level);
}

// ---- Metadata --------------------------------------------------------------

void Px11ToEPSGMapper::attachMetadata(EPSG::EntityMetaData& metaData, const std::string& sourceDescription,
                                      const std::string& sourceVersion)
{
    metaData.information_source = "Px/11 file header";
    // The version is held escaped in the header and is unescaped here. Trimming removes the
    // joining space when either part is empty.
    metaData.data_source = Utils::trim(sourceDescription + " " + Utils::unescapeUnicode(sourceVersion));
}

void Px11ToEPSGMapper::attachCRSMetadata(EPSG::EntityMetaData& metaData, std::int32_t crsNumber)
{
    metaData.information_source = "Px/11 file header";
    metaData.data_source = Utils::trim(Utils::unescapeUnicode(crsDataSources_[crsNumber]));
}

void Px11ToEPSGMapper::attachTransformationMetadata(EPSG::EntityMetaData& metaData,
                                                    std::int32_t transformationNumber)
{
    metaData.information_source = "Px/11 file header";
    metaData.data_source = Utils::trim(Utils::unescapeUnicode(transformationDataSources_[transformationNumber]));
}

}  // namespace Domain
