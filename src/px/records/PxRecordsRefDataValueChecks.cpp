// The value checks of the reference registry: names, EPSG codes and code
// names repeated by records, mandatory and forbidden values, time texts,
// coordinates a CRS requires, and the extension fields.

#include "foundation/NumberFormat.h"
#include "px/values/PxByteWords.h"
#include "px/records/PxRecordsRefData.h"
#include "px/records/PxRecordsVariantData.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace Domain {

namespace {

// Fifteen significant digits with trailing zeros dropped: 0.1 prints as "0.1" and 2500000 without
// an exponent. The longest such text (sign, digits, point and a three-digit exponent) stays well
// below 40 characters.
std::string numberText(double value)
{
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// Changes the bytes A to Z alone, whatever the locale; other bytes, such as those of accented
// letters, must match exactly in the comparisons that use this. The parameter is a copy, so the
// caller's text stays as it was.
std::string lowerCase(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The standard name of a compared code, or false when the code is not
// compared (another type, or a code the table leaves to the user).
bool standardCodeName(std::int32_t refType, std::int32_t code, std::int32_t revision, std::string& name)
{
    using namespace Px11;
    struct Table {
        std::int32_t refType;
        std::string (*name)(std::int32_t);
        std::int32_t firstFree;  // codes from here on are not compared
    };
    // One row per reference type whose names do not depend on the revision. With a limit of 7,
    // perimeter type 6 is compared and 7 is left to the user; INT32_MAX leaves practically no code
    // free. A new row needs a name function that takes the code alone.
    static constexpr Table tables[] = {
        {ATTREF, attributeTypeName, 100},
        {BINGRIDATTREF, binGridAxisAttributeName, 100},
        {BINNODEPOSEXT, binNodePositionExtensionName, 100},
        {CSTYPEREF, csTypeName, INT32_MAX},
        {EVENTATTEXT, eventAttributeExtensionName, 100},
        {OBJATTREF, objectAttributeName, 100},
        {OBSDATAEXT, observationDataExtensionName, 100},
        {OBSTYPEREF, observationTypeName, 100},
        {POSITIONRECEXT, positionRecordExtensionName, 100},
        {PERIMATTREF, perimeterAttributeName, 100},
        {PERIMETERTYPE, perimeterTypeName, 7},
        {POSITIONDATAEXT, positionObservationExtensionName, 100},
        {PPTYPEATTREF, preplotAttributeName, 1000},
        {PREPLOTPOSITIONEXT, preplotPositionExtensionName, 100},
        {PSATTREF, productionSystemAttributeName, 100},
        {RXATTREF, receiverAttributeName, 100},
        {RXTYPEREF, receiverTypeName, 100},
        {SHOTEVENTEXT, shotEventExtensionName, 100},
        {TIMEREF, timeReferenceName, INT32_MAX},
    };
    // CRS and object types come before the table because their name functions also need the
    // revision, which the table's function pointer cannot pass.
    if (refType == CRSTYPEREF) {
        name = crsTypeName(code, revision);
        return true;
    }
    if (refType == OBJTYPEREF) {
        if (isUserCode(code, revision))
            return false;
        name = objectTypeName(code, revision);
        return true;
    }
    for (const Table& t : tables) {
        if (t.refType == refType) {
            if (code >= t.firstFree)
                return false;
            name = t.name(code);
            return true;
        }
    }
    // A type found nowhere above is not an error: checkCodeName takes false as "nothing to
    // compare" and accepts the name.
    return false;
}

// 1-based character test.
bool charAt(std::string_view text, std::size_t position, char c)
{
    // The two bounds tests come first so that position 0 or one past the end gives false instead
    // of reading outside the text.
    return position >= 1 && position <= text.size() && text[position - 1] == c;
}

// The colons of a time text, eight characters at a time: each word's
// marks (one high bit per colon) summed by one multiplication.
std::size_t colonCount(std::string_view text)
{
    const auto colonsIn = [](std::uint64_t word) {
        // The shift turns each mark into a 1 in its own byte, and the multiplication adds all
        // eight bytes into the top one, which the last shift brings down. A word with three colons
        // gives 3; the highest sum, 8, cannot overflow a byte.
        return static_cast<std::size_t>(((pxBytesEqualTo(word, ':') >> 7) * 0x0101010101010101ULL) >> 56);
    };
    const std::size_t n = text.size();
    // A shorter text has no whole word, and the load of the last eight characters below would
    // start before its beginning.
    if (n < 8)
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), ':'));
    std::size_t count = 0;
    std::uint64_t word;
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        // Copied rather than read through a cast pointer, since the text may start at any address.
        std::memcpy(&word, text.data() + i, 8);
        count += colonsIn(word);
    }
    if (i < n) {
        // The last eight characters, less the ones counted already (the
        // low bytes of a little-endian word).
        static_assert(std::endian::native == std::endian::little);
        std::memcpy(&word, text.data() + n - 8, 8);
        // With 13 characters the loop stops at i = 8 and the word loaded holds characters 5 to 12
        // (from 0). Of these 5, 6 and 7 are counted already, so counted is 3 and the mask clears
        // the low 24 bits. As i is below n here, counted lies between 1 and 7 and the shift stays
        // below 64.
        const std::size_t counted = 8 - (n - i);
        count += colonsIn(word & (~std::uint64_t{0} << (8 * counted)));
    }
    return count;
}

