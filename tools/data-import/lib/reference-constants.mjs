// A reference station's constants as the files hold them: the 102 slots of the constants file
// and the extra rows of its companion.
import { SLOT_SPEEDS, buildSlotIndex } from "./constituent-slots.mjs";
import { EXTRA_ROWS, buildRowIndex } from "./extra-rows.mjs";
import { constituentTarget, phaseConventionOffset } from "./phase-conventions.mjs";
import { sourceClassOf } from "./source-classes.mjs";
import { FEET_PER_METRE, roundHalfEven, fits16 } from "./file-formats.mjs";

export const CONSTITUENT_COUNT = 102;
const slotOf = buildSlotIndex();
const rowOf = buildRowIndex();

// The slot or row, speed and convention offset of a database constituent of a station of
// that source class.
export function placeFor(sourceClass, name) {
  const target = constituentTarget(sourceClass, name, slotOf, rowOf);
  if (!target) return undefined;
  const speed = target.slot !== undefined ? SLOT_SPEEDS[target.slot] : EXTRA_ROWS[target.row][1];
  return { ...target, speed, offset: phaseConventionOffset(sourceClass, name) };
}

export function constituentPlace(station, name) {
  return placeFor(sourceClassOf(station), name);
}

// Amplitude in thousandths of a foot and kappa' in tenths of a degree.
export function fileConstant(amplitudeMetres, phase, speed, zoneMinutes, offset) {
  const amplitude = roundHalfEven(amplitudeMetres * FEET_PER_METRE * 1000);
  let kappa = (phase + (speed * zoneMinutes) / 60 + offset) % 360;
  if (kappa < 0) kappa += 360;
  return [amplitude, roundHalfEven(kappa * 10) % 3600];
}

// { meanLevel, pairs (index = slot), rows (index = extra row, null where none), dropped, total,
// droppedNames } or { fault } when the station cannot be converted.
export function convertReference(station, zoneMinutes) {
  const datums = station.datums ?? {};
  const chart = station.chart_datum;
  if (!chart || datums.MSL === undefined || datums[chart] === undefined) return { fault: "datum" };
  const meanLevel = roundHalfEven((datums.MSL - datums[chart]) * FEET_PER_METRE * 1000);
  const pairs = Array.from({ length: CONSTITUENT_COUNT + 1 }, () => [0, 0]);
  const rows = EXTRA_ROWS.map(() => null);
  const taken = new Set();
  let dropped = 0;
  let total = 0;
  const droppedNames = [];
  for (const c of station.harmonic_constituents) {
    total += Math.abs(c.amplitude);
    const place = constituentPlace(station, c.name);
    const key = place && (place.slot !== undefined ? `slot ${place.slot}` : `row ${place.row}`);
    if (!place || taken.has(key)) {
      dropped += Math.abs(c.amplitude);
      droppedNames.push(c.name);
      continue;
    }
    taken.add(key);
    const constant = fileConstant(c.amplitude, c.phase, place.speed, zoneMinutes, place.offset);
    if (place.slot !== undefined) pairs[place.slot] = constant;
    else rows[place.row] = constant;
  }
  const values = [meanLevel, ...pairs.slice(1).map((p) => p[0]), ...rows.filter(Boolean).map((p) => p[0])];
  if (!values.every(fits16)) return { fault: "overflow", meanLevel };
  if (taken.size === 0) return { fault: "constituents" };
  return { meanLevel, pairs, rows, dropped, total, droppedNames };
}
