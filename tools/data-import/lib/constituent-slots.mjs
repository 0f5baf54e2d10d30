// The program's 102 constituent slots and the database names that map onto them.
//
// SLOT_SPEEDS are the program's built-in speeds (degrees per hour), index = slot.
// SLOT_NAMES lists, per slot, the names a database may use for that constituent; the
// first is the usual symbol, the others are other spellings, or compound constituents
// whose argument and node factor are the slot's own (MP1 = M2 - P1 in slot 23, RP1 in 29,
// KP1 in 30, KJ2 = K1 + J1 in 40). A compound is mapped only where the slot's argument is
// that compound's: slot 81 runs at the speed of SL4 but is 2M2 - N2 + S2, slot 86 at that
// of ML4 but is 3M2 - N2, so neither takes those names. EPS2 shares the argument of MNS2 (slot 50) up to its
// nodal terms, which is closer than leaving it out. TICON-4's T3 (Doodson 381.555, 3T - h) and
// R3 (383.555, 3T + h) are the lines of SP3 and SK3, slots 68 and 66; Kartverket's SA_KV and
// S1_KV are Sa and S1 with the solar perigee in their arguments (h - p1, T + p1 - 90), the same
// constituents within p1's 1.7 degrees a century, so they take slots 12 and 31 (their phases
// convert in phase-conventions.mjs). Slots without a usual name in the sources stay unmapped.
// Names are compared in upper case.

export const SLOT_SPEEDS = [
  null,
  0.5443747, 0.4715211, 1.0158958, 1.0980331, 1.6424078, 0.5536584,
  2.1867825, 1.5695543, 2.1139288, 0.0821373, 0.123204, 0.0410686,
  13.9430356, 13.3986609, 12.8542862, 13.4715145, 14.4145567, 12.9271398,
  14.4966939, 15.5854433, 14.5695476, 15.5125897, 14.0251729, 16.0569644,
  16.1391017, 16.6834764, 14.9589314, 14.9178647, 15.0821353, 15.1232059,
  15.0, 14.4966939, 15.0410686, 28.9841042, 28.4397295, 27.8953548,
  28.5125831, 29.4556253, 27.9682084, 30.626512, 29.6106162, 30.0,
  29.9589333, 30.0410667, 30.123204, 29.5284789, 30.0821373, 43.4761563,
  45.0, 27.4238337, 31.0158958, 31.5602705, 29.5284789, 30.5443747,
  28.901967, 27.4966873, 26.9523126, 31.0980331, 28.9019669, 29.0662415,
  27.3416965, 29.0662415, 27.9682084, 44.0251729, 42.9271398, 45.0410686,
  43.9430356, 44.9589314, 42.9271398, 42.3827651, 57.9682084, 58.9841042,
  57.4238337, 59.0662415, 60.0, 60.0821373, 58.4397295, 57.4966873,
  58.0503457, 57.8860711, 59.5284789, 56.4079379, 58.9019669, 56.8701754,
  56.9523127, 58.5125832, 86.9523127, 90.0, 87.4238337, 89.0662415,
  87.505971, 87.9682084, 86.407938, 88.0503457, 88.9841042, 85.9364169,
  115.9364169, 120.0, 117.9682084, 116.407938, 115.3920422, 116.9523127,
];