bool isRelativeTime(std::string_view text)
{
    // Exactly three colons also means that the find below cannot fail.
    if (colonCount(text) != 3)
        return false;
    // p is the 1-based place of the first colon, so the leading number may have any length. In
    // "10:23:34:12.22" p is 3 and the other colons must stand at 6 and 9. Only the places of the
    // colons are tested, not the characters between them.
    const std::size_t p = text.find(':') + 1;
    return text.size() >= p + 6 && charAt(text, p + 3, ':') && charAt(text, p + 6, ':');
}

bool isDateAndTime(std::string_view text)
{
    // The five places are those of "2010:04:20:23:34:12.22". Together with the count of five they
    // leave no room for a colon elsewhere, such as in the seconds.
    return colonCount(text) == 5 && text.size() > 16 && charAt(text, 5, ':') && charAt(text, 8, ':') &&
           charAt(text, 11, ':') && charAt(text, 14, ':') && charAt(text, 17, ':');
}

bool isJulianDayAndTime(std::string_view text)
{
    // The shortest layout, with a one-digit day, has its last colon at 13; the first colon always
    // follows a four-character year.
    if (colonCount(text) != 4 || text.size() <= 14 || !charAt(text, 5, ':'))
        return false;
    // day is the place of the colon after the day number, which may have one to three digits.
    // "2010:134:23:34:12.22" matches at 9, with the next colons at 12 and 15; "2010:4:23:34:12.22"
    // matches at 7, with 10 and 13.
    for (std::size_t day = 7; day <= 9; ++day)
        if (charAt(text, day, ':') && charAt(text, day + 3, ':') && charAt(text, day + 6, ':'))
            return true;
    return false;
}

std::string codeText(std::int32_t code)
{
    // The blank field is the lowest 32-bit integer, which would mean nothing to the reader of a
    // message.
    return code == PxRecordsRefData::BLANK ? std::string("<none>") : std::to_string(code);
}

}  // namespace

// Compares a given name with the standard one for its code, without regard to case. False always
// comes with a message; true can also mean that the code is not compared at all, and then even a
// blank name passes.
bool PxRecordsRefData::checkCodeName(std::int32_t refType, std::int32_t code, const std::string& name)
{
    std::string standard;
    if (!standardCodeName(refType, code, revision_, standard))
        return true;
    const std::string prefix = "Reference " + refTypeName(refType) + " " + std::to_string(code);
    std::string given = name;
    if (refType == Px11::ATTREF) {
        // Tested before the name, so in this format attribute codes 3 to 99 fail even when their
        // name is right.
        if (fileFormat_ == 6 && code >= 3 && code <= 99) {
            addMessage(prefix + " " + standard + " is not allowed in P6/11 files");
            return false;
        }
        // For attributes only the beginning must match: whatever follows the length of the
        // standard name is cut off and ignored, and is also absent from the message below.
        given = given.substr(0, standard.size());
    }
    if (given.empty()) {
        addMessage(prefix + " name is blank");
        return false;
    }
    if (lowerCase(given) != lowerCase(standard)) {
        addMessage(prefix + " name:\n    expected: \"" + standard + "\"\n    found:    \"" + given + "\"");
        return false;
    }
    return true;
}

