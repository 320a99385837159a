#pragma once
// A library that reaches up to a later one of its own floor.
#include "px/reader/Reader.h"
