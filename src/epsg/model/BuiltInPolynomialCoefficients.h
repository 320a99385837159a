#pragma once

// The program's one fixed set of coefficients of a reversible polynomial of
// degree 4 (EPSG method 9651): the A and B terms of the transformation
// "ED50 to ED87 (1)", handed out as parameter values.

#include <vector>

namespace Domain::EPSG {

class CoordOpParmVal;

// Appends 30 new parameter values (A0 ... Au0v4, then B0 ... Bu0v4), each
// with its parameter code, its value (negated when reversed: the same
// formulas then serve the reverse direction) and unit 9203 (coefficient);
// nothing else is set. Items already in the vector stay in front. The
// caller owns the new objects. On an allocation failure the values appended
// so far stay in the vector.
void addBuiltInPolynomialCoefficients(std::vector<CoordOpParmVal*>& values, bool reversed);

}  // namespace Domain::EPSG
