// Builds the bundled data directory from @neaps/tide-database.
//   node generate.mjs OUTDIR
// Same database version, same bytes: everything is sorted and nothing depends on the clock.
import fs from "node:fs";
import path from "node:path";
import { stations as acceptedStations } from "@neaps/tide-database";
import { constituents as predictorModels } from "@neaps/tide-predictor";

import { SLOT_NAMES, checkSlotSpeeds, checkSpeeds } from "./lib/constituent-slots.mjs";
import { EXTRA_ROWS, buildRowIndex, extraRowFileBytes } from "./lib/extra-rows.mjs";
import { PHASE_CONVENTIONS } from "./lib/phase-conventions.mjs";
import { convertReference, placeFor } from "./lib/reference-constants.mjs";
import { placeStation } from "./lib/placement.mjs";
import { shortName, makeUnique, gaugeCode } from "./lib/station-names.mjs";
import { correctedName, unusedNameCorrections } from "./lib/name-corrections.mjs";
import { applyStationFixes } from "./lib/station-fixes.mjs";
import { chooseStations } from "./lib/station-choice.mjs";
import { checkBundle, MAX_TIME_DIFFERENCE_MINUTES } from "./lib/bundle-checks.mjs";
import { standardZoneMinutes, timeZoneField, zoneName } from "./lib/zones.mjs";
import { NOTES, noteLineOf } from "./lib/sources.mjs";
import { SUBREGIONS, REGION_COUNT } from "./lib/subregions.mjs";
import { attributionMarkdown } from "./lib/attribution.mjs";
import { datumRows } from "./lib/station-datums.mjs";
import { convertCurrents } from "./lib/currents.mjs";
import { checkCurrents } from "./lib/currents-checks.mjs";
import { currentsAttributionMarkdown, writeCurrentFiles } from "./lib/currents-files.mjs";
import {
  FEET_PER_METRE, roundHalfEven, fits16, degreeMinutePair, hourMinutePair,
  stationFileBytes, harmonicFileBytes, notesFileBytes, historyFileBytes, csvField,
} from "./lib/file-formats.mjs";

const SUBREG_MAX_STATIONS = 299;
const HISTORY_STATION = "noaa/9414290";

const outDir = process.argv[2];
if (!outDir) {
  console.error("usage: node generate.mjs OUTDIR");
  process.exit(2);
}

function stop(title, faults) {
  if (!faults.length) return;
  console.error(`${title}:\n  ${faults.join("\n  ")}`);
  process.exit(1);
}

stop("constituent names mapped to a slot of another speed", checkSlotSpeeds(predictorModels));
stop("constituent names mapped to a row of another speed",
  checkSpeeds(predictorModels, EXTRA_ROWS.map(([name, speed, names]) => [speed, names, `row ${name}`])));
{
  const rowOf = buildRowIndex();
  stop("names given both a slot and a row", SLOT_NAMES.flatMap(([, ...names]) => names.filter((n) => rowOf.has(n))));
  // Every convention names a constituent that has a place.
  stop("phase conventions for names without a slot or row", Object.entries(PHASE_CONVENTIONS).flatMap(([sourceClass, rows]) =>
    rows.filter(([name]) => !placeFor(sourceClass, name)).map(([name]) => `${sourceClass} ${name}`)));
}

const byId = (a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0);
const report = { unplaced: [], noDatum: [], overflow: [], noNote: [], noReference: [], dateLine: [] };
// Every station of the usable set that the files do not hold, with the reason.
const leftOut = [];
const leaveOut = (s, sub, why) => leftOut.push({ station: s, sub, why });

// --- the usable stations, corrected where the source is wrong
const fixes = applyStationFixes(acceptedStations);
stop("station fixes that no longer apply", fixes.faults);
const candidates = fixes.stations
  .filter((s) => s.kind === "tide" && s.license?.commercial_use === true)
  .sort(byId);
stop("name corrections for names no station has", unusedNameCorrections(candidates.map((s) => s.name)));

