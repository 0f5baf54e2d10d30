// Whose equilibrium arguments a station's phases were computed with decides what its phases
// mean. Where the program's argument of a slot or row differs from the one of the station's
// source by a constant angle, the phase written to the file carries that angle, so that the
// engine's argument minus the written phase equals the source's argument minus its phase:
//   kappa' = g + speed x zone + offset,   offset = the program's argument - the source's.
// Offsets are in degrees, by source class (source-classes.mjs) and database name (upper case);
// names not listed take 0. What is left between two models after the offset varies with the
// date (node corrections u and f of another form) and stays.
//
// The program's arguments are Schureman's (Manual of Harmonic Analysis and Prediction of
// Tides, 1958) except in four slots that carry 180 degrees more: CHI1, THETA1 and PSI1 (T + 90
// where Schureman has T - 90) and ETA2.
//
// NOAA publishes its constants against Schureman's arguments; TICON-4's published constants
// and Kartverket's agree with NOAA's (M3 +3.4 degrees on average at 214 same-gauge pairs
// NOAA/TICON, Kartverket/TICON within 6 at 27); the TICON gauges the database re-fits itself
// (ticon-refit) carry @neaps/tide-predictor's arguments, whose M3 and S3 are 3T - 180.

// The solar perigee's longitude p1 at the start of 2025 (Schureman's, as the engine has it),
// for lines that differ from a slot or row only by p1 in the argument: it moves 1.7 degrees a
// century, so these offsets hold within about a degree from 1965 to 2085.
export const SOLAR_PERIGEE_DEGREES = 283.37;

// The predictor's arguments against the program's: what the re-fitted stations need.
const PREDICTOR = [
  ["CHI1", 180, "ours carries T + 90, the predictor's T - 90; u differs as well (L2-like against J1)"],
  ["THETA1", 180, "ours carries T + 90, the predictor's T - 90"],
  ["MP1", 270, "MP1 is M2 - P1 in the predictor, with no quarter-circle term; ours carries T - 90"],
  ["PSI1", 180, "ours carries T + 90, the predictor's T - 90"],
  ["ETA2", 180, "ours carries an extra 180; u differs as well (-nu - nu' against none)"],
  ["M3", 180, "ours is 3T, 180 at 0h; the predictor's M3 is 3T - 180, 0 at 0h"],
  ["S3", 180, "ours is 3T, 180 at 0h; the predictor's S3 is 3T - 180, 0 at 0h"],
  ["MLN2S2", 180, "the predictor takes MLN2S2 for 3MS2; ours minus that is L2 + N2 - 2 M2, 180 and a nodal part"],
  ["3L2", 270, "the row is TICON's 265.555 - 90; the predictor's 3L2 has no phase constant"],
  ["T3", 90, "slot 68 is S2 + P1, 3T - h + 90; the predictor's T3 is 3T - h"],
  // Lines that share a slot or row with one of another argument: the predictor's models of
  // alpha2 and M(KS)2 are the IHO's, and check.mjs models SA_KV and S1_KV as the IHO lists them.
  ["ALPHA2", 180 - SOLAR_PERIGEE_DEGREES, "alpha2 is MA2 + p1 - 180"],
  ["M(KS)2", SOLAR_PERIGEE_DEGREES, "M(KS)2 is MB2 - p1"],
  ["SA_KV", SOLAR_PERIGEE_DEGREES, "SA_KV is Sa - p1"],
  ["S1_KV", 90 - SOLAR_PERIGEE_DEGREES, "S1_KV is S1 + p1 - 90"],
];

