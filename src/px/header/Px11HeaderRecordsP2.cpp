/*
 * Defines the P2 container's members from the P2 list macro.
 */
#include "px/header/Px11ContainerDefinition.h"

namespace Domain {

MARVOLEN_PX11_DEFINE_CONTAINER(Px11HeaderRecordsP2, MARVOLEN_PX11_P2_LISTS)

}  // namespace Domain
