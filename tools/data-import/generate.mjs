// Builds the bundled data directory from @neaps/tide-database.
//   node generate.mjs OUTDIR
// Same database version, same bytes: everything is sorted and nothing depends on the clock.
import fs from "node:fs";
import path from "node:path";
import { stations as acceptedStations } from "@neaps/tide-database";
import { constituents as predictorModels } from "@neaps/tide-predictor";

import { SLOT_SPEEDS, buildSlotIndex, checkSlotSpeeds } from "./lib/constituent-slots.mjs";
import { PHASE_CONVENTION_OFFSETS, phaseConventionOffset } from "./lib/phase-conventions.mjs";
import { placeStation } from "./lib/placement.mjs";
import { shortName, makeUnique } from "./lib/station-names.mjs";
import { standardZoneMinutes, timeZoneField } from "./lib/zones.mjs";
import { NOTES, noteLineOf } from "./lib/sources.mjs";
import { SUBREGIONS, REGION_COUNT } from "./lib/subregions.mjs";
import { attributionMarkdown } from "./lib/attribution.mjs";
import {
  FEET_PER_METRE, roundHalfEven, fits16, degreeMinutePair, hourMinutePair,
  stationFileBytes, harmonicFileBytes, notesFileBytes, historyFileBytes, csvField,
} from "./lib/file-formats.mjs";

const SUBREG_MAX_STATIONS = 299;
const CONSTITUENT_COUNT = 102;
const HISTORY_STATION = "noaa/9414290";

const outDir = process.argv[2];
if (!outDir) {
  console.error("usage: node generate.mjs OUTDIR");
  process.exit(2);
}

const speedFaults = checkSlotSpeeds(predictorModels);
if (speedFaults.length) {
  console.error("constituent names mapped to a slot of another speed:\n  " + speedFaults.join("\n  "));
  process.exit(1);
}
const slotOf = buildSlotIndex();
const offsetFaults = PHASE_CONVENTION_OFFSETS.flatMap(([slot, names]) =>
  names.filter((name) => slotOf.get(name) !== slot).map((name) => `${name} is not a name of slot ${slot}`));
if (offsetFaults.length) {
  console.error("phase convention offsets:\n  " + offsetFaults.join("\n  "));
  process.exit(1);
}

const byId = (a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0);
const report = { unplaced: [], noDatum: [], overflow: [], noNote: [], noReference: [], cut: [] };

// --- the usable stations
const candidates = acceptedStations
  .filter((s) => s.kind === "tide" && s.license?.commercial_use === true)
  .sort(byId);

// --- reference stations: harmonic constants
function convertReference(station, zoneMinutes) {
  const datums = station.datums ?? {};
  const chart = station.chart_datum;
  if (!chart || datums.MSL === undefined || datums[chart] === undefined) {
    report.noDatum.push(`${station.id} ${station.name}`);
    return null;
  }
  const meanLevel = roundHalfEven((datums.MSL - datums[chart]) * FEET_PER_METRE * 1000);
  const pairs = Array.from({ length: CONSTITUENT_COUNT + 1 }, () => [0, 0]);
  const taken = new Set();
  let dropped = 0;
  let total = 0;
  const droppedNames = [];
  for (const c of station.harmonic_constituents) {
    total += Math.abs(c.amplitude);
    const slot = slotOf.get(c.name.toUpperCase());
    if (slot === undefined || taken.has(slot)) {
      dropped += Math.abs(c.amplitude);
      droppedNames.push(c.name);
      continue;
    }
    taken.add(slot);
    const amplitude = roundHalfEven(c.amplitude * FEET_PER_METRE * 1000);
    let kappa = (c.phase + (SLOT_SPEEDS[slot] * zoneMinutes) / 60 + phaseConventionOffset(slot, c.name)) % 360;
    if (kappa < 0) kappa += 360;
    const phase = roundHalfEven(kappa * 10) % 3600;
    pairs[slot] = [amplitude, phase];
  }
  const values = [meanLevel, ...pairs.slice(1).map((p) => p[0])];
  if (!values.every(fits16)) {
    report.overflow.push(`${station.id} ${station.name} (mean level ${meanLevel})`);
    return null;
  }
  if (taken.size === 0) {
    report.noDatum.push(`${station.id} ${station.name} (no constituents)`);
    return null;
  }
  return { meanLevel, pairs, dropped, total, droppedNames };
}

