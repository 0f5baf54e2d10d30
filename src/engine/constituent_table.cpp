#include "engine/constituent_table.h"

namespace tw {

namespace {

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

}  // namespace

// clang-format off
const std::array<ConstituentRow, CONSTITUENT_COUNT> CONSTITUENT_TABLE = {{
    /*   1 Mm   */ {F::MM,      0,  0, {{t(1, S), t(-1, P)}}},
    /*   2 MSm  */ {F::MSM,     0,  0, {{t(1, S), t(-2, H), t(1, P)}}},
    /*   3 MSf  */ {F::M2,      0,  0, {{t(2, S), t(-2, H), t(-2, XI), t(2, NU)}}},
    /*   4 Mf   */ {F::MF,      0,  0, {{t(2, S), t(-2, XI)}}},
    /*   5 Mtm  */ {F::COPY,    4,  0, {{t(3, S), t(-1, P), t(-2, XI)}}},
    /*   6      */ {F::COPY,    4,  0, {{t(1, S), t(1, P), k(180), t(-2, XI)}}},
    /*   7 Mqm  */ {F::COPY,    4,  0, {{t(4, S), t(-2, P), t(-2, XI)}}},
    /*   8 MStm */ {F::COPY,    4,  0, {{t(3, S), t(-2, H), t(1, P), t(-2, XI)}}},
    /*   9 MSqm */ {F::COPY,    4,  0, {{t(4, S), t(-2, H), t(-2, XI)}}},
    /*  10 Ssa  */ {F::ONE,     0,  0, {{t(2, H)}}},
    /*  11 Sta  */ {F::ONE,     0,  0, {{t(3, H), t(-1, P1)}}},
    /*  12 Sa   */ {F::ONE,     0,  0, {{t(1, H)}}},
    /*  13 O1   */ {F::O1,      0,  0, {{k(180), t(-2, S), t(1, H), k(90), t(2, XI), t(-1, NU)}}},
    /*  14 Q1   */ {F::COPY,   13,  0, {{k(180), t(-3, S), t(1, H), t(1, P), k(90), t(2, XI), t(-1, NU)}}},
    /*  15 2Q1  */ {F::COPY,   13,  0, {{k(180), t(-4, S), t(1, H), t(2, P), k(90), t(2, XI), t(-1, NU)}}},
    /*  16 rho1 */ {F::COPY,   13,  0, {{k(180), t(-3, S), t(3, H), t(-1, P), k(90), t(2, XI), t(-1, NU)}}},
    /*  17 beta1*/ {F::COPY,   13,  0, {{k(180), t(-1, S), t(-1, H), t(1, P), k(-90)}}},
    /*  18 sig1 */ {F::PRODUCT, 3, 13, {{k(180), t(-4, S), t(3, H), k(90), t(2, XI), t(-1, NU)}}},
    /*  19 NO1  */ {F::COPY,   18,  0, {{k(180), t(-1, S), t(1, H), t(1, P), k(-90), t(-1, NU)}}},
    /*  20 J1   */ {F::J1,      0,  0, {{k(180), t(1, S), t(1, H), t(-1, P), k(-90), t(-1, NU)}}},
    /*  21 chi1 */ {F::L2,      3,  0, {{k(180), t(-1, S), t(3, H), t(-1, P), k(90), t(2, XI), t(-2, NU), t(-1, R)}}},
    /*  22 the1 */ {F::COPY,   18,  0, {{t(1, S), t(-1, H), k(180), t(1, P), k(90), t(-1, NU)}}},
    /*  23 tau1 */ {F::COPY,    3,  0, {{k(180), t(-2, S), t(3, H), k(-90), t(2, XI), t(-2, NU)}}},
    /*  24 SO1  */ {F::COPY,   13,  0, {{t(2, S), t(-1, H), k(-90), t(-2, XI), k(180), t(1, NU)}}},
    /*  25 OO1  */ {F::OO1,     0,  0, {{t(2, S), k(180), t(1, H), k(-90), t(-2, XI), t(-1, NU)}}},
    /*  26 ups1 */ {F::COPY,   25,  0, {{t(3, S), k(180), t(1, H), t(-1, P), k(-90), t(-2, XI), t(-1, NU)}}},
    /*  27 P1   */ {F::ONE,     0,  0, {{k(180), t(-1, H), k(90)}}},
    /*  28 pi1  */ {F::ONE,     0,  0, {{k(180), t(-2, H), t(1, P1), k(90)}}},
    /*  29 psi1 */ {F::ONE,     0,  0, {{t(2, H), t(-1, P1), k(270)}}},
    /*  30 phi1 */ {F::COPY,   47,  0, {{t(3, H), k(-90), t(-1, NU2), k(180)}}},
    /*  31 S1   */ {F::ONE,     0,  0, {{k(180)}}},
    /*  32 M1   */ {F::M1,     13,  0, {{k(180), t(-1, S), t(1, H), k(-90), t(1, XI), t(-1, NU), t(1, Q)}}},
    /*  33 K1   */ {F::K1,      0,  0, {{t(1, H), k(-90), t(-1, NUP), k(180)}}},
    /*  34 M2   */ {F::COPY,    3,  0, {{t(-2, S), t(2, H), t(2, XI), t(-2, NU)}}},
    /*  35 N2   */ {F::COPY,    3,  0, {{t(-3, S), t(2, H), t(1, P), t(2, XI), t(-2, NU)}}},
    /*  36 2N2  */ {F::COPY,    3,  0, {{t(-4, S), t(2, H), t(2, P), t(2, XI), t(-2, NU)}}},
    /*  37 nu2  */ {F::COPY,    3,  0, {{t(-3, S), t(4, H), t(-1, P), t(2, XI), t(-2, NU)}}},
    /*  38 lam2 */ {F::COPY,    3,  0, {{t(-1, S), t(1, P), k(180), t(2, XI), t(-2, NU)}}},
    /*  39 mu2  */ {F::COPY,    3,  0, {{t(-4, S), t(4, H), t(2, XI), t(-2, NU)}}},
    /*  40 eta2 */ {F::PRODUCT,20, 33, {{t(2, H), t(-1, P), t(1, S), k(180), t(-1, NU), t(-1, NUP)}}},
    /*  41      */ {F::SLOT_41, 0,  0, {{t(-1, S), t(4, H), t(-1, P), t(-2, NU)}}},
    /*  42 S2   */ {F::ONE,     0,  0, {{k(0)}}},
    /*  43 T2   */ {F::ONE,     0,  0, {{t(-1, H), t(1, P1)}}},
    /*  44 R2   */ {F::ONE,     0,  0, {{t(1, H), t(-1, P1), k(180)}}},
    /*  45      */ {F::ONE,     0,  0, {{t(3, H), t(-1, P1)}}},
    /*  46 L2   */ {F::L2,      3,  0, {{t(-1, S), t(2, H), t(-1, P), k(180), t(2, XI), t(-2, NU), t(-1, R)}}},
    /*  47 K2   */ {F::K2,      0,  0, {{t(2, H), t(-1, NU2)}}},
    /*  48 M3   */ {F::M3,      0,  0, {{t(3, H), t(-3, S), k(180), t(3, XI), t(-3, NU)}}},
    /*  49 S3   */ {F::ONE,     0,  0, {{k(180)}}},
    /*  50      */ {F::COPY,    2,  0, {{v(1, 34), v(1, 35)}}},
    /*  51      */ {F::COPY,    3,  0, {{v(-1, 34)}}},
    /*  52      */ {F::COPY,    3,  0, {{v(-1, 35)}}},
    /*  53      */ {F::PRODUCT, 2,  3, {{v(2, 34), v(-1, 35)}}},
    /*  54      */ {F::COPY,    2,  0, {{v(1, 34), v(-1, 35)}}},
    /*  55      */ {F::COPY,   13,  0, {{v(1, 13), v(1, 27)}}},
    /*  56      */ {F::PRODUCT, 2, 46, {{v(2, 34), v(1, 46)}}},
    /*  57      */ {F::COPY,   56,  0, {{v(1, 34), v(1, 35), v(1, 46)}}},
    /*  58      */ {F::PRODUCT,47,  3, {{v(1, 47), v(-1, 34)}}},
    /*  59      */ {F::COPY,   58,  0, {{v(1, 34), v(-1, 47)}}},
    /*  60      */ {F::COPY,   58,  0, {{v(1, 34), v(1, 47)}}},
    /*  61      */ {F::PRODUCT,13, 13, {{v(1, 13), v(1, 14)}}},
    /*  62      */ {F::COPY,   58,  0, {{v(1, 34), v(1, 47)}}},
    /*  63      */ {F::COPY,    2,  0, {{v(2, 34)}}},
    /*  64      */ {F::PRODUCT, 3, 33, {{v(1, 34), v(1, 33)}}},
    /*  65      */ {F::PRODUCT, 2, 33, {{v(1, 63), v(-1, 33)}}},
    /*  66      */ {F::COPY,   33,  0, {{v(1, 33)}}},
    /*  67      */ {F::COPY,   13,  0, {{v(1, 13)}}},
    /*  68      */ {F::ONE,     0,  0, {{v(1, 27)}}},
    /*  69      */ {F::PRODUCT, 3, 13, {{v(1, 34), v(1, 13)}}},
    /*  70      */ {F::COPY,   69,  0, {{v(1, 35), v(1, 13)}}},
    /*  71      */ {F::COPY,    2,  0, {{v(1, 63)}}},
    /*  72      */ {F::COPY,    3,  0, {{v(1, 34)}}},
    /*  73      */ {F::COPY,    2,  0, {{v(1, 50)}}},
    /*  74      */ {F::PRODUCT, 3, 47, {{v(1, 34), v(1, 47)}}},
    /*  75      */ {F::ONE,     0,  0, {{k(0)}}},
    /*  76      */ {F::COPY,   47,  0, {{v(1, 47)}}},
    /*  77      */ {F::COPY,    3,  0, {{v(1, 35)}}},
    /*  78      */ {F::COPY,   56,  0, {{v(2, 34), v(1, 46)}}},
    /*  79      */ {F::PRODUCT, 2, 47, {{v(1, 63), v(1, 47)}}},
    /*  80      */ {F::COPY,   79,  0, {{v(1, 63), v(-1, 47)}}},
    /*  81      */ {F::COPY,   53,  0, {{v(1, 63), v(-1, 35)}}},
    /*  82      */ {F::COPY,   53,  0, {{v(1, 63), v(1, 35)}}},
    /*  83      */ {F::COPY,   58,  0, {{v(1, 34), v(-1, 47)}}},
    /*  84      */ {F::PRODUCT,53, 47, {{v(3, 34), v(-1, 47)}}},
    /*  85      */ {F::COPY,   53,  0, {{v(3, 34)}}},
    /*  86      */ {F::PRODUCT,53, 53, {{v(1, 85), v(-1, 35)}}},
    /*  87      */ {F::COPY,   53,  0, {{v(1, 85)}}},
    /*  88      */ {F::ONE,     0,  0, {{k(0)}}},
    /*  89      */ {F::COPY,    2,  0, {{v(1, 73)}}},
    /*  90      */ {F::COPY,   58,  0, {{v(1, 74)}}},
    /*  91      */ {F::COPY,   79,  0, {{v(1, 74), v(1, 35)}}},
    /*  92      */ {F::COPY,    2,  0, {{v(1, 63)}}},
    /*  93      */ {F::COPY,   53,  0, {{v(1, 63), v(1, 35)}}},
    /*  94      */ {F::COPY,   79,  0, {{v(1, 79)}}},
    /*  95      */ {F::COPY,    3,  0, {{v(1, 34)}}},
    /*  96      */ {F::PRODUCT, 2,  2, {{v(2, 63)}}},
    /*  97      */ {F::COPY,   96,  0, {{v(1, 96)}}},
    /*  98      */ {F::ONE,     0,  0, {{k(0)}}},
    /*  99      */ {F::COPY,    2,  0, {{v(1, 63)}}},
    /* 100      */ {F::COPY,   53,  0, {{v(1, 93)}}},
    /* 101      */ {F::COPY,   96,  0, {{v(1, 85), v(1, 35)}}},
    /* 102      */ {F::COPY,   53,  0, {{v(1, 85)}}},
}};
// clang-format on

}  // namespace tw
