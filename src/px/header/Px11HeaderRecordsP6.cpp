/*
 * Defines the P6 container's members from the P6 list macro.
 */
#include "px/header/Px11ContainerDefinition.h"

namespace Domain {

MARVOLEN_PX11_DEFINE_CONTAINER(Px11HeaderRecordsP6, MARVOLEN_PX11_P6_LISTS)

}  // namespace Domain