void PxRecordsRefData::setRefName(std::int32_t refType, std::int32_t number, const std::string& name)
{
    // The first name registered stays. try_emplace leaves an existing entry alone, so a repeated
    // equal name is silent, while a different one is reported and then dropped; checkRefName goes
    // on comparing with the first.
    const auto [it, added] = refNames_.try_emplace({refType, number}, name);
    if (!added && it->second != name)
        addMessage(refTypeName(refType) + " \"" + std::to_string(number) + "\" already has different name \"" +
                   it->second + "\"");
}

bool PxRecordsRefData::checkRefName(std::int32_t refType, std::int32_t number, const std::string& name,
                                    std::int32_t fieldIndex, const std::string& fieldName, bool report)
{
    const auto it = refNames_.find({refType, number});
    // A number never registered counts as having an empty name, so a record that leaves the name
    // blank agrees with it and any other name is a mismatch.
    const std::string registered = it == refNames_.end() ? std::string() : it->second;
    if (name == registered)
        return true;
    if (report)
        addMessage(fieldLabel(fieldIndex, fieldName) + ", name for " +
                   refTypeName(refType) + " " + std::to_string(number) + " :\n    expected: \"" + registered +
                   "\"\n    found:    \"" + name + "\"");
    return false;
}

void PxRecordsRefData::setRefEPSGCode(std::int32_t refType, std::int32_t number, std::int32_t code)
{
    // Works as setRefName does: the first code is kept and a later different one is only reported.
    const auto [it, added] = refEPSGCodes_.try_emplace({refType, number}, code);
    if (!added && it->second != code)
        addMessage(refTypeName(refType) + " \"" + std::to_string(number) + "\" already has different EPSG code \"" +
                   codeText(it->second) + "\"");
}

bool PxRecordsRefData::checkRefEPSGCode(std::int32_t refType, std::int32_t number, std::int32_t code,
                                        std::int32_t fieldIndex, const std::string& fieldName, bool report)
{
    const auto it = refEPSGCodes_.find({refType, number});
    // An unregistered reference counts as code 0. A record giving 0 therefore passes, but a blank
    // code does not, since blank is a different number.
    const std::int32_t registered = it == refEPSGCodes_.end() ? 0 : it->second;
    if (code == registered)
        return true;
    if (report)
        addMessage(fieldLabel(fieldIndex, fieldName) + ", EPSG code for " +
                   refTypeName(refType) + " " + std::to_string(number) + " :\n    expected: \"" +
                   codeText(registered) + "\"\n    found:    \"" + codeText(code) + "\"");
    return false;
}

bool PxRecordsRefData::checkObjectName(std::int32_t object, const std::string& name, bool report)
{
    // An empty string that outlives the call, so that registered can be a reference in both cases
    // and no name is copied on a match.
    static const std::string none;
    const std::string* found = objectNames_.find(object);
    const std::string& registered = found ? *found : none;
    if (name == registered)
        return true;
    if (report)
        addMessageText("OBJREF ", PxNumberText(object), " does not match object name \"", name,
                                 "\", expected \"", registered, "\"");
    return false;
}

bool PxRecordsRefData::checkBaseUnitQuantityType(std::int32_t baseUnit, const std::string& quantityType)
{
    // The comparison is exact, case included, unlike the one in checkPropagationSpeed.
    const std::string registered = unitQuantityType(baseUnit);
    if (quantityType == registered)
        return true;
    addMessage("Quantity type name \"" + quantityType + "\" does not match name \"" + registered + "\" of UNITREF " +
               std::to_string(baseUnit));
    return false;
}

