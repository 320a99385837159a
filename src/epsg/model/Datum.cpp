/*
 * Implements the datum entity: its text dump, copying, reference visiting, validation and epoch
 * access. The datum type steers validation and the epoch: dynamic geodetic datums keep a number in
 * frameReferenceEpoch, the others keep date text. epochDate builds on epochText, and both setters
 * write the field that epochText looks at first for the same type. Linked objects are only read
 * through their pointers, never created or freed.
 */
#include "epsg/model/Datum.h"

#include "epsg/model/Area.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/Extent.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/Scope.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"
#include "foundation/TextEncoding.h"

namespace Domain::EPSG {

namespace {

// datumType is a plain int, so the enumeration values are cast once here for the comparisons
// below.
constexpr int kGeodetic = static_cast<int>(DatumType::Geodetic);
constexpr int kEnsemble = static_cast<int>(DatumType::Ensemble);
constexpr int kDynamicGeodetic = static_cast<int>(DatumType::DynamicGeodetic);

}  // namespace

Datum::Datum() : Entity(EntityType::Datum) {}

void Datum::describe(std::vector<std::string>& lines, int depth) const {
    const char* const label = "Datum";
    lines.push_back(describeLine(depth, label, "code,", std::to_string(code)));
    lines.push_back(describeLine(depth, label, "name,", name));
    lines.push_back(describeLine(depth, label, "type,", datumTypeName(datumType)));
    const Entity* refs[] = {area, extent, ellipsoid, primeMeridian};
    // Unresolved references are skipped; the others write their own lines one level deeper.
    for (const Entity* ref : refs) {
        if (ref != nullptr) {
            ref->describe(lines, depth + 1);
        }
    }
}

// Copies the column values but none of the resolved pointers, so the target keeps its own links
// even when the codes change. A source that is not a Datum makes the cast throw std::bad_cast
// before any field is touched.
void Datum::copyFrom(const Entity& other) {
    const auto& o = dynamic_cast<const Datum&>(other);
    code = o.code;
    name = o.name;
    datumType = o.datumType;
    originDescription = o.originDescription;
    realizationEpoch = o.realizationEpoch;
    ellipsoidCode = o.ellipsoidCode;
    primeMeridianCode = o.primeMeridianCode;
    areaOfUseCode = o.areaOfUseCode;
    scope = o.scope;
    conventionalRSCode = o.conventionalRSCode;
    publicationDate = o.publicationDate;
    frameReferenceEpoch = o.frameReferenceEpoch;
    realizationMethodCode = o.realizationMethodCode;
    anchorEpoch = o.anchorEpoch;
}

void Datum::visitReferences(std::vector<IntegrityError>& list, int depth) const {
    visitReference(area, list, depth);
    visitReference(extent, list, depth);
    visitReference(ellipsoid, list, depth);
    visitReference(primeMeridian, list, depth);
}

// Looks at the resolved pointers, not the codes: a datum with an ellipsoidCode but no attached
// ellipsoid is reported. Dynamic geodetic datums return early like the other types.
void Datum::validate() {
    if (datumType != kGeodetic) {
        return;
    }
    if (ellipsoid == nullptr) {
        addIntegrityError("ellipsoid is missing");
    }
    if (primeMeridian == nullptr) {
        addIntegrityError("prime meridian is missing");
    }
}

// False for a dynamic geodetic datum, which has its own type value.
bool Datum::isGeodetic() const {
    return datumType == kGeodetic;
}

bool Datum::isEnsemble() const {
    return datumType == kEnsemble;
}

std::string Datum::epochText(bool withMonthAndDay) const {
    if (datumType == kDynamicGeodetic) {
        return Utils::floatToStr(frameReferenceEpoch);
    }
    std::string text = publicationDate.empty() ? realizationEpoch : publicationDate;
    if (withMonthAndDay) {
        // The length alone tells which parts are present: "1984" becomes "1984-01-01" and
        // "1984-06" becomes "1984-06-01". Any other length, including empty, passes unchanged.
        const std::size_t length = Utils::codePointCount(text);
        if (length == 4) {
            text += "-01-01";
        } else if (length == 7) {
            text += "-01";
        }
    }
    return text;
}

double Datum::epochDate() const {
    const std::string text = epochText(false);
    if (text.empty()) {
        return 0.0;
    }
    const std::vector<std::string> parts = Utils::split(text, '-', true);
    // "2005-03" has two parts, so the day index is past the end and yields 1, giving 2005-03-01.
    auto part = [&](size_t i) { return i < parts.size() ? Utils::strToIntDef(parts[i], 1) : 1; };
    return Utils::encodeDate(part(0), part(1), part(2));
}

// realizationEpoch is left alone, so storing an empty text in a datum that is not dynamic geodetic
// makes epochText fall back to it.
void Datum::setEpochText(const std::string& text) {
    if (datumType == kDynamicGeodetic) {
        frameReferenceEpoch = Utils::strToFloatDef(text, 0.0);
    } else {
        publicationDate = text;
    }
}

void Datum::setEpoch(double value) {
    if (datumType == kDynamicGeodetic) {
        frameReferenceEpoch = value;
    } else {
        publicationDate = Utils::floatToStr(value);
    }
}

}  // namespace Domain::EPSG