export const SLOT_NAMES = [
  [1, "MM"],
  [2, "MSM"],
  [3, "MSF"],
  [4, "MF"],
  [5, "MTM", "MFM"],
  [7, "MQM"],
  [8, "MSTM"],
  [9, "MSQM"],
  [10, "SSA"],
  [11, "STA"],
  [12, "SA", "SA_KV"],
  [13, "O1"],
  [14, "Q1"],
  [15, "2Q1"],
  [16, "RHO1", "RHO"],
  [17, "BETA1", "BET1"],
  [18, "SIGMA1", "SIG1", "SGM"],
  [19, "NO1"],
  [20, "J1"],
  [21, "CHI1"],
  [22, "THETA1"],
  [23, "TAU1", "MP1"],
  [24, "SO1"],
  [25, "OO1"],
  [26, "UPSILON1", "UPS1"],
  [27, "P1"],
  [28, "PI1"],
  [29, "PSI1", "RP1"],
  [30, "PHI1", "KP1"],
  [31, "S1", "S1_KV"],
  [32, "M1"],
  [33, "K1"],
  [34, "M2"],
  [35, "N2"],
  [36, "2N2"],
  [37, "NU2"],
  [38, "LAMBDA2", "LAM2", "LDA2"],
  [39, "MU2"],
  [40, "ETA2", "KJ2"],
  [42, "S2"],
  [43, "T2"],
  [44, "R2"],
  [46, "L2"],
  [47, "K2"],
  [48, "M3"],
  [49, "S3"],
  [50, "MNS2", "EPS2", "EP2"],
  [51, "2SM2"],
  [53, "2MN2"],
  [54, "MSN2"],
  [55, "OP2"],
  [56, "2ML2S2"],
  [57, "MLN2S2"],
  [58, "SKM2"],
  [59, "MSK2"],
  [60, "MKS2"],
  [61, "OQ2"],
  [63, "2MS2"],
  [64, "MK3"],
  [65, "2MK3"],
  [66, "SK3", "R3"],
  [67, "SO3"],
  [68, "SP3", "T3"],
  [69, "MO3"],
  [70, "NO3"],
  [71, "M4"],
  [72, "MS4"],
  [73, "MN4"],
  [74, "MK4"],
  [75, "S4"],
  [76, "SK4"],
  [77, "SN4"],
  [78, "2MLS4"],
  [82, "2MNS4"],
  [84, "3MK4"],
  [85, "3MS4"],
  [87, "M6"],
  [88, "S6"],
  [89, "MSN6"],
  [90, "MSK6"],
  [92, "2MS6"],
  [93, "2MN6"],
  [94, "2MK6"],
  [95, "2SM6"],
  [96, "4MS6"],
  [97, "M8"],
  [98, "S8"],
  [99, "2MS8"],
  [100, "2MSN8"],
  [101, "3MN8"],
  [102, "3MS8"],
];

// Speeds may differ in the seventh decimal between tables.
export const SPEED_TOLERANCE = 2e-6;

// name (upper case) -> slot
export function buildSlotIndex() {
  const index = new Map();
  for (const [slot, ...names] of SLOT_NAMES) {
    for (const name of names) {
      if (index.has(name)) throw new Error(`constituent ${name} listed twice`);
      index.set(name, slot);
    }
  }
  return index;
}

// Names whose model in the predictor is not the line they are mapped to, and why.
export const SPEED_CHECK_EXCEPTIONS = new Map([
  ["3N2", "the predictor reads 3N2 as MKS2 (29.0662415); TICON's 3N2 is its own line, 245.555"],
  ["M(KS)2", "the IHO list gives M(KS)2 29.0251788, 6e-6 above what its Doodson number gives (29.0251708)"],
]);

// Every mapped name whose speed the predictor's model knows must run at its slot's or row's
// speed; targets: [speed, names] pairs.
export function checkSpeeds(models, targets) {
  const bad = [];
  const byName = new Map();
  for (const [key, model] of Object.entries(models)) {
    byName.set(key.toUpperCase(), model);
    for (const alias of model.aliases ?? []) byName.set(alias.toUpperCase(), model);
  }
  for (const [speed, names, label] of targets) {
    for (const name of names) {
      const model = byName.get(name);
      if (model && !SPEED_CHECK_EXCEPTIONS.has(name) && Math.abs(model.speed - speed) > SPEED_TOLERANCE)
        bad.push(`${name}: ${model.speed} deg/h, ${label} runs at ${speed}`);
    }
  }
  return bad;
}

export function checkSlotSpeeds(models) {
  return checkSpeeds(models, SLOT_NAMES.map(([slot, ...names]) => [SLOT_SPEEDS[slot], names, `slot ${slot}`]));
}
