// Where tidewatch's equilibrium argument of a slot differs from the one the database's phases
// were meant for (@neaps/tide-predictor's model of that name) by a constant angle, the phase
// written to the file carries that angle, so that the engine's argument minus the written phase
// equals the predictor's argument minus the database's phase:
//   kappa' = g + speed x zone + offset.
// Offsets are tidewatch's argument minus the predictor's, in degrees, for the names listed
// (upper case); other names of the same slot take 0. What is left between the two models after
// the offset varies with the date (node corrections u and f of another form) and stays.
export const PHASE_CONVENTION_OFFSETS = [
  // slot, names, offset, why
  [21, ["CHI1"], 180, "ours carries T + 90, the predictor's T - 90; u differs as well (L2-like against J1)"],
  [22, ["THETA1"], 180, "ours carries T + 90, the predictor's T - 90"],
  [23, ["MP1"], 270, "MP1 is M2 - P1 in the predictor, with no quarter-circle term; ours carries T - 90"],
  [29, ["PSI1"], 180, "ours carries T + 90, the predictor's T - 90"],
  [40, ["ETA2"], 180, "ours carries an extra 180; u differs as well (-nu - nu' against none)"],
  [48, ["M3"], 180, "ours is 3T, 180 at 0h; the predictor's M3 is 3T - 180, 0 at 0h"],
  [49, ["S3"], 180, "ours is 3T, 180 at 0h; the predictor's S3 is 3T - 180, 0 at 0h"],
  [57, ["MLN2S2"], 180, "the predictor takes MLN2S2 for 3MS2; ours minus that is L2 + N2 - 2 M2, 180 and a nodal part"],
];

const byName = new Map();
for (const [slot, names, offset] of PHASE_CONVENTION_OFFSETS) {
  for (const name of names) byName.set(name, { slot, offset });
}

// The offset in degrees for a database constituent name mapped to slot.
export function phaseConventionOffset(slot, name) {
  const row = byName.get(String(name).toUpperCase());
  return row && row.slot === slot ? row.offset : 0;
}
