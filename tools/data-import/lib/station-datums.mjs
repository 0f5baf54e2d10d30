// The vertical datums of a station as the datum index holds them: each level's height above the
// station's chart datum, metres to the millimetre.
import { roundHalfEven } from "./file-formats.mjs";

// What the database lists among the datums that is no level: ranges, inequalities, intervals
// and an offset. The program refuses these by name (src/stations/datum_names.cpp, same table).
export const NOT_LEVELS = new Map([
  ["GT", "the great diurnal range"],
  ["MN", "the mean range"],
  ["DHQ", "the mean diurnal high water inequality"],
  ["DLQ", "the mean diurnal low water inequality"],
  ["HWI", "the Greenwich high water interval"],
  ["LWI", "the Greenwich low water interval"],
  ["CRD_OFFSET", "the Columbia River datum's offset"],
]);

const sameDatums = (a, b) => {
  const keys = Object.keys(a ?? {});
  return keys.length === Object.keys(b ?? {}).length && keys.every((k) => a[k] === b?.[k]);
};

// [[name, metres above the chart datum]] in height order; empty where the station has no datums
// of its own. The database answers a subordinate's datums with its reference's, which are not
// the subordinate's levels: those it does not list.
export function datumRows(station, reference, chartDatum) {
  const datums = station.datums ?? {};
  if (station.type !== "reference" && sameDatums(datums, reference.datums)) return [];
  if (datums[chartDatum] === undefined) return [];
  const rows = [];
  for (const [name, value] of Object.entries(datums)) {
    if (NOT_LEVELS.has(name) || typeof value !== "number") continue;
    const millimetres = roundHalfEven((value - datums[chartDatum]) * 1000);
    rows.push([name, millimetres === 0 ? 0 : millimetres]);
  }
  rows.sort((a, b) => a[1] - b[1] || (a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0));
  return rows.map(([name, mm]) => [name, (mm / 1000).toFixed(3)]);
}