const references = new Map(); // id -> { station, zoneMinutes, constants, stem }
for (const s of candidates) {
  if (s.type !== "reference") continue;
  const zoneMinutes = standardZoneMinutes(s.timezone, s.longitude);
  const constants = convertReference(s, zoneMinutes);
  if (constants) references.set(s.id, { station: s, zoneMinutes, constants });
}

// Stems: the NOAA id where there is one, else a short code of our own.
{
  const used = new Set();
  const counters = new Map();
  for (const ref of [...references.values()].sort((a, b) => byId(a.station, b.station))) {
    const note = NOTES[noteLineOf(ref.station) - 1];
    let stem;
    if (note?.stem) stem = note.stem(ref.station);
    else {
      const prefix = note?.stemPrefix ?? "XX";
      const n = (counters.get(prefix) ?? 0) + 1;
      counters.set(prefix, n);
      stem = prefix + String(n).padStart(4, "0");
    }
    if (!/^[A-Za-z0-9]{1,8}$/.test(stem) || used.has(stem.toUpperCase()))
      throw new Error(`bad or repeated reference stem ${stem} for ${ref.station.id}`);
    used.add(stem.toUpperCase());
    ref.stem = stem;
  }
}

// --- every station placed, with its record
const bySubregion = new Map(SUBREGIONS.map((code) => [code, []]));
for (const s of candidates) {
  const noteLine = noteLineOf(s);
  const { sub, why } = placeStation(s);
  if (!sub) {
    report.unplaced.push(`${s.id} ${s.name} (${s.latitude.toFixed(2)}, ${s.longitude.toFixed(2)}): ${why}`);
    continue;
  }
  const refId = s.type === "reference" ? s.id : s.offsets?.reference;
  const ref = references.get(refId);
  if (!ref) {
    if (s.type !== "reference") report.noReference.push(`${s.id} ${s.name} -> ${refId}`);
    continue;
  }
  if (!noteLine) {
    report.noNote.push(`${s.id} ${s.name} (${s.source?.name}, ${s.license?.type})`);
    continue;
  }
  const zoneMinutes = standardZoneMinutes(s.timezone, s.longitude);
  const [latD, latM] = degreeMinutePair(s.latitude);
  const [lonD, lonM] = degreeMinutePair(s.longitude);
  const r = {
    source: s, sub, score: s.quality?.score ?? 0, zoneMinutes, ref,
    name: shortName(s.name), referenceStation: ref.stem,
    latitudeDegrees: latD, latitudeMinutes: latM, longitudeDegrees: lonD, longitudeMinutes: lonM,
    highWaterTimeHours: 0, highWaterTimeMinutes: 0, lowWaterTimeHours: 0, lowWaterTimeMinutes: 0,
    highWaterHeightRatio: 100, highWaterHeightDifference: 0,
    lowWaterHeightRatio: 100, lowWaterHeightDifference: 0,
    timeZone: timeZoneField(zoneMinutes), noteLine,
  };
  if (s.type !== "reference") {
    const o = s.offsets;
    const shift = zoneMinutes - ref.zoneMinutes;
    const time = (minutes) => (typeof minutes === "number" ? hourMinutePair(roundHalfEven(minutes) + shift) : [0, 1111]);
    [r.highWaterTimeHours, r.highWaterTimeMinutes] = time(o.time?.high);
    [r.lowWaterTimeHours, r.lowWaterTimeMinutes] = time(o.time?.low);
    const height = (value) => {
      if (typeof value !== "number") return [100, 1111];
      if (o.height.type === "ratio") return [roundHalfEven(value * 100), 0];
      return [100, roundHalfEven(value * FEET_PER_METRE * 10)];
    };
    [r.highWaterHeightRatio, r.highWaterHeightDifference] = height(o.height?.high);
    [r.lowWaterHeightRatio, r.lowWaterHeightDifference] = height(o.height?.low);
    const fields = [r.highWaterTimeHours, r.highWaterTimeMinutes, r.lowWaterTimeHours, r.lowWaterTimeMinutes,
      r.highWaterHeightRatio, r.highWaterHeightDifference, r.lowWaterHeightRatio, r.lowWaterHeightDifference];
    if (!fields.every(fits16)) {
      report.overflow.push(`${s.id} ${s.name} (differences)`);
      continue;
    }
  }
  bySubregion.get(sub).push(r);
}

