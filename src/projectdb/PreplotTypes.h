#pragma once

// Every value type of the preplot model in one include.

#include "projectdb/PreplotLine.h"
#include "projectdb/PreplotOBN.h"
#include "projectdb/PreplotPolygon.h"
#include "projectdb/PreplotRecords.h"
