#pragma once

// The pending messages of a registry, taken in order.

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

}  // namespace PxTest