// --- at most 299 a file: reference stations first, then subordinates, by quality score
const files = new Map();
let running = 0;
const listedRefs = new Set();
for (const code of SUBREGIONS) {
  const all = bySubregion.get(code);
  const rank = (a, b) =>
    (a.source.type === "reference" ? 0 : 1) - (b.source.type === "reference" ? 0 : 1) ||
    b.score - a.score || byId(a.source, b.source);
  const kept = [...all].sort(rank).slice(0, SUBREG_MAX_STATIONS);
  if (all.length > kept.length) report.cut.push(`${code}: ${all.length - kept.length} of ${all.length} left out`);
  const upper = (r) => r.name.toUpperCase();
  kept.sort((a, b) => (upper(a) < upper(b) ? -1 : upper(a) > upper(b) ? 1 : a.name < b.name ? -1 : a.name > b.name ? 1 : byId(a.source, b.source)));
  makeUnique(kept.map((r) => r.name)).forEach((name, i) => {
    kept[i].name = name;
    kept[i].slot = i + 1;
    kept[i].id = ++running;
  });
  for (const r of kept) listedRefs.add(r.ref.station.id);
  files.set(code, kept);
}

// --- write
const root = path.resolve(outDir);
for (const dir of ["SUBSTA", "REFSTA"]) fs.rmSync(path.join(root, dir), { recursive: true, force: true });
fs.mkdirSync(path.join(root, "SUBSTA"), { recursive: true });
fs.mkdirSync(path.join(root, "REFSTA"), { recursive: true });

for (const [code, records] of files)
  fs.writeFileSync(path.join(root, "SUBSTA", `SUBREG.${code}`), stationFileBytes(records));

let worst = null;
for (const id of [...listedRefs].sort()) {
  const ref = references.get(id);
  const c = ref.constants;
  fs.writeFileSync(path.join(root, "REFSTA", `${ref.stem}.xhc`), harmonicFileBytes(c.meanLevel, ref.zoneMinutes, c.pairs));
  if (!worst || c.dropped > worst.constants.dropped) worst = ref;
}

const noteTexts = NOTES.map((n) => n.note);
for (let region = 1; region <= REGION_COUNT; region++)
  fs.writeFileSync(path.join(root, `NOTES.${region}`), notesFileBytes(noteTexts));

const golden = files.get(44).find((r) => r.source.id === HISTORY_STATION);
if (!golden) throw new Error(`${HISTORY_STATION} is not in subregion 44`);
fs.writeFileSync(path.join(root, "HISTORY.DAT"), historyFileBytes("4", "4", golden.name, golden.slot));

const csv = ["subregion,slot,name,reference,latitude,longitude,zone,type,id"];
for (const [code, records] of files)
  for (const r of records)
    csv.push([code, r.slot, csvField(r.name), r.referenceStation, r.source.latitude.toFixed(5),
      r.source.longitude.toFixed(5), r.zoneMinutes / 60, r.source.type, r.source.id].join(","));
fs.writeFileSync(path.join(root, "STATIONS.csv"), csv.join("\n") + "\n");

const counts = new Map();
for (const records of files.values())
  for (const r of records) {
    const key = NOTES[r.noteLine - 1].source;
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
fs.writeFileSync(path.join(root, "ATTRIBUTION.md"), attributionMarkdown(counts));

// --- summary for the person running the import
const out = [];
const list = (title, items) => {
  out.push(`${title}: ${items.length}`);
  for (const item of items) out.push(`  ${item}`);
};
out.push("stations per subregion file (references/subordinates):");
for (const [code, records] of files) {
  const refs = records.filter((r) => r.source.type === "reference").length;
  out.push(`  SUBREG.${code}: ${records.length} (${refs}/${records.length - refs})`);
}
out.push(`harmonic files: ${listedRefs.size}`);
list("left out, no subregion", report.unplaced);
list("left out, without both datums or constituents", report.noDatum);
list("left out, values beyond 16 bits", report.overflow);
list("left out, source without a note", report.noNote);
list("subordinates left out, reference not converted", report.noReference);
list("files cut to 299", report.cut);
if (worst) {
  const c = worst.constants;
  out.push(
    `most amplitude dropped: ${worst.station.id} ${worst.station.name}: ` +
      `${c.dropped.toFixed(3)} m of ${c.total.toFixed(3)} m summed amplitude ` +
      `(${((100 * c.dropped) / c.total).toFixed(1)}%), ${c.droppedNames.join(" ")}`,
  );
}
console.log(out.join("\n"));
