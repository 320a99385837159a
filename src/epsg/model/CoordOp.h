#pragma once

// A coordinate operation (epsg_coordoperation): a conversion such as the map
// projection of a projected CRS or a bin-grid conversion, a transformation
// between two CRSs, or a concatenated operation made of other operations.
//
// The references (CRSs, area or extent, scope, method, difference units),
// the steps of a concatenated operation and the parameter values are
// resolved by the data access and are not owned. The operation turns the
// parameter values of three method families into the fixed records the
// coordinate engine and the file writers use: the seven Helmert parameters,
// the degree-4 polynomial coefficients and the seismic bin grid.

#include <cstdint>
#include <string>
#include <vector>

#include "epsg/model/Entity.h"
#include "epsg/model/SharedDomainTypes.h"

namespace Domain::EPSG {

class Area;
class CoordOpMethod;
class CoordOpParmVal;
class CoordRefSys;
class Extent;
class Scope;
class UOM;

// What a search for a chain of operations between two CRSs needs of an
// operation; the database reads it for every operation without loading any.
struct CoordOpLink {
    std::int32_t code = 0;
    std::int32_t sourceCRSCode = 0;
    std::int32_t targetCRSCode = 0;
    bool reversible = false;  // as CoordOp::isReversible
};

class CoordOp : public Entity {
public:
    CoordOp();

    int getCode() const override { return code; }
    void setCode(int value) override { code = value; }
    std::string getName() const override { return name; }
    void setName(const std::string& value) override { name = value; }
    // Code, name, type, the names of source CRS, target CRS and method; the
    // area, extent and steps one level deeper; then one "parameter," line
    // per parameter value that has a method parameter at its position.
    void describe(std::vector<std::string>& lines, int depth) const override;
    // The stored columns; references, steps and parameter values are not
    // copied.
    void copyFrom(const Entity& other) override;
    // Source and target CRS, area, extent, method, the two difference
    // units, then the steps.
    void visitReferences(std::vector<IntegrityError>& list, int depth) const override;
    // A method unless concatenated; source and target CRS for a
    // transformation.
    void validate() override;

    // Type conversion, except the "Geographic3D to 2D conversion" method
    // 9659, which counts as a transformation whatever its type.
    bool isConversion() const;
    bool isTransformation() const;
    bool isConcatenated() const;
    // A concatenated operation: every step has a reversible method (true
    // without steps). Otherwise: the method is set and reversible.
    bool isReversible() const;
    CoordOpLink link() const;
    // 0 all, 1 conversions, 2 transformations, 3 concatenated operations,
    // 4 transformations and concatenated operations; any other code none.
    bool matchesFilter(int filterCode) const;
    // The scope entity's text when resolved, else the stored scope text.
    std::string scopeText() const;

    // The seven Helmert parameters (8605-8611) in metres, radians and unity,
    // with the signs they are stored with; all 0 unless the method is one of
    // the geocentric methods.
    Domain::SevenParameterValues helmertParameters() const;
    // The 30 coefficients as stored; all 0 unless the method is 9651.
    Domain::PolynomialCoefficients polynomialParameters() const;
    // The bin grid (8733-8742) as stored, over the defaults; the defaults
    // unless the method is a bin-grid method.
    Domain::BinGridDefinition binGridDefinition() const;
    // Code, name, method and the value texts of the method's parameters.
    Domain::TransformationSummary transformationSummary() const;

    // Columns of epsg_coordoperation.
    int code = 0;
    std::string name;
    int coordOpType = 0;  // CoordOpType
    int sourceCRSCode = 0;
    int targetCRSCode = 0;
    std::string coordTfmVersion;
    int coordOpVariant = 0;
    int areaOfUseCode = 0;  // older data model
    std::string scope;      // older data model
    double accuracy = 0.0;
    int methodCode = 0;
    int uomCodeSourceCoordDiff = 0;
    int uomCodeTargetCoordDiff = 0;
    bool showOperation = true;

    // Resolved references, not owned.
    CoordRefSys* sourceCRS = nullptr;
    CoordRefSys* targetCRS = nullptr;
    Area* area = nullptr;          // older data model
    Extent* extent = nullptr;      // through the operation's usage record
    Scope* scopeEntity = nullptr;  // through the operation's usage record
    CoordOpMethod* method = nullptr;
    UOM* sourceCoordDiffUOM = nullptr;
    UOM* targetCoordDiffUOM = nullptr;
    // The single operations of a concatenated operation, in path-step order.
    std::vector<CoordOp*> steps;
    // In the method's parameter order.
    std::vector<CoordOpParmVal*> parameterValues;
};

}  // namespace Domain::EPSG
