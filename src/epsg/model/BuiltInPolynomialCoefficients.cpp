#include "epsg/model/BuiltInPolynomialCoefficients.h"

#include "epsg/model/CoordOpParmVal.h"

#include <array>
#include <memory>

namespace Domain::EPSG {

namespace {

struct Coefficient {
    int parameterCode;
    double value;
};

constexpr int kCoefficientUnit = 9203;

// In the order they are handed out.
constexpr std::array<Coefficient, 30> kCoefficients = {{
    {8623, -5.56098e-06},   // A0
    {8716, -1.55391e-06},   // Au1v0
    {8717, -4.0262e-07},    // Au0v1
    {8718, -5.09693e-07},   // Au2v0
    {8719, -8.19775e-07},   // Au1v1
    {8720, -2.47592e-07},   // Au0v2
    {8721, 1.36682e-07},    // Au3v0
    {8722, 1.86198e-07},    // Au2v1
    {8723, 1.2335e-07},     // Au1v2
    {8632, 5.68797e-08},    // Au0v3
    {8633, -2.32217e-09},   // Au4v0
    {8634, -7.69931e-09},   // Au3v1
    {8635, -7.86953e-09},   // Au2v2
    {8636, -6.12216e-09},   // Au1v3
    {8637, -4.01382e-09},   // Au0v4
    {8639, 1.48944e-05},    // B0
    {8724, 2.68191e-06},    // Bu1v0
    {8725, 2.4529e-06},     // Bu0v1
    {8726, 2.944e-07},      // Bu2v0
    {8643, 1.5226e-06},     // Bu1v1
    {8644, 9.10592e-07},    // Bu0v2
    {8645, -3.68241e-07},   // Bu3v0
    {8646, -8.51732e-07},   // Bu2v1
    {8647, -5.66713e-07},   // Bu1v2
    {8648, -1.85188e-07},   // Bu0v3
    {8649, 2.84312e-08},    // Bu4v0
    {8650, 6.84853e-08},    // Bu3v1
    {8651, 5.00828e-08},    // Bu2v2
    {8652, 4.15937e-08},    // Bu1v3
    {8653, 7.62236e-09},    // Bu0v4
}};

}  // namespace

void addBuiltInPolynomialCoefficients(std::vector<CoordOpParmVal*>& values, bool reversed)
{
    for (const auto& c : kCoefficients) {
        auto value = std::make_unique<CoordOpParmVal>();
        value->parameterCode = c.parameterCode;
        value->value = reversed ? -c.value : c.value;
        value->uomCode = kCoefficientUnit;
        values.push_back(value.get());
        value.release();
    }
}

}  // namespace Domain::EPSG