// --- reference stations: harmonic constants
function convertStation(station, zoneMinutes) {
  const converted = convertReference(station, zoneMinutes);
  if (converted.fault === "datum") report.noDatum.push(`${station.id} ${station.name}`);
  if (converted.fault === "constituents") report.noDatum.push(`${station.id} ${station.name} (no constituents)`);
  if (converted.fault === "overflow") report.overflow.push(`${station.id} ${station.name} (mean level ${converted.meanLevel})`);
  return converted.fault ? null : converted;
}

const references = new Map(); // id -> { station, zoneMinutes, constants, stem }
for (const s of candidates) {
  if (s.type !== "reference") continue;
  const zoneMinutes = standardZoneMinutes(s.timezone, s.longitude);
  const constants = convertStation(s, zoneMinutes);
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

const clock = (minutes) => `${minutes < 0 ? "-" : "+"}${Math.floor(Math.abs(minutes) / 60)}:${String(Math.abs(minutes) % 60).padStart(2, "0")}`;

// --- every station placed, with its record
const bySubregion = new Map(SUBREGIONS.map((code) => [code, []]));
for (const s of candidates) {
  const noteLine = noteLineOf(s);
  const { sub, why } = placeStation(s);
  if (!sub) {
    report.unplaced.push(`${s.id} ${s.name} (${s.latitude.toFixed(2)}, ${s.longitude.toFixed(2)}): ${why}`);
    leaveOut(s, 0, why);
    continue;
  }
  const refId = s.type === "reference" ? s.id : s.offsets?.reference;
  const ref = references.get(refId);
  if (!ref) {
    if (s.type !== "reference") report.noReference.push(`${s.id} ${s.name} -> ${refId}`);
    leaveOut(s, sub, s.type === "reference" ? "datums or constants missing" : `reference ${refId} not converted`);
    continue;
  }
  if (!noteLine) {
    report.noNote.push(`${s.id} ${s.name} (${s.source?.name}, ${s.license?.type})`);
    leaveOut(s, sub, "source without a note");
    continue;
  }
  const zoneMinutes = standardZoneMinutes(s.timezone, s.longitude);
  const [latD, latM] = degreeMinutePair(s.latitude);
  const [lonD, lonM] = degreeMinutePair(s.longitude);
  const r = {
    source: s, sub, score: s.quality?.score ?? 0, zoneMinutes, ref,
    name: shortName(correctedName(s.name)), code: gaugeCode(s), referenceStation: ref.stem,
    latitudeDegrees: latD, latitudeMinutes: latM, longitudeDegrees: lonD, longitudeMinutes: lonM,
    highWaterTimeHours: 0, highWaterTimeMinutes: 0, lowWaterTimeHours: 0, lowWaterTimeMinutes: 0,
    highWaterHeightRatio: 100, highWaterHeightDifference: 0,
    lowWaterHeightRatio: 100, lowWaterHeightDifference: 0,
    timeZone: timeZoneField(zoneMinutes), noteLine,
  };
  if (s.type !== "reference") {
    const o = s.offsets;
    const shift = zoneMinutes - ref.zoneMinutes;
    // A shift past half a day puts the events on another date than the reference's search
    // covers, and no other reference carries this station's offsets.
    const beyond = [o.time?.high, o.time?.low]
      .filter((m) => typeof m === "number")
      .map((m) => roundHalfEven(m) + shift)
      .filter((m) => Math.abs(m) > MAX_TIME_DIFFERENCE_MINUTES);
    if (beyond.length) {
      const why = `time difference ${clock(beyond[0])} from ${refId} (more than 12 hours)`;
      report.dateLine.push(`${s.id} ${s.name}: ${why}`);
      leaveOut(s, sub, why);
      continue;
    }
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
      leaveOut(s, sub, "difference beyond 16 bits");
      continue;
    }
  }
  bySubregion.get(sub).push(r);
}

// --- at most 299 a file, chosen for coverage; same-gauge duplicates out everywhere
const choice = chooseStations(bySubregion, SUBREG_MAX_STATIONS);
stop("principal ports", choice.faults);
for (const { record, why } of choice.leftOut) leaveOut(record.source, record.sub, why);