bool PxRecordsRefData::checkReceiverCount(std::int32_t recordType, std::int32_t count)
{
    // 0 stands for "no maximum registered", so a maximum registered as 0 gives the same message. A
    // count equal to the maximum is accepted.
    const std::int32_t maximum = maxReceivers_.valueOr(recordType, 0);
    const std::string type = std::to_string(recordType);
    if (maximum == 0) {
        addMessage("Max number of receivers per record not defined for P1RXTYPEREF " + type);
        return false;
    }
    if (count <= maximum)
        return true;
    addMessage("Max number of receivers per record for P1RXTYPEREF " + type + " is " + std::to_string(maximum) +
               " but found " + std::to_string(count));
    return false;
}

// The result is false whether or not a message is wanted, so a caller can return this call
// directly as its own failure.
bool PxRecordsRefData::mandatoryBlank(std::int32_t fieldIndex, const std::string& fieldName, bool report)
{
    if (report)
        addMessageText("Mandatory Field ", PxNumberText(fieldIndex), " \"", fieldName, "\"  is blank");
    return false;
}

bool PxRecordsRefData::checkBlankValue(double value, std::int32_t fieldIndex, const std::string& fieldName,
                                       bool report, bool zeroIsBlank)
{
    // zeroIsBlank is for fields in which 0 also counts as not filled in; without it a 0 is a value
    // and is reported.
    if (isBlankNumber(value) || (zeroIsBlank && value == 0))
        return true;
    if (report)
        addMessage(fieldLabel(fieldIndex, fieldName) + " should be blank but was not");
    return false;
}

bool PxRecordsRefData::checkDate(double date, const std::string& label)
{
    // A date of exactly 0 is the mark of one that is not valid; every other number is accepted
    // here.
    if (date != 0)
        return true;
    addMessage(label + " does not contain a valid date");
    return false;
}

bool PxRecordsRefData::checkRange(double value, double minimum, double maximum, const std::string& label)
{
    // The "no value" number is refused by itself, so it fails even if the limits would include it.
    // A NaN fails too, because both comparisons with it are false.
    if (value != Px11::PX11_DOUBLE_NONE && value >= minimum && value <= maximum)
        return true;
    addMessage(label + " has value " + numberText(value) + " but should be between " + numberText(minimum) +
               " and " + numberText(maximum) + " (inclusive)");
    return false;
}

void PxRecordsRefData::checkPreplotDataType(std::int32_t value)
{
    if (value < 1 || value > 6)
        addMessage(fieldLabel(7, "Preplot Data Type") + " must contain a value between 1 and 6");
}

bool PxRecordsRefData::checkPropagationSpeed(std::int32_t observationType, std::int32_t unit, double speed)
{
    // Only observation types 1 and 13 are looked at; the others pass whatever their unit and
    // speed.
    if (observationType != 1 && observationType != 13)
        return true;
    // The unit's registered quantity type decides, in any letter case. A range measured in another
    // quantity, such as length, needs no speed.
    if (lowerCase(unitQuantityType(unit)) == "time" && speed == Px11::PX11_DOUBLE_NONE) {
        addMessage(fieldLabel(19, "Propagation Speed used") + " must be given for time based range obs");
        return false;
    }
    return true;
}

bool PxRecordsRefData::checkValueReads(const Px11::Variant& value, std::int32_t fieldIndex,
                                       const std::string& fieldName)
{
    const std::string_view text = Px11::trimView(value.getText());
    const std::int32_t type = value.getDataType();
    // A value not set, or holding only blanks, passes: this check is about texts that are there
    // but cannot be read.
    if (!value.isSet() || text.empty())
        return true;
    // An Integer text that does not read gets the type's default value:
    // its digits are looked at instead.
    bool reads = value.hasValue();
    if (type == Px11::DT_INTEGER) {
        // One leading sign is allowed: "-12" leaves "12" and reads, a lone "-" leaves nothing and
        // fails, and "1.5" fails because of its point.
        const std::string_view digits = text.front() == '-' || text.front() == '+' ? text.substr(1) : text;
        reads = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    } else if (!Px11::Variant::readsDecimalText(type) || type == Px11::DT_ENGINEERING) {
        // Types that do not read decimal text, and Engineering, are accepted unexamined. The types
        // that go on keep the answer of hasValue.
        return true;
    }
    if (!reads)
        addMessage(fieldLabel(fieldIndex, fieldName) + "is not a number: \"" + std::string(text) + "\"");
    return reads;
}

