#pragma once
// Node factor and equilibrium argument (V0 + u) of every constituent at 0h of the argument date.
#include "engine/engine_state.h"

namespace tw {

ConstituentArguments computeConstituentArguments(const AstronomicalArguments& astronomy);

}  // namespace tw