const files = new Map();
let running = 0;
const listedRefs = new Set();
const upper = (name) => name.toUpperCase();
const byName = (a, b) =>
  upper(a.name) < upper(b.name) ? -1 : upper(a.name) > upper(b.name) ? 1
    : a.name < b.name ? -1 : a.name > b.name ? 1 : byId(a.source, b.source);
for (const code of SUBREGIONS) {
  const kept = [...choice.kept.get(code)].sort(byName);
  makeUnique(kept).forEach((name, i) => (kept[i].name = name));
  kept.sort(byName).forEach((r, i) => {
    r.slot = i + 1;
    r.id = ++running;
  });
  for (const r of kept) listedRefs.add(r.ref.station.id);
  files.set(code, kept);
}

const noteTexts = NOTES.map((n) => n.note);
let worst = null;
for (const id of listedRefs) {
  const ref = references.get(id);
  if (!worst || ref.constants.dropped > worst.constants.dropped || (ref.constants.dropped === worst.constants.dropped && id < worst.station.id)) worst = ref;
}
const summary = summaryText();
const faults = checkBundle(files, noteTexts, choice.coverage);
if (faults.length) console.error(summary);
stop("the bundle fails its checks", faults);
// Current stations: files of their own beside the tide files.
const currents = convertCurrents(fixes.stations);
stop("the current files fail their checks", checkCurrents(currents));

// --- write
const root = path.resolve(outDir);
for (const dir of ["SUBSTA", "REFSTA"]) fs.rmSync(path.join(root, dir), { recursive: true, force: true });
fs.mkdirSync(path.join(root, "SUBSTA"), { recursive: true });
fs.mkdirSync(path.join(root, "REFSTA"), { recursive: true });

for (const [code, records] of files)
  fs.writeFileSync(path.join(root, "SUBSTA", `SUBREG.${code}`), stationFileBytes(records));

for (const id of [...listedRefs].sort()) {
  const ref = references.get(id);
  const c = ref.constants;
  fs.writeFileSync(path.join(root, "REFSTA", `${ref.stem}.xhc`), harmonicFileBytes(c.meanLevel, ref.zoneMinutes, c.pairs));
  const extra = extraRowFileBytes(c.rows);
  if (extra.length) fs.writeFileSync(path.join(root, "REFSTA", `${ref.stem}.xtc`), extra);
}

for (let region = 1; region <= REGION_COUNT; region++)
  fs.writeFileSync(path.join(root, `NOTES.${region}`), notesFileBytes(noteTexts));

const golden = files.get(44).find((r) => r.source.id === HISTORY_STATION);
if (!golden) throw new Error(`${HISTORY_STATION} is not in subregion 44`);
fs.writeFileSync(path.join(root, "HISTORY.DAT"), historyFileBytes("4", "4", golden.name, golden.slot));

const csv = ["subregion,slot,name,reference,latitude,longitude,zone,type,id,tz,datum"];
for (const [code, records] of files)
  for (const r of records)
    csv.push([code, r.slot, csvField(r.name), r.referenceStation, r.source.latitude.toFixed(5),
      r.source.longitude.toFixed(5), r.zoneMinutes / 60, r.source.type, r.source.id,
      zoneName(r.source.timezone, r.zoneMinutes), r.source.chart_datum ?? r.ref.station.chart_datum].join(","));
fs.writeFileSync(path.join(root, "STATIONS.csv"), csv.join("\n") + "\n");
fs.writeFileSync(path.join(root, "DATUMS.csv"), datumIndexText(files));

// The stations left out, so that what is missing, and how far the nearest kept station of
// the same file is, can be checked without the generator.
const leftCsv = ["subregion,id,name,latitude,longitude,why,nearest,km"];
const nearestOf = new Map(choice.coverage.flatMap((c) => c.distances).map((d) => [d.point.key, d]));
for (const { station, sub, why } of [...leftOut].sort((a, b) => a.sub - b.sub || byId(a.station, b.station))) {
  const near = nearestOf.get(station.id);
  leftCsv.push([sub, station.id, csvField(shortName(correctedName(station.name))), station.latitude.toFixed(5),
    station.longitude.toFixed(5), csvField(why), near ? near.nearest.key : "", near ? near.km.toFixed(2) : ""].join(","));
}
fs.writeFileSync(path.join(root, "LEFT-OUT.csv"), leftCsv.join("\n") + "\n");

