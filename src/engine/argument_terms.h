#pragma once
// The short words the constituent tables are written in: a term's source by its letter, t()
// a coefficient of an astronomical argument, k() a constant, v() a coefficient of the argument
// of another slot. For the table files alone (`using namespace argument_terms`).
#include <cstdint>

#include "engine/constituent_table.h"

namespace tw::argument_terms {

using F = NodeFormula;
using A = ArgumentSource;

constexpr A S = A::S;
constexpr A H = A::H;
constexpr A P = A::P;
constexpr A P1 = A::P1;
constexpr A XI = A::XI;
constexpr A NU = A::NU;
constexpr A NUP = A::NU_PRIME;
constexpr A NU2 = A::TWO_NU_DOUBLE_PRIME;
constexpr A Q = A::Q;
constexpr A R = A::R;

constexpr ArgumentTerm t(float coefficient, A source) {
    return ArgumentTerm{coefficient, source, 0};
}
constexpr ArgumentTerm k(float constant) {
    return ArgumentTerm{constant, A::CONSTANT, 0};
}
// coefficient x V[slot]
constexpr ArgumentTerm v(float coefficient, int slot) {
    return ArgumentTerm{coefficient, A::SLOT, static_cast<int8_t>(slot)};
}

}  // namespace tw::argument_terms
