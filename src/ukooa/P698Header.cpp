/*
 * Checks the stored header values for a two-way extent and a non-default bin grid definition.
 */
#include "ukooa/P698Header.h"

namespace Domain {

bool P698Header::hasExtent() const
{
    return binExtent[0] != binExtent[1] && binExtent[2] != binExtent[3];
}

bool P698Header::hasBinGridDefinition() const
{
    return !(binGridDefinition == BinGridDefinition{});
}

}  // namespace Domain