// source class -> [name, offset, why]
export const PHASE_CONVENTIONS = {
  noaa: [
    ["CHI1", 180, "NOAA's CHI1 is Schureman's, T - s + 3h - p - 90; ours carries + 90"],
    ["THETA1", 180, "NOAA's THETA1 is Schureman's, T + s - h + p - 90; ours carries + 90"],
  ],
  ticon: [
    ["M1", 105, "TICON's M1 moves as Schureman's (Q, 1/Qa) does, 105 degrees behind: NOAA's at 618 same-gauge pairs -104, amplitude 1.08 times; NOAA's constants with TICON's M1 meet NOAA's curves at Santa Barbara, La Jolla, San Diego to 3-5 mm RMS at 105, 17-20 at 0"],
    ["SGM", 180, "TICON's sigma1 is 180 from Schureman's: Kartverket's sigma1 at 35 same-gauge pairs 177.7 degrees, the re-fitted gauges' 177.3 at 27"],
    ["T3", 270, "TICON's T3 is 3T - h + 180 (its phases against the records), slot 68 S2 + P1 is 3T - h + 90"],
    ["R3", 90, "TICON's R3 is 3T + h - 180, slot 66 S2 + K1 is 3T + h - 90 (re-fitted gauges 87.1 degrees at 44 pairs)"],
    ["2MK5", 90, "TICON's 2MK5 is 2 M2 + K1 - 90 (NOAA's at Anchorage -93, re-fitted gauges' 86 at 70 pairs)"],
    ["2MO5", 270, "TICON's 2MO5 is 2 M2 + O1 + 90 (NOAA's at Anchorage +81, re-fitted gauges' -93 at 59 pairs)"],
  ],
  "ticon-refit": PREDICTOR,
  kartverket: [
    ["THETA1", 180, "Kartverket's theta1 is Schureman's, T + s - h + p - 90; ours carries + 90"],
    ["PSI1", 180, "Kartverket's psi1 is Schureman's, T + 2h - p1 - 90; ours carries + 90"],
    ["ETA2", 180, "Kartverket's eta2 is Schureman's, 2T + s + 2h - p; ours carries 180 more"],
    ["ALPHA2", 180 - SOLAR_PERIGEE_DEGREES, "alpha2 is MA2 + p1 - 180 (at 49 pairs with TICON's MA2 +102.7 degrees)"],
    ["M(KS)2", SOLAR_PERIGEE_DEGREES, "M(KS)2 is MB2 - p1 (at 26 pairs with TICON's MB2 +75.1 degrees)"],
    ["SA_KV", SOLAR_PERIGEE_DEGREES, "SA_KV is Sa - p1 (at 57 pairs with TICON's Sa +79.7 degrees)"],
    ["S1_KV", 90 - SOLAR_PERIGEE_DEGREES, "S1_KV is S1 + p1 - 90"],
  ],
};

// Where a class reads a name as another line than the name's own slot or row.
export const TARGET_OVERRIDES = {
  "ticon-refit": [["3N2", { slot: 60 }, "fitted as the predictor's 3N2, which is MKS2"]],
};

const offsets = new Map();
for (const [sourceClass, rows] of Object.entries(PHASE_CONVENTIONS))
  offsets.set(sourceClass, new Map(rows.map(([name, offset]) => [name, offset])));

// The offset in degrees for a database constituent name of a station of that source class.
export function phaseConventionOffset(sourceClass, name) {
  return offsets.get(sourceClass)?.get(String(name).toUpperCase()) ?? 0;
}

// The predictor's arguments against ours, for the same name (check.mjs converts with them).
export function predictorOffset(name) {
  return PREDICTOR.find(([n]) => n === String(name).toUpperCase())?.[1] ?? 0;
}

const overrides = new Map();
for (const [sourceClass, rows] of Object.entries(TARGET_OVERRIDES))
  overrides.set(sourceClass, new Map(rows.map(([name, target]) => [name, target])));

// { slot } or { row } that a name of that source class goes to; undefined for none.
export function constituentTarget(sourceClass, name, slotOf, rowOf) {
  const upper = String(name).toUpperCase();
  const override = overrides.get(sourceClass)?.get(upper);
  if (override) return override;
  if (slotOf.has(upper)) return { slot: slotOf.get(upper) };
  if (rowOf.has(upper)) return { row: rowOf.get(upper) };
  return undefined;
}
