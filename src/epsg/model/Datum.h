#pragma once

// A datum (epsg_datum): geodetic, vertical, engineering, ensemble or dynamic
// geodetic, with its ellipsoid, prime meridian and area of use or extent
// resolved by the data access (not owned).

#include <string>
#include <vector>

#include "epsg/model/Entity.h"

namespace Domain::EPSG {

class Area;
class Ellipsoid;
class Extent;
class PrimeMeridian;
class Scope;

class Datum : public Entity {
public:
    Datum();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return name; }
    void setName(const std::string& value) override { name = value; }
    void describe(std::vector<std::string>& lines, int depth) const override;
    void copyFrom(const Entity& other) override;
    void visitReferences(std::vector<IntegrityError>& list, int depth) const override;
    // A geodetic datum (type 0) needs its ellipsoid and prime meridian.
    void validate() override;

    bool isGeodetic() const;  // type 0
    bool isEnsemble() const;  // type 3

    // A dynamic geodetic datum: the frame reference epoch as general float
    // text. Others: the publication date, or the realization epoch when
    // there is none; withMonthAndDay completes "yyyy" and "yyyy-mm" to a
    // full date text.
    std::string epochText(bool withMonthAndDay) const;
    // epochText(false) as a date (days since 1899-12-30): year, month and
    // day split at "-", each 1 when missing or not an integer; 0 for an
    // empty text. Throws std::invalid_argument for an impossible date.
    double epochDate() const;
    // A dynamic geodetic datum takes the text as its frame reference epoch
    // (0 when it is no number); others take it as publication date.
    void setEpochText(const std::string& text);
    void setEpoch(double value);

    // Columns of epsg_datum.
    int code = 0;
    std::string name;
    int datumType = 0;  // DatumType
    std::string originDescription;
    std::string realizationEpoch;
    int ellipsoidCode = 0;
    int primeMeridianCode = 0;
    int areaOfUseCode = 0;  // older data model
    std::string scope;      // older data model
    int conventionalRSCode = 0;
    std::string publicationDate;
    double frameReferenceEpoch = 0.0;  // decimal year
    int realizationMethodCode = 0;
    double anchorEpoch = 0.0;

    // Resolved references, not owned.
    Ellipsoid* ellipsoid = nullptr;
    PrimeMeridian* primeMeridian = nullptr;
    Area* area = nullptr;          // database without usage records
    Extent* extent = nullptr;      // through the datum's usage record
    Scope* scopeEntity = nullptr;  // through the datum's usage record
};

}  // namespace Domain::EPSG