bool PxRecordsRefData::checkTimeFormat(const Px11::Variant& value, std::int32_t fieldIndex,
                                       const std::string& fieldName)
{
    const std::string_view text = value.getText();
    // False without a message, as for a type that is not a time below; a caller cannot take false
    // to mean that something was reported.
    if (text.empty())
        return false;
    bool wellFormed = false;
    const char* message = nullptr;
    switch (value.getDataType()) {
    case Px11::DT_RELATIVE_TIME:
        wellFormed = isRelativeTime(text);
        message = " badly formatted relative time, should be like \"10:23:34:12.22\"";
        break;
    case Px11::DT_DATE_TIME:
        wellFormed = isDateAndTime(text);
        message = " badly formatted date and time, should be like \"2010:04:20:23:34:12.22\"";
        break;
    case Px11::DT_JULIAN_DATE_TIME:
        wellFormed = isJulianDayAndTime(text);
        message = " badly formatted julian day and time, should be like \"2010:134:23:34:12.22\"";
        break;
    default:
        return false;
    }
    // message is set here, since the types that leave it null have returned already.
    if (!wellFormed)
        addMessageText("Field ", PxNumberText(fieldIndex), " \"", fieldName, "\" ", message);
    return wellFormed;
}

// Each coordinate against what the dimensions ask of it, in order.
bool PxRecordsRefData::reportCRSCoordinates(std::int32_t dimensions, const Px11::Variant& c1, std::int32_t index1,
                                            const std::string& name1, const Px11::Variant& c2, std::int32_t index2,
                                            const std::string& name2, const Px11::Variant& c3, std::int32_t index3,
                                            const std::string& name3)
{
    // A blank or otherwise impossible number of dimensions gives false without a message. The test
    // also keeps the index into notWanted within its three texts, as 3 dimensions want every
    // coordinate.
    if (dimensions < 0 || dimensions > 3)
        return false;
    // Of a coordinate given that the dimensions leave out, by dimensions.
    static constexpr const char* notWanted[3] = {" is given but this CRS is not being used",
                                                 " is given but the referenced CRS requires only Coordinate 3",
                                                 " is given but the referenced CRS only has 2 dimensions"};
    // Holds references only, so it must not outlive the arguments; it lets one loop treat the
    // three coordinates alike.
    const struct {
        const Px11::Variant& value;
        std::int32_t index;
        const std::string& name;
    } coordinates[3] = {{c1, index1, name1}, {c2, index2, name2}, {c3, index3, name3}};
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        const Px11::Variant& v = coordinates[i].value;
        // One dimension means a vertical CRS, which uses Coordinate 3 alone; two use Coordinates 1
        // and 2; 0 uses none.
        const bool wanted = dimensions == 3 || (dimensions == 2 && i < 2) || (dimensions == 1 && i == 2);
        const char* finding = nullptr;
        if (!wanted && v.isSet()) {
            finding = notWanted[dimensions];
        } else if (wanted && (!v.isSet() || v.getValue() == Px11::Variant::NONE)) {
            // Given but no number is not the same as not given.
            const std::string_view text = Px11::trimView(v.getText());
            // A text such as "abc" is reported as no number, while one that stands for "none"
            // falls through and counts as not given.
            if (v.isSet() && !Px11::textStandsForNone(text)) {
                addMessageText("Field ", PxNumberText(coordinates[i].index), " \"", coordinates[i].name, "\" \"",
                               text, "\" is not a number.");
                ok = false;
                // Skips the second message for this coordinate; the loop still looks at the
                // remaining ones, so one call reports every finding.
                continue;
            }
            finding = " is not given but the referenced CRS requires it";
        }
        if (finding) {
            addMessageText("Field ", PxNumberText(coordinates[i].index), " \"", coordinates[i].name, "\" ", finding);
            ok = false;
        }
    }
    return ok;
}

