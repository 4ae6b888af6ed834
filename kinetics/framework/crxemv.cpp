/*
 * Defines the one shared crxemv object, constant-initialised, so no start-up order matters.
 */
#include "kinetics/framework/crxemv.h"

namespace trv::kinetics {

constinit Crxemv crxemv{};

}  // namespace trv::kinetics
