#include "engine/extra_constituent_table.h"

#include "engine/argument_terms.h"

namespace tw {

using namespace argument_terms;

// Written as the slots are (T = 180 degrees at 0h, so an odd multiple of T shows as 180 among
// the constants). Sources:
//   IHO  the IHO Tidal, Water Level and Current Working Group's constituent list (8 May 2017):
//        speed and extended Doodson number; compounds as the sum of their members, which is
//        what the list's phase digit gives for each of these;
//   TICON  Hart-Davis, Dettmering, Seitz (2025), TICON-4 user manual, Table 1: speed and
//        Doodson number; the phase constant is the one TICON's published constants are fitted
//        with (they place 3N2 on 245.555 and MKS2 on 257.555, the lines the table swaps);
//   Foreman  Foreman (1977, revised 2004), Manual for Tidal Heights Analysis and Prediction,
//        IOS Pacific Marine Science Report 77-10, the lines Kartverket's analysis uses.
// Lines whose list gives their own nodal formula or none take the factor and u of the member or
// of M2 named after each row: within 4 % and 2 degrees of it for these small constituents.
// clang-format off
const std::array<ExtraConstituentRow, EXTRA_ROW_COUNT> EXTRA_CONSTITUENT_TABLE = {{
    //   speed         name     species  node factor   argument: terms in the order summed
    {12.3827651,  {"ALP1",    1, F::COPY,   13,  0, {{k(180), t(-5, S), t(3, H), t(1, P), k(90), t(2, XI), t(-1, NU)}}}},  // Foreman alpha1; O1's factor
    {27.3509801,  {"OQ2_KV",  2, F::COPY,   34,  0, {{t(-5, S), t(2, H), t(3, P), t(2, XI), t(-2, NU)}}}},  // Foreman OQ2, 3 N2 - 2 M2 (not IHO OQ2); M2's factor
    {28.4350877,  {"3N2",     2, F::COPY,   34,  0, {{t(-3, S), t(2, H), k(90), t(2, XI), t(-2, NU)}}}},  // TICON 245.555 + 90; M2's factor, as N2's
    {28.9112506,  {"GAMMA2",  2, F::COPY,   34,  0, {{t(-2, S), t(2, P), k(180), t(2, XI), t(-2, NU)}}}},  // IHO gamma2 2 537 557; M2's factor
    {28.943036,   {"MA2",     2, F::COPY,   34,  0, {{t(-2, S), t(1, H), t(2, XI), t(-2, NU)}}}},  // IHO MA2 2 545 555, code f (M2's)
    {29.025173,   {"MB2",     2, F::COPY,   34,  0, {{t(-2, S), t(3, H), t(2, XI), t(-2, NU)}}}},  // IHO MB2 2 565 555, code f (M2's)
    {29.5331208,  {"3L2",     2, F::COPY,   34,  0, {{t(-1, S), t(2, H), k(-90), t(2, XI), t(-2, NU)}}}},  // TICON 265.555 - 90; M2's factor
    {56.8794591,  {"N4",      4, F::COPY,    2,  0, {{v(2, 35)}}}},  // IHO N4 4 357 555: 2 N2
    {71.911244,   {"2MO5",    5, F::PRODUCT, 2, 13, {{v(2, 34), v(1, 13)}}}},  // IHO 2MO5 5 455 554: 2 M2 + O1
    {73.009277,   {"2MK5",    5, F::PRODUCT, 2, 33, {{v(2, 34), v(1, 33)}}}},  // IHO 2MK5 5 655 556: 2 M2 + K1
    {75.0410686,  {"2SK5",    5, F::COPY,   33,  0, {{v(1, 33)}}}},  // IHO 2SK5 E EVZ ZZA: 2 S2 + K1
    {101.9933814, {"3MK7",    7, F::PRODUCT, 53, 33, {{v(3, 34), v(1, 33)}}}},  // IHO 3MK7 7 655 556: 3 M2 + K1
}};
// clang-format on

int extraRowOf(std::string_view name) {
    for (size_t r = 0; r < EXTRA_CONSTITUENT_TABLE.size(); ++r)
        if (name == EXTRA_CONSTITUENT_TABLE[r].row.name) return static_cast<int>(r);
    return -1;
}

}  // namespace tw