const counts = new Map();
for (const records of files.values())
  for (const r of records) {
    const key = NOTES[r.noteLine - 1].source;
    counts.set(key, (counts.get(key) ?? 0) + 1);
  }
writeCurrentFiles(root, currents);
fs.writeFileSync(path.join(root, "ATTRIBUTION.md"), attributionMarkdown(counts) + currentsAttributionMarkdown(currents));

console.log(summary);
console.log(`current stations: ${currents.rows.length} (${currents.constants.size} with constants)`);
for (const { station, why } of currents.leftOut) console.log(`  left out: ${station.id} ${station.name}: ${why}`);

// The datum index: every level each station lists, above its chart datum, in the order of
// STATIONS.csv.
function datumIndexText(files) {
  const lines = ["id,datum,above_chart_m"];
  for (const records of files.values())
    for (const r of records) {
      const chart = r.source.chart_datum ?? r.ref.station.chart_datum;
      for (const [name, metres] of datumRows(r.source, r.ref.station, chart))
        lines.push([r.source.id, csvField(name), metres].join(","));
    }
  return lines.join("\n") + "\n";
}

// --- summary for the person running the import
function summaryText() {
  const out = [];
  const list = (title, items) => {
    out.push(`${title}: ${items.length}`);
    for (const item of items) out.push(`  ${item}`);
  };
  list("fixes applied", fixes.applied);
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
  list("subordinates left out, time difference beyond 12 hours", report.dateLine);
  const duplicates = choice.duplicateCounts.reduce((sum, [, n]) => sum + n, 0);
  out.push(`same-gauge duplicates left out: ${duplicates} (${choice.duplicateCounts.map(([code, n]) => `${code}: ${n}`).join(", ")})`);
  out.push("files with more than 299 stations, distance from a left-out station to the nearest kept one:");
  for (const c of choice.coverage) {
    out.push(`  ${c.code}: ${c.distances.length} of ${c.total} left out; median ${c.median.toFixed(1)} km, ` +
      `p90 ${c.p90.toFixed(1)} km, max ${c.max.toFixed(1)} km`);
    for (const d of c.distances.slice(0, 5))
      out.push(`      ${d.km.toFixed(1).padStart(5)} km  ${d.point.key} (nearest ${d.nearest.key})`);
  }
  // What the companion files hold: the stations that gain each extra row, by source.
  const gains = new Map();
  for (const id of listedRefs) {
    const ref = references.get(id);
    const source = NOTES[noteLineOf(ref.station) - 1]?.source ?? "?";
    ref.constants.rows.forEach((pair, row) => {
      if (!pair || pair[0] === 0) return;
      const key = EXTRA_ROWS[row][0];
      const bySource = gains.get(key) ?? new Map();
      bySource.set(source, (bySource.get(source) ?? 0) + 1);
      gains.set(key, bySource);
    });
  }
  const companions = [...listedRefs].filter((id) => references.get(id).constants.rows.some((p) => p && p[0] !== 0));
  out.push(`companion files (extra rows): ${companions.length}`);
  for (const [name] of EXTRA_ROWS) {
    const bySource = gains.get(name);
    if (bySource) out.push(`  ${name}: ${[...bySource].map(([source, n]) => `${n} ${source}`).join(", ")}`);
  }
  if (worst) {
    const c = worst.constants;
    out.push(
      `most amplitude dropped: ${worst.station.id} ${worst.station.name}: ` +
        `${c.dropped.toFixed(3)} m of ${c.total.toFixed(3)} m summed amplitude ` +
        `(${((100 * c.dropped) / c.total).toFixed(1)}%), ${c.droppedNames.join(" ")}`,
    );
  }
  return out.join("\n");
}
