#pragma once

// One straight piece of a drawn graphics object, from start to end, in the
// plane coordinates of the plane geometry (x easting, y northing).

#include "foundation/AppDefinitions.h"

struct simple_line_struct {
    coord_struct start;
    coord_struct end;
};
