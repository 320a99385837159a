// Prime meridians, ellipsoids and datums of a header's CRSs as EPSG entities.

#include "px/mapping/Px11ToEPSGMapper.h"

#include "epsgdb/Datum_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsgdb/EPSG_DBUtils.h"
#include "epsgdb/Ellipsoid_EPSG_DAO.h"
#include "epsgdb/PrimeMeridian_EPSG_DAO.h"
#include "epsg/model/Datum.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/Ellipsoid.h"
#include "epsg/model/PrimeMeridian.h"
#include "epsg/model/UOM.h"
#include "foundation/DateTimeUtils.h"
#include "foundation/NumberFormat.h"
#include "foundation/StringUtils.h"

#include <algorithm>
#include <cctype>

namespace Domain {

namespace {

// The lambda takes unsigned char because std::tolower is undefined for the negative values a plain
// char above 127 can have. Folding goes byte by byte, which is enough for the ASCII word greenwich
// it is compared with below.
std::string lowerText(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// rfind with start position 0 can match at the very beginning and nowhere else, so each test is a
// starts-with that does not search the rest of the text. Case counts, and both texts must pass.
bool bothBeginWith(const std::string& a, const std::string& b, std::string_view prefix)
{
    return a.rfind(prefix, 0) == 0 && b.rfind(prefix, 0) == 0;
}

// A datum epoch as a P1/11 date: 1989 -> 1989:01:01, 2005-06 -> 2005:06:01.
std::string px11DateOf(std::string text)
{
    // The length tells how much of the date is there: 4 characters are a year, 7 a year and month.
    // Any other length, such as a full date or an empty text, gets nothing appended, so 1994-03-15
    // just becomes 1994:03:15.
    if (text.size() == 4)
        text += ":01:01";
    else if (text.size() == 7)
        text += ":01";
    std::replace(text.begin(), text.end(), '-', ':');
    return text;
}

}  // namespace

// Returns a reference to the element held in unitDefinitions_. An unknown unit is therefore
// entered in the map first, since a reference to a local blank would dangle, and later calls with
// that number find the entry.
const Px11::HC_UnitsofMeasureDefinition& Px11ToEPSGMapper::unitDefinition(std::int32_t unitNumber)
{
    auto found = unitDefinitions_.find(unitNumber);
    if (found == unitDefinitions_.end()) {
        // A unit no record defines: a blank record of unknown data type.
        Px11::HC_UnitsofMeasureDefinition blank;
        // Zero sends greenwichLongitude down its plain-number path.
        blank.dataTypeReference = 0;
        found = unitDefinitions_.emplace(unitNumber, std::move(blank)).first;
    }
    return found->second;
}

// The record is not const because its longitude is given the unit's data type before it is read.
// Without a usable type the text is parsed directly, and text that is no number yields
// Px11::Variant::NONE.
double Px11ToEPSGMapper::greenwichLongitude(Px11::HC_PrimeMeridianDetails& record)
{
    const std::int32_t dataType = unitDefinition(record.unitCode).dataTypeReference;
    if (dataType <= 0)  // no unit data type to read it in: the number as written
        return Utils::strToFloatDef(record.greenwichLongitude.getText(), Px11::Variant::NONE);
    record.greenwichLongitude.setDataType(dataType, 0);
    return record.greenwichLongitude.getValue();
}

// ---- Prime meridians -------------------------------------------------------

void Px11ToEPSGMapper::mapPrimeMeridians()
{
    // Files each meridian in primeMeridians_ under its CRS number. A new meridian takes its unit
    // code from uoms_, which must be filled before, and mapDatums reads primeMeridians_, so it has
    // to run after this.
    EPSG::PrimeMeridian_EPSG_DAO& targetDAO = targetDB_->primeMeridianDAO();
    for (auto& record : header_->primeMeridianDetails) {
        const std::int32_t code = codeForRecord(record.epsgPrimeMeridianCode);
        EPSG::PrimeMeridian* meridian = nullptr;
        // A false result means there is no entity to go on with: the record is skipped, without
        // comparison and without an entry in primeMeridians_.
        if (!existingOrStored(targetDAO, code, record, "Prime Meridian", meridian, [&] {
            auto fresh = std::make_unique<EPSG::PrimeMeridian>();
            fresh->code = code;
            fresh->name = Utils::unescapeUnicode(record.primeMeridianName);
            fresh->greenwichLongitude = greenwichLongitude(record);
            if (const EPSG::UOM* unit = uoms_[record.unitCode])
                fresh->uomCode = unit->code;
            attachCRSMetadata(fresh->metaData, record.crsNumber);
            return fresh;
        }))
            continue;
        // The entity to check against is kept apart from the mapped one: compared serves the
        // comparison, while meridian is what goes into the map.
        const EPSG::PrimeMeridian* compared =
            referenceEntity(&EPSG::EPSG_DB::primeMeridianDAO, code, meridian, record, "Prime Meridian");
        comparePrimeMeridianWithReference(compared, record);
        primeMeridians_[record.crsNumber] = meridian;
    }
}

// A null entity means there is nothing to check against. Otherwise longitude and unit are compared
// whatever the settings, and the name when checkNames_ is set.
void Px11ToEPSGMapper::comparePrimeMeridianWithReference(const EPSG::PrimeMeridian* meridian,
                                                         Px11::HC_PrimeMeridianDetails& record)
{
    if (meridian == nullptr)
        return;
    const double longitude = greenwichLongitude(record);
    constexpr std::string_view table = "epsg_primemeridian";
    if (checkNames_)
        compareText(meridian, record, table, "prime_meridian_name", fieldLabel(8, "Prime Meridian name"),
                    meridian->name, record.primeMeridianName);
    compareReal(meridian, record, table, "greenwich_longitude", fieldLabel(9, "Greenwich Longitude"),
                meridian->greenwichLongitude, longitude);
    compareCodeReference(record, "UOM", meridian->uomCode, uoms_[record.unitCode]);
}

// ---- Ellipsoids ------------------------------------------------------------

void Px11ToEPSGMapper::mapEllipsoids()
{
    // Two sources feed an ellipsoid: its record and, where the CRS was identified, the summary in
    // identifiedCRSs_. The result goes into ellipsoids_ by CRS number, which mapDatums needs
    // filled.
    EPSG::Ellipsoid_EPSG_DAO& targetDAO = targetDB_->ellipsoidDAO();
    for (auto& record : header_->ellipsoidDetails) {
        const EPSG::CRS_Summary& summary = identifiedCRSs_[record.crsNumber];
        const bool identified = summary.crsCode > 0;
        // An identified CRS whose ellipsoid the target already holds takes that entity directly;
        // the record's axis and flattening are not compared on this path.
        if (identified && targetDAO.exists(summary.ellipsoidCode)) {
            ellipsoids_[record.crsNumber] = targetDAO.getByCode(summary.ellipsoidCode);
            continue;
        }
        const std::int32_t code = codeForRecord(record.epsgEllipsoidCode);
        EPSG::Ellipsoid* ellipsoid = nullptr;
        if (!existingOrStored(targetDAO, code, record, "Ellipsoid", ellipsoid, [&] {
            auto fresh = std::make_unique<EPSG::Ellipsoid>();
            fresh->code = code;
            fresh->name = Utils::unescapeUnicode(record.ellipsoidName);
            // Code and name are replaced together, so one ellipsoid's code does not end up under
            // another's name. Axis, flattening and unit still come from the record.
            if (identified) {
                fresh->code = summary.ellipsoidCode;
                fresh->name = std::string(summary.ellipsoidName);
            }
            fresh->semiMajorAxis = record.semiMajorAxisA;
            fresh->inverseFlattening = record.inverseFlattening1F;
            if (const EPSG::UOM* unit = uoms_[record.unitCode])
                fresh->uomCode = unit->code;
            attachCRSMetadata(fresh->metaData, record.crsNumber);
            return fresh;
        }))
            continue;
        EPSG::Ellipsoid* compared =
            referenceEntity(&EPSG::EPSG_DB::ellipsoidDAO, code, ellipsoid, record, "Ellipsoid");
        compareEllipsoidWithReference(compared, record);
        ellipsoids_[record.crsNumber] = ellipsoid;
    }
}

void Px11ToEPSGMapper::compareEllipsoidWithReference(EPSG::Ellipsoid* ellipsoid,
                                                     const Px11::HC_EllipsoidDetails& record)
{
    if (ellipsoid == nullptr)
        return;
    // Comes before the axis and flattening are read, so the comparison sees the values this call
    // leaves in the entity.
    ellipsoid->computeConstants();
    constexpr std::string_view table = "epsg_ellipsoid";
    if (checkNames_)
        compareText(ellipsoid, record, table, "ellipsoid_name", fieldLabel(8, "Ellipsoid Name"), ellipsoid->name,
                    record.ellipsoidName);
    compareReal(ellipsoid, record, table, "semi_major_axis", fieldLabel(9, "Semi major axis"),
                ellipsoid->semiMajorAxis, record.semiMajorAxisA);
    compareReal(ellipsoid, record, table, "inv_flattening", fieldLabel(12, "Inverse flattening"),
                ellipsoid->inverseFlattening, record.inverseFlattening1F);
    compareCodeReference(record, "UOM", ellipsoid->uomCode, uoms_[record.unitCode]);
}

// ---- Datums ----------------------------------------------------------------

void Px11ToEPSGMapper::mapDatums()
{
    // Geodetic, vertical and engineering datums share one map, datums_, keyed by CRS number, so
    // mapCRSs can look a datum up without knowing its kind. ellipsoids_ and primeMeridians_ must
    // be filled first, as a new geodetic datum takes codes from both.
    EPSG::Datum_EPSG_DAO& targetDAO = targetDB_->datumDAO();
    const bool olderRevision = header_->headerGeneration() == 1;

    for (auto& record : header_->geodeticDatumDetails) {
        const EPSG::CRS_Summary& summary = identifiedCRSs_[record.crsNumber];
        const bool identified = summary.crsCode > 0;
        if (identified && targetDAO.exists(summary.datumCode)) {
            datums_[record.crsNumber] = targetDAO.getByCode(summary.datumCode);
            continue;
        }
        const std::int32_t code = codeForRecord(record.epsgDatumCode);
        EPSG::Datum* datum = nullptr;
        if (!existingOrStored(targetDAO, code, record, "Geodetic datum", datum, [&] {
            auto fresh = std::make_unique<EPSG::Datum>();
            fresh->code = code;
            fresh->name = Utils::unescapeUnicode(record.datumName);
            fresh->datumType = static_cast<int>(EPSG::DatumType::Geodetic);
            // An epoch of 0.0 stands for none given and yields an empty text, not the date zero
            // would format to.
            fresh->setEpochText(record.realizationEpoch != 0.0
                                    ? Utils::formatDateTime("yyyy-mm-dd", record.realizationEpoch)
                                    : std::string());
            if (identified) {
                fresh->code = summary.datumCode;
                fresh->name = std::string(summary.datumName);
                // The summary's publication date fills in when its realization epoch is empty.
                // Either one replaces the epoch set from the record above, so this has to come
                // later.
                fresh->setEpochText(std::string(!summary.realizationEpoch.empty() ? summary.realizationEpoch
                                                                                  : summary.publicationDate));
            }
            if (const EPSG::Ellipsoid* ellipsoid = ellipsoids_[record.crsNumber])
                fresh->ellipsoidCode = ellipsoid->code;
            // A mapped meridian wins. Without one, a first-generation header is taken to mean
            // Greenwich, EPSG code 8901, and ensureGreenwich is called on the target so that the
            // code has a row to refer to. For other generations the field keeps its default.
            if (const EPSG::PrimeMeridian* meridian = primeMeridians_[record.crsNumber]) {
                fresh->primeMeridianCode = meridian->code;
            } else if (olderRevision) {
                fresh->primeMeridianCode = 8901;
                EPSG::ensureGreenwich(targetDB_->primeMeridianDAO());
            }
            attachCRSMetadata(fresh->metaData, record.crsNumber);
            return fresh;
        }))
            continue;
        const EPSG::Datum* compared =
            referenceEntity(&EPSG::EPSG_DB::datumDAO, code, datum, record, "Geodetic datum");
        compareGeodeticDatumWithReference(compared, record);
        datums_[record.crsNumber] = datum;
    }

    // Generic so that both remaining record lists can pass through it. These datums get no epoch,
    // ellipsoid or meridian, and the name is the one value compared.
    const auto mapOther = [&](auto& records, EPSG::DatumType type, const std::string& kind) {
        for (auto& record : records) {
            const std::int32_t code = codeForRecord(record.epsgDatumCode);
            EPSG::Datum* datum = nullptr;
            if (!existingOrStored(targetDAO, code, record, kind, datum, [&] {
                auto fresh = std::make_unique<EPSG::Datum>();
                fresh->code = code;
                fresh->name = Utils::unescapeUnicode(record.datumName);
                fresh->datumType = static_cast<int>(type);
                attachCRSMetadata(fresh->metaData, record.crsNumber);
                return fresh;
            }))
                continue;
            const EPSG::Datum* compared =
                referenceEntity(&EPSG::EPSG_DB::datumDAO, code, datum, record, kind);
            if (compared != nullptr && checkNames_)
                compareText(compared, record, "epsg_datum", "datum_name", fieldLabel(8, "Datum Name"), compared->name,
                            record.datumName);
            datums_[record.crsNumber] = datum;
        }
    };
    mapOther(header_->verticalDatumDetails, EPSG::DatumType::Vertical, "Vertical datum");
    mapOther(header_->engineeringDatumDetails, EPSG::DatumType::Engineering, "Engineering datum");
}

void Px11ToEPSGMapper::compareGeodeticDatumWithReference(const EPSG::Datum* datum,
                                                         const Px11::HC_GeodeticDatumDetails& record)
{
    if (datum == nullptr)
        return;
    // Names of these two datums vary in what follows the common part. "World Geodetic System 1984
    // ensemble" and "World Geodetic System 1984 (G1762)" both start with the prefix, so their
    // difference is not compared.
    const bool nameExempt = bothBeginWith(datum->name, record.datumName, "European Terrestrial Reference System 1989") ||
                            bothBeginWith(datum->name, record.datumName, "World Geodetic System 1984");
    if (checkNames_ && !nameExempt)
        compareText(datum, record, "epsg_datum", "datum_name", fieldLabel(8, "Datum Name"), datum->name,
                    record.datumName);
    // Both sides are brought to colon-separated dates: a stored 1989 becomes 1989:01:01 and equals
    // a header epoch of 1 January 1989.
    if (record.realizationEpoch != 0.0)
        compareText(datum, record, "epsg_datum", "publication_date", fieldLabel(9, "Realization epoch"),
                    px11DateOf(datum->epochText(false)),
                    Utils::formatDateTime("yyyy:mm:dd", record.realizationEpoch));
    compareCodeReference(record, "Ellipsoid", datum->ellipsoidCode, ellipsoids_[record.crsNumber]);
    const EPSG::PrimeMeridian* mapped = primeMeridians_[record.crsNumber];
    const bool greenwichExempt = header_->headerGeneration() == 1 && datum->primeMeridian != nullptr &&
                                 lowerText(datum->primeMeridian->name) == "greenwich" &&
                                 datum->primeMeridian->greenwichLongitude == 0.0;
    // The check is skipped in one case: no meridian was mapped and the first-generation Greenwich
    // exemption holds. A mapped meridian is compared even then, and a missing one is compared when
    // the datum's own meridian is not Greenwich at 0.
    if (mapped != nullptr || !greenwichExempt)
        compareCodeReference(record, "Prime meridian", datum->primeMeridianCode, mapped);
}

}  // namespace Domain
