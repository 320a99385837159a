#pragma once

// The unit a value of an operation parameter is given in, by method: the
// default unit a new value starts with and the kind of unit it must have.
// parameterUnitCode (EPSGCodes.h) knows a parameter by its code alone; this
// rule completes it for the parameters whose unit it does not give (the
// rates and reference epoch of the time-dependent Helmert methods, the
// evaluation point, which is an angle for a polynomial and a length for
// Molodensky-Badekas, the polynomial scaling factor and coefficients, the
// polar stereographic standard parallel and origin) and keeps its answer
// for every other parameter.

namespace Domain::EPSG {

class UOM;

// What a unit measures. The rates are per unit of time (their base units
// metre, radian and unity per second); None is no unit at all (a file
// parameter) or a unit of no kind the engine reads.
enum class UnitKind { None, Length, Angle, Scale, Time, LengthRate, AngleRate, ScaleRate };

// The unit a new value of the parameter takes in the method; 0 for a file
// parameter and for a parameter the rule does not know.
int methodParameterUnitCode(int methodCode, int parameterCode);
// The kind of that unit; None where there is none.
UnitKind methodParameterUnitKind(int methodCode, int parameterCode);
// The kind of a unit, from its type and the base unit it converts to.
UnitKind unitKind(const UOM& unit);
// "length", "angle", "scale", "time", "length per time", "angle per time",
// "scale per time"; empty for None.
const char* unitKindText(UnitKind kind);

}  // namespace Domain::EPSG
