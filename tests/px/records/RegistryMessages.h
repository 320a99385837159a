#pragma once

// The pending messages of a registry, taken in order, and variant fields
// as a line gives them.

#include "px/values/Variant.h"

#include <string>
#include <vector>

namespace PxTest {

using Messages = std::vector<std::string>;

template <class Registry>
Messages take(Registry& registry)
{
    Messages list;
    registry.takeMessages(list);
    return list;
}

// A variant field read from a line: its text, no data type yet.
inline Domain::Px11::Variant text(const char* t)
{
    return Domain::Px11::Variant(std::string(t), 0);
}

}  // namespace PxTest
