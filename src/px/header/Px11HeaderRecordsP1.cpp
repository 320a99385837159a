/*
 * Defines the P1 container's members from the P1 list macro.
 */
#include "px/header/Px11ContainerDefinition.h"

namespace Domain {

MARVOLEN_PX11_DEFINE_CONTAINER(Px11HeaderRecordsP1, MARVOLEN_PX11_P1_LISTS)

}  // namespace Domain
