// The units of measure of a header (HC,1,1,0) as EPSG units.

#include "px/mapping/Px11ToEPSGMapper.h"

#include "epsgdb/EPSG_DB.h"
#include "epsgdb/UOM_EPSG_DAO.h"
#include "epsg/model/EPSGCodes.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/UOM.h"
#include "foundation/StringUtils.h"

#include <algorithm>
#include <cctype>

namespace Domain {

namespace {

// The comparison is exact: -999999999.8 would count as a real factor. Callers skip blank factors,
// since otherwise a factor the header leaves out would be reported as differing from 0.
bool isBlank(double value)
{
    return value == Px11::PX11_DOUBLE_NONE || value == -999999999.9;
}

std::string lowerCase(std::string text)
{
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 have where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

int Px11ToEPSGMapper::quantityTypeFromText(const std::string& text)
{
    const std::string t = lowerCase(Utils::unescapeUnicode(text));
    // The order of the tests below decides mixed texts, since a later match overwrites an earlier
    // one: "Length per time" is first set to Length and ends as Time. A text with none of the
    // words stays Other.
    int type = static_cast<int>(EPSG::UOMType::Other);
    if (t.find("length") != std::string::npos)
        type = static_cast<int>(EPSG::UOMType::Length);
    if (t.find("angle") != std::string::npos)
        type = static_cast<int>(EPSG::UOMType::Angle);
    if (t.find("scale") != std::string::npos)
        type = static_cast<int>(EPSG::UOMType::Scale);
    if (t.find("time") != std::string::npos)
        type = static_cast<int>(EPSG::UOMType::Time);
    return type;
}

// Records are handled in header order and a base unit is looked up among the units mapped so far,
// so a base has to come before the units that refer to it.
void Px11ToEPSGMapper::mapUnits()
{
    EPSG::UOM_EPSG_DAO& targetDAO = targetDB_->uomDAO();
    for (auto& record : header_->unitsofMeasureDefinition) {
        // Set before the comparisons, because the record's dataset version decides whether a code
        // missing from the reference is an error or a notice.
        record.setEPSGVersion(record.sourceVersionDetails);
        const std::int32_t code = codeForRecord(record.epsgUnitCode);
        // A blank base number and the unit's own number mean the same: unit 1 with base 1, or with
        // no base, is its own base.
        const bool ownBase = record.baseUnitNumber == Px11::PX11_INTEGER_NONE ||
                             record.baseUnitNumber == record.unitNumber;

        EPSG::UOM* unit = nullptr;
        if (targetDAO.exists(code)) {
            unit = targetDAO.getByCode(code);
        } else {
            auto fresh = std::make_unique<EPSG::UOM>();
            fresh->code = code;
            fresh->name = Utils::unescapeUnicode(record.unitName);
            fresh->type = quantityTypeFromText(record.quantityTypeName);
            if (ownBase) {
                fresh->factorB = 1.0;
                fresh->factorC = 1.0;
            } else {
                // The lookup adds a null entry for a number not mapped yet, so the result must be
                // tested before use.
                const EPSG::UOM* base = uoms_[record.baseUnitNumber];
                if (base != nullptr)
                    fresh->targetUOMCode = base->code;
                fresh->factorB = record.conversionFactorB;
                fresh->factorC = record.conversionFactorC;
            }
            attachMetadata(fresh->metaData, record.sourceDescription, record.sourceVersionDetails);
            // A unit that is its own base refers to the code it is stored
            // under, which a user code is known only when given.
            if (ownBase && code != 0)
                fresh->targetUOMCode = code;
            unit = storeCreated(targetDAO, std::move(fresh), record, "UOM");
            // storeCreated has already reported the failure. The number is not entered in uoms_,
            // so parameter values that use it get unit code 0.
            if (unit == nullptr)
                continue;
            // A record without a code gets a user code on storing, so its reference to itself can
            // be set only now and takes a second write. With a given code, such as 9001, both
            // codes agree already and nothing is written.
            if (ownBase && unit->targetUOMCode != unit->code) {
                unit->targetUOMCode = unit->code;
                targetDAO.store(unit);
            }
            if (EPSG::isEPSGCode(unit->code)) {
                if (!isBlank(record.conversionFactorA))
                    compareReal(unit, record, "", "", "factor A", 0.0, record.conversionFactorA);
                if (!isBlank(record.conversionFactorD))
                    compareReal(unit, record, "", "", "factor D", 0.0, record.conversionFactorD);
            }
        }

        // The comparison may use the reference's unit, but uoms_ keeps the target's, whose code
        // the later steps store.
        const EPSG::UOM* compared =
            referenceEntity(&EPSG::EPSG_DB::uomDAO, code, unit, record, "UOM");
        compareUnitWithReference(compared, record);
        unitDefinitions_[record.unitNumber] = record;
        uoms_[record.unitNumber] = unit;
    }
}

void Px11ToEPSGMapper::compareUnitWithReference(const EPSG::UOM* unit,
                                                const Px11::HC_UnitsofMeasureDefinition& record)
{
    if (unit == nullptr)
        return;
    constexpr std::string_view table = "epsg_unitofmeasure";
    if (checkNames_)
        compareText(unit, record, table, "unit_of_meas_name", fieldLabel(7, "Unit Name"), unit->name,
                    record.unitName);
    // Both sides go through the type names, so only a different type counts: "LENGTH" and "length
    // unit" both become Length.
    compareText(unit, record, table, "unit_of_meas_type", fieldLabel(8, "Quantity Type Name"),
                EPSG::uomTypeName(unit->type), EPSG::uomTypeName(quantityTypeFromText(record.quantityTypeName)));
    // For a unit that is its own base, the header's base and factors B and C are not compared.
    if (record.baseUnitNumber != Px11::PX11_INTEGER_NONE && record.baseUnitNumber != record.unitNumber) {
        compareCodeReference(record, "Base Unit EPSG Code", unit->targetUOMCode, uoms_[record.baseUnitNumber]);
        compareReal(unit, record, table, "factor_b", fieldLabel(12, "Conversion Factor B"), unit->factorB,
                    record.conversionFactorB);
        compareReal(unit, record, table, "factor_c", fieldLabel(13, "Conversion Factor C"), unit->factorC,
                    record.conversionFactorC);
    }
    // For an EPSG unit a given factor A or D is expected to be 0; units with user codes may have
    // other values.
    if (EPSG::isEPSGCode(unit->code)) {
        if (!isBlank(record.conversionFactorA))
            compareReal(unit, record, "", "", fieldLabel(11, "Conversion Factor A"), 0.0, record.conversionFactorA);
        if (!isBlank(record.conversionFactorD))
            compareReal(unit, record, "", "", fieldLabel(14, "Conversion Factor D"), 0.0, record.conversionFactorD);
    }
}

}  // namespace Domain
