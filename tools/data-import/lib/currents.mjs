// The current stations of the database as the program's current files hold them: an index row
// each, and for each station with harmonic constants a constants file in the layout of the tide
// stations' (amplitudes and the mean flow in thousandths of a knot, phases in tenths of a degree
// on the station's standard time).
import { roundHalfEven, fits16 } from "./file-formats.mjs";
import { CONSTITUENT_COUNT, placeFor } from "./reference-constants.mjs";
import { standardZoneMinutes, zoneName } from "./zones.mjs";

// NOAA's current constants are Greenwich phases against Schureman's arguments, as its tide
// constants are: the NOAA class of the phase conventions (none of the names they carry takes an
// offset there).
const SOURCE_CLASS = "noaa";

// "noaa/NYH1924@6" -> "6"; "" for the station's default bin, whose number the database omits.
export function binOf(id) {
  const at = id.indexOf("@");
  return at < 0 ? "" : id.slice(at + 1);
}

// The constants file's name: the source id, with the bin after an underscore.
export function constantsStem(id) {
  return id.replace(/^noaa\//, "").replace("@", "_");
}

// The name NOAA's tables print: the place, then where from it unless the database made that up.
export function currentName(s) {
  return s.context && s.context_derived === false ? `${s.name}, ${s.context}` : s.name;
}

// degrees to a tenth, knots to thousandths, ratios to hundredths: the database's float32 values
// as they were written.
const tenths = (x) => Math.round(x * 10) / 10;
const hundredths = (x) => Math.round(x * 100) / 100;

function convertConstants(s, zoneMinutes) {
  const pairs = Array.from({ length: CONSTITUENT_COUNT + 1 }, () => [0, 0]);
  const faults = [];
  const meanFlow = roundHalfEven(s.current.mean_flow * 1000);
  for (const c of s.harmonic_constituents) {
    const place = placeFor(SOURCE_CLASS, c.name);
    if (place?.slot === undefined) {
      faults.push(`${s.id}: constituent ${c.name} has no slot`);
      continue;
    }
    const slot = place.slot;
    if (pairs[slot][0] !== 0) faults.push(`${s.id}: constituent ${c.name} twice`);
    const amplitude = roundHalfEven(c.amplitude * 1000);
    let kappa = (c.phase + (place.speed * zoneMinutes) / 60 + place.offset) % 360;
    if (kappa < 0) kappa += 360;
    pairs[slot] = [amplitude, roundHalfEven(kappa * 10) % 3600];
  }
  if (![meanFlow, ...pairs.map((p) => p[0])].every(fits16)) faults.push(`${s.id}: a value beyond 16 bits`);
  return { meanFlow, pairs, faults };
}

const byId = (a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0);

// { rows, constants: Map stem -> { meanFlow, zoneMinutes, pairs }, leftOut, faults }
export function convertCurrents(allStations) {
  const faults = [];
  const leftOut = [];
  const stations = allStations.filter((s) => s.kind === "current").sort(byId);
  const ids = new Map(stations.map((s) => [s.id, s]));
  const rows = [];
  const constants = new Map();
  for (const s of stations) {
    const c = s.current ?? {};
    const harmonic = s.harmonic_constituents.length > 0;
    const offsets = c.offsets;
    if (!harmonic && !offsets) {
      leftOut.push({ station: s, why: "no harmonic constants and no current offsets" });
      continue;
    }
    if (s.license?.commercial_use !== true) {
      leftOut.push({ station: s, why: "licence without commercial use" });
      continue;
    }
    const zoneMinutes = standardZoneMinutes(s.timezone, s.longitude);
    const row = {
      id: s.id, name: currentName(s), countryCode: s.country_code ?? "", latitude: s.latitude,
      longitude: s.longitude, tz: zoneName(s.timezone, zoneMinutes), zoneMinutes,
      type: harmonic ? "reference" : "subordinate", bin: binOf(s.id),
      floodDirection: typeof c.flood_direction === "number" ? tenths(c.flood_direction) : null,
      ebbDirection: typeof c.ebb_direction === "number" ? tenths(c.ebb_direction) : null,
    };
    if (harmonic) {
      const converted = convertConstants(s, zoneMinutes);
      faults.push(...converted.faults);
      row.meanFlow = converted.meanFlow;
      row.constants = constantsStem(s.id);
      constants.set(row.constants, { meanFlow: converted.meanFlow, zoneMinutes, pairs: converted.pairs });
    } else {
      const reference = ids.get(offsets.reference);
      if (!reference || reference.harmonic_constituents.length === 0) {
        leftOut.push({ station: s, why: `reference ${offsets.reference} has no harmonic constants` });
        continue;
      }
      row.reference = offsets.reference;
      for (const key of ["slack_before_flood", "flood_time", "slack_before_ebb", "ebb_time"]) {
        if (!Number.isInteger(offsets[key])) faults.push(`${s.id}: ${key} is not a whole number of minutes`);
        row[key] = offsets[key];
      }
      row.flood_speed_ratio = hundredths(offsets.flood_speed_ratio);
      row.ebb_speed_ratio = hundredths(offsets.ebb_speed_ratio);
    }
    rows.push(row);
  }
  return { rows, constants, leftOut, faults };
}
