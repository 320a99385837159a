// Coordinate systems and axes of a header's CRSs as EPSG entities.

#include "px/mapping/Px11ToEPSGMapper.h"

#include "epsg/model/UnitCodes.h"
#include "epsgdb/CoordAxisName_EPSG_DAO.h"
#include "epsgdb/CoordAxis_EPSG_DAO.h"
#include "epsgdb/CoordSys_EPSG_DAO.h"
#include "epsgdb/EPSG_DB.h"
#include "epsg/model/CoordAxis.h"
#include "epsg/model/CoordAxisName.h"
#include "epsg/model/CoordSys.h"
#include "epsg/model/EPSGDefinitions.h"
#include "epsg/model/UOM.h"
#include "foundation/StringUtils.h"

#include <algorithm>

namespace Domain {

// Translates the header's type code to the EPSG type. Any code not listed, for example 2 or 7,
// becomes Cartesian. Creation and comparison both use this function, so they read a code the same
// way.
int Px11ToEPSGMapper::coordSysTypeFromCode(std::int32_t iogpCode)
{
    switch (iogpCode) {
    case 1:
        return static_cast<int>(EPSG::CoordSysType::Affine);
    case 3:
        return static_cast<int>(EPSG::CoordSysType::Ellipsoidal);
    case 4:
        return static_cast<int>(EPSG::CoordSysType::Polar);
    case 5:
        return static_cast<int>(EPSG::CoordSysType::Vertical);
    case 6:
        return static_cast<int>(EPSG::CoordSysType::Ordinal);
    default:
        return static_cast<int>(EPSG::CoordSysType::Cartesian);
    }
}

// Finds or creates the coordinate system of each record and files it in coordSystems_ under its
// CRS number. mapAxes reads that table, so this has to run first.
void Px11ToEPSGMapper::mapCoordinateSystems()
{
    EPSG::CoordSys_EPSG_DAO& targetDAO = targetDB_->coordSysDAO();
    const auto& axes = header_->coordinateAxisDetails;
    for (auto& record : header_->coordinateSystemDetails) {
        std::int32_t code = codeForRecord(record.epsgCoordinateSystemCode);
        // Without a code in the record, the first axis of the same CRS can supply it: if its axis
        // code is found in the target database, that axis names its coordinate system. If no step
        // succeeds, code stays 0.
        if (code == 0) {
            const auto first = std::find_if(axes.begin(), axes.end(),
                                            [&](const auto& axis) { return axis.crsNumber == record.crsNumber; });
            if (first != axes.end() && first->epsgCoordinateAxisCode != Px11::PX11_INTEGER_NONE)
                if (const EPSG::CoordAxis* axis = targetDB_->coordAxisDAO().getByCode(first->epsgCoordinateAxisCode))
                    code = axis->coordSysCode;
        }
        EPSG::CoordSys* cs = nullptr;
        // An entity already in the target database is used as it stands. The header's values are
        // not written over it; differences are reported by the comparison below.
        if (targetDAO.exists(code)) {
            cs = targetDAO.getByCode(code);
        } else {
            auto fresh = std::make_unique<EPSG::CoordSys>();
            fresh->code = code;
            fresh->name = Utils::unescapeUnicode(record.coordinateSystemName);
            fresh->coordSysType = coordSysTypeFromCode(record.coordinateSystemTypeReference);
            fresh->dimension = record.dimension;
            attachCRSMetadata(fresh->metaData, record.crsNumber);
            cs = storeCreated(targetDAO, std::move(fresh), record, "Coordinate system");
            // After a failed store this CRS gets no entry in coordSystems_ here and is not
            // compared, and the loop goes on with the next record.
            if (cs == nullptr)
                continue;
        }
        const EPSG::CoordSys* compared =
            referenceEntity(&EPSG::EPSG_DB::coordSysDAO, code, cs, record, "Coordinate system");
        compareCoordinateSystemWithReference(compared, record);
        // The target's entity is filed, not the one chosen for comparison, because new axes take
        // their coordinate system code from it.
        coordSystems_[record.crsNumber] = cs;
    }
}

void Px11ToEPSGMapper::compareCoordinateSystemWithReference(const EPSG::CoordSys* cs,
                                                            const Px11::HC_CoordinateSystemDetails& record)
{
    if (cs == nullptr)
        return;
    constexpr std::string_view table = "epsg_coordinatesystem";
    // checkNames_ governs the name alone; type and dimension are compared either way.
    if (checkNames_)
        compareText(cs, record, table, "coord_sys_name", fieldLabel(8, "Coordinate System Name"), cs->name,
                    record.coordinateSystemName);
    // Both sides go through coordSysTypeName, so the type is compared and reported as a name, not
    // as a number whose numbering differs between header and EPSG.
    compareText(cs, record, table, "coord_sys_type", fieldLabel(9, "Coordinate System Type"),
                EPSG::coordSysTypeName(cs->coordSysType),
                EPSG::coordSysTypeName(coordSysTypeFromCode(record.coordinateSystemTypeReference)));
    compareInteger(cs, record, table, "dimension", fieldLabel(11, "Dimension"), cs->dimension, record.dimension);
}

// Finds or creates the axis of each record and then compares it. New axes refer to units and
// coordinate systems by code, so uoms_ and coordSystems_ must be filled before this runs.
void Px11ToEPSGMapper::mapAxes()
{
    EPSG::CoordAxis_EPSG_DAO& targetDAO = targetDB_->coordAxisDAO();
    for (auto& record : header_->coordinateAxisDetails) {
        const std::int32_t code = codeForRecord(record.epsgCoordinateAxisCode);
        EPSG::CoordAxis* axis = nullptr;
        if (targetDAO.exists(code)) {
            axis = targetDAO.getByCode(code);
        } else {
            // The axis name is an entity of its own and has to be stored first, because the axis
            // refers to it by the code that the stored name carries. If that fails, the axis is
            // neither created nor compared.
            auto name = std::make_unique<EPSG::CoordAxisName>();
            name->name = Utils::unescapeUnicode(record.axisName);
            attachCRSMetadata(name->metaData, record.crsNumber);
            name->code = 0;
            EPSG::StoredEntity<EPSG::CoordAxisName> storedName =
                targetDB_->coordAxisNameDAO().storeNew(std::move(name));
            if (!storedName) {
                reportNotSaved(record, "Axis name", code);
                continue;
            }
            const EPSG::UOM* unit = uoms_[record.unitCode];
            const EPSG::CoordSys* cs = coordSystems_[record.crsNumber];
            auto fresh = std::make_unique<EPSG::CoordAxis>();
            fresh->code = code;
            // A coordinate system or unit that could not be mapped is stored as code 0 and does
            // not stop the axis from being created.
            fresh->coordSysCode = cs != nullptr ? cs->code : 0;
            fresh->axisNameCode = storedName->code;
            fresh->orientation = record.axisOrientation;
            fresh->abbreviation = record.axisAbbreviation;
            fresh->uomCode = unit != nullptr ? unit->code : 0;
            fresh->order = record.coordinateOrder;
            attachCRSMetadata(fresh->metaData, record.crsNumber);
            const EPSG::CoordAxis* created = storeCreated(targetDAO, std::move(fresh), record, "Axis");
            if (created == nullptr)
                continue;
            // Looked up by the code of the stored axis, not by the local code, which is 0 for a
            // record that gave none.
            axis = targetDAO.getByCode(created->code);
        }
        const EPSG::CoordAxis* compared = axis;
        // The reference database's axis is preferred for the comparison; without one there, the
        // target's own axis is compared.
        if (looksUpReference(code) && referenceDB_->coordAxisDAO().exists(code))
            compared = referenceDB_->coordAxisDAO().getByCode(code);
        compareAxisWithReference(compared, record);
    }
}

void Px11ToEPSGMapper::compareAxisWithReference(const EPSG::CoordAxis* axis,
                                                const Px11::HC_CoordinateAxisDetails& record)
{
    if (axis == nullptr)
        return;
    constexpr std::string_view table = "epsg_coordinateaxis";
    // With checkNames_ off, name, orientation and abbreviation are skipped, while order, unit and
    // coordinate system are still compared.
    if (checkNames_) {
        compareText(axis, record, "", "", fieldLabel(9, "Axis Name"), axis->getName(), record.axisName);
        compareText(axis, record, table, "coord_axis_orientation", fieldLabel(10, "Axis Orientation"),
                    axis->orientation, record.axisOrientation);
        compareText(axis, record, table, "coord_axis_abbreviation", fieldLabel(11, "Axis Abbreviation"),
                    axis->abbreviation, record.axisAbbreviation);
    }
    compareInteger(axis, record, table, "coord_axis_order", fieldLabel(7, "Coordinate Order"), axis->order,
                   record.coordinateOrder);
    // Supplier-defined degrees count as plain degrees, so a header that gives degrees as its unit
    // is not reported as different.
    const std::int32_t unitCode =
        axis->uomCode == EPSG::UnitCode::DEGREE_SUPPLIER_DEFINED ? EPSG::UnitCode::DEGREE : axis->uomCode;
    const EPSG::CoordSys* cs = coordSystems_[record.crsNumber];
    // An ordinal system may have axes without a unit. Without this exemption, a unit code of 0 and
    // no mapped unit would make compareCodeReference report "code not given for UOM".
    const bool unitExempt =
        cs != nullptr && cs->coordSysType == static_cast<int>(EPSG::CoordSysType::Ordinal) && unitCode == 0;
    if (!unitExempt)
        compareCodeReference(record, "UOM", unitCode, uoms_[record.unitCode]);
    // cs is null when mapCoordinateSystems could not store the system; a nonzero code on the axis
    // is then reported against "<not given>".
    compareCodeReference(record, "Coordinate System", axis->coordSysCode, cs);
}

}  // namespace Domain