bool PxRecordsRefData::checkExtensionFieldDefinitions(std::int32_t refType, std::int32_t number,
                                                      std::int32_t declaredCount,
                                                      const std::vector<Px11::REFDefinition>& definitions)
{
    const std::string size = std::to_string(definitions.size());
    if (declaredCount == 0 || declaredCount == BLANK) {
        // A single definition that is not set counts as none. This branch stores nothing for the
        // number.
        if (definitions.empty() || (definitions.size() == 1 && !definitions.front().isSet))
            return true;
        addMessage(definitions.size() == 1 ? std::string("No extension field definitions expected but one given")
                                           : "No extension field definitions expected but " + size + " given");
        return false;
    }
    // Stored before the count and the definitions are checked, so decodeGivenFields works with
    // what was given even when this returns false. A later record for the same number replaces the
    // list.
    extensionFieldDefinitions_.at(refType)[number] = definitions;
    const std::string declared = std::to_string(declaredCount);
    if (declaredCount < 0 || definitions.size() != static_cast<std::size_t>(declaredCount)) {
        addMessage(declared + " extension field definitions expected but " + size + " given");
        return false;
    }
    // Reached only when the count is right: 3 declared with 2 given is reported above, and unset
    // definitions are then not counted.
    const auto unset = std::count_if(definitions.begin(), definitions.end(),
                                     [](const Px11::REFDefinition& d) { return !d.isSet; });
    if (unset == 0)
        return true;
    addMessage(declared + " extension field definitions given but " + std::to_string(unset) + " are invalid");
    return false;
}

void PxRecordsRefData::checkExtensionFieldNames(std::int32_t refType, std::int32_t count,
                                                const std::vector<Px11::REFDefinition>& definitions)
{
    // A blank count is negative and gives 0. A count of 5 with 3 definitions gives 3, so the loop
    // stays inside the list.
    const std::size_t n = count <= 0 ? 0 : std::min(definitions.size(), static_cast<std::size_t>(count));
    // The results are not needed: each wrong name adds its own message and the rest are still
    // compared.
    for (std::size_t i = 0; i < n; ++i)
        checkCodeName(refType, definitions[i].number, definitions[i].name);
}

// Gives each additional field the data type of its definition's unit, matching values and
// definitions by position. Needs the definitions that checkExtensionFieldDefinitions stored and
// the units registered in variantData.
bool PxRecordsRefData::decodeGivenFields(std::int32_t refType, std::int32_t number,
                                         PxRecordsVariantData& variantData, std::vector<Px11::Variant>& values)
{
    static const std::vector<Px11::REFDefinition> none;
    const std::vector<Px11::REFDefinition>* found = extensionFieldDefinitions(refType, number);
    const std::vector<Px11::REFDefinition>& definitions = found ? *found : none;
    // A number without stored definitions counts as having none, so it agrees with an empty list
    // of values. On a mismatch no value has been changed yet.
    if (definitions.size() != values.size()) {
        addMessage(std::to_string(definitions.size()) + " additional fields expected but " +
                   std::to_string(values.size()) + " given");
        return false;
    }
    bool ok = true;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const Px11::REFDefinition& d = definitions[i];
        if (!d.isSet) {
            addMessage("Could not decode additional field " + std::to_string(i) + ", definition is not valid");
            ok = false;
        } else if (d.unitRef < 1) {
            // No unit, whether 0 or blank, means the field is kept as text.
            values[i].setDataType(Px11::DT_TEXT, 0);
        } else if (const std::int32_t dataType = variantData.unitDataType(d.unitRef); dataType != 0) {
            values[i].setDataType(dataType, 0);
        } else {
            // The unit has no data type. unitDataType has already added its message, which waits
            // in variantData and not among the messages of this object.
            ok = false;
        }
    }
    // False does not undo anything: the fields that could be decoded keep their new types.
    return ok;
}

}  // namespace Domain
