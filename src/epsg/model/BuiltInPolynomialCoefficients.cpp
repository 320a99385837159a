#include "epsg/model/BuiltInPolynomialCoefficients.h"

#include "epsg/model/CoordOpParmVal.h"
#include "epsg/model/ParameterCodes.h"
#include "epsg/model/UnitCodes.h"

#include <array>
#include <memory>

namespace Domain::EPSG {

namespace {

struct Coefficient {
    int parameterCode;
    double value;
};

// In the order they are handed out.
constexpr std::array<Coefficient, 30> kCoefficients = {{
    {ParameterCode::A0, -5.56098e-06},
    {ParameterCode::AU1V0, -1.55391e-06},
    {ParameterCode::AU0V1, -4.0262e-07},
    {ParameterCode::AU2V0, -5.09693e-07},
    {ParameterCode::AU1V1, -8.19775e-07},
    {ParameterCode::AU0V2, -2.47592e-07},
    {ParameterCode::AU3V0, 1.36682e-07},
    {ParameterCode::AU2V1, 1.86198e-07},
    {ParameterCode::AU1V2, 1.2335e-07},
    {ParameterCode::AU0V3, 5.68797e-08},
    {ParameterCode::AU4V0, -2.32217e-09},
    {ParameterCode::AU3V1, -7.69931e-09},
    {ParameterCode::AU2V2, -7.86953e-09},
    {ParameterCode::AU1V3, -6.12216e-09},
    {ParameterCode::AU0V4, -4.01382e-09},
    {ParameterCode::B0, 1.48944e-05},
    {ParameterCode::BU1V0, 2.68191e-06},
    {ParameterCode::BU0V1, 2.4529e-06},
    {ParameterCode::BU2V0, 2.944e-07},
    {ParameterCode::BU1V1, 1.5226e-06},
    {ParameterCode::BU0V2, 9.10592e-07},
    {ParameterCode::BU3V0, -3.68241e-07},
    {ParameterCode::BU2V1, -8.51732e-07},
    {ParameterCode::BU1V2, -5.66713e-07},
    {ParameterCode::BU0V3, -1.85188e-07},
    {ParameterCode::BU4V0, 2.84312e-08},
    {ParameterCode::BU3V1, 6.84853e-08},
    {ParameterCode::BU2V2, 5.00828e-08},
    {ParameterCode::BU1V3, 4.15937e-08},
    {ParameterCode::BU0V4, 7.62236e-09},
}};

}  // namespace

void addBuiltInPolynomialCoefficients(std::vector<CoordOpParmVal*>& values, bool reversed)
{
    for (const auto& c : kCoefficients) {
        auto value = std::make_unique<CoordOpParmVal>();
        value->parameterCode = c.parameterCode;
        value->value = reversed ? -c.value : c.value;
        value->uomCode = UnitCode::COEFFICIENT;
        values.push_back(value.get());
        value.release();
    }
}

}  // namespace Domain::EPSG
