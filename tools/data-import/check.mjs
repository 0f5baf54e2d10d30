// Checks the bundled data against @neaps/tide-predictor working on the same database, for a
// few stations of different sources and zones.
//   node check.mjs TIDEWATCH DATA_DIR
//
// Four comparisons per station, each giving the largest time and height differences:
//   files     the station, constants and companion files read back, each phase turned back
//             through its source's convention offset, and predicted with the predictor's
//             astronomy, against the database with the constituents that have a slot or row:
//             the conversion itself (units, phases to standard time and to the program's
//             arguments, zones, rounding);
//   purpose   the predictor on the database's constants read with each source's arguments
//             (its phases turned by the offsets by which the predictor's arguments differ
//             from the source's) against the predictor on them as they stand: how far the
//             program departs from the predictor on purpose;
//   program   `tidewatch predict` against the first of those, which adds the program's own
//             node factors, arguments and search;
//   all       `tidewatch predict` against the database with all its constituents.
// Exit status 1 when the files column exceeds the limits or events do not pair up; the
// others are reported, marked * beyond the limits.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { stationsById } from "@neaps/tide-database";
import { constituents as predictorModels, createTidePredictor } from "@neaps/tide-predictor";
import { SLOT_SPEEDS } from "./lib/constituent-slots.mjs";
import { EXTRA_ROWS, buildRowIndex } from "./lib/extra-rows.mjs";
import { phaseConventionOffset, predictorOffset } from "./lib/phase-conventions.mjs";
import { constituentPlace } from "./lib/reference-constants.mjs";
import { sourceClassOf } from "./lib/source-classes.mjs";
import { FEET_PER_METRE } from "./lib/file-formats.mjs";

const TIME_LIMIT_MINUTES = 5;
const HEIGHT_LIMIT_FEET = 0.1;
const START = "2027-07-15";
const DAYS = 3;
const NODE_CORRECTIONS = "schureman";
// The predictor drops extremes that rise less than 1 cm above their neighbours; an event of
// ours that close to a neighbour in height is a stand, not a fault, when it finds no partner.
const STAND_FEET = 0.2;

// Database ids: NOAA references (Anchorage loses the most amplitude to the slot set), NOAA
// subordinates (a ratio, a fixed difference, another zone than its reference), TICON in
// Europe and Asia (a half-hour zone among them), Kartverket; two whose position the import
// corrects (a subordinate now west of the date line, a reference in a 12:45 zone).
const STATIONS = [
  "noaa/9414290",
  "noaa/9455920",
  "noaa/9414767",
  "noaa/1613077",
  "noaa/9688541",
  "ticon/newlyn-new-gbr-bodc",
  "ticon/brest-822-fra-uhslc_fd",
  "ticon/hong_kong-329-hkg-uhslc_fd",
  "ticon/tokyo-ma15-jpn-jodc_jma",
  "ticon/cochin-174-ind-uhslc_fd",
  "kartverket/BGO",
  "noaa/TPT2891",
  "ticon/owenga-chit-nzl-ttw",
  "kartverket/SVG",
  "ticon/nelson-077a-nzl-uhslc_rq",
];

const [tidewatch, dataDir] = process.argv.slice(2);
if (!tidewatch || !dataDir) {
  console.error("usage: node check.mjs TIDEWATCH DATA_DIR");
  process.exit(2);
}
const root = path.resolve(dataDir);
const rowOf = buildRowIndex();
const HOUR = 3600e3;

// Lines the predictor has no model of, or (TICON's 3N2) a model of another line: written as its
// models are, V0 from the arguments of astro() and the correction of a member.
const tau = (a) => a["T+h-s"].value;
const own = (name, speed, value, member) => ({
  name, speed, aliases: [], value,
  correction: (a, fundamentals) =>
    member ? predictorModels[member].correction(a, fundamentals) : { f: 1, u: 0 },
});
const OWN_MODELS = {
  SA_KV: own("SA_KV", 0.0410667, (a) => a.h.value - a.pp.value),
  S1_KV: own("S1_KV", 15.0000020, (a) => tau(a) + a.s.value - a.h.value + a.pp.value - 90),
  OQ2_KV: own("OQ2_KV", 27.3509801, (a) => 2 * tau(a) - 3 * a.s.value + 3 * a.p.value, "M2"),
  ALP1: own("ALP1", 12.3827651, (a) => tau(a) - 4 * a.s.value + 2 * a.h.value + a.p.value + 90, "O1"),
};
const TICON_3N2 = own("3N2", 28.4350877, (a) => 2 * tau(a) - a.s.value + 90, "N2");
function modelsFor(sourceClass) {
  return { ...predictorModels, ...OWN_MODELS, ...(sourceClass === "ticon" ? { "3N2": TICON_3N2 } : {}) };
}
const placed = (station, c) => constituentPlace(station, c.name) !== undefined;

// Items of a data file: commas and line ends separate them, quoted items keep their commas.
function items(text) {
  return [...text.matchAll(/\s*("([^"]*)"|[^,\r\n]*)\s*(,|\r\n|$)/g)]
    .filter((m) => m[0] !== "")
    .map((m) => (m[2] !== undefined ? m[2] : m[1].trim()));
}

function readIndex() {
  const [header, ...lines] = fs.readFileSync(path.join(root, "STATIONS.csv"), "utf8").trim().split("\n");
  const columns = header.split(",");
  const index = new Map();
  for (const line of lines) {
    const row = Object.fromEntries(columns.map((c, i) => [c, items(line)[i]]));
    index.set(row.id, row);
  }
  return index;
}

function stationRecord(row) {
  const text = fs.readFileSync(path.join(root, "SUBSTA", `SUBREG.${row.subregion}`), "latin1");
  const f = items(text).slice((Number(row.slot) - 1) * 17, Number(row.slot) * 17);
  const n = f.map(Number);
  const minutes = (h, m) => (h !== 0 ? Math.sign(h) * (Math.abs(h) * 60 + m) : m);
  return {
    stem: f[2],
    highOffset: minutes(n[7], n[8]), lowOffset: minutes(n[9], n[10]),
    highRatio: n[11], highDifference: n[12], lowRatio: n[13], lowDifference: n[14],
    zoneHours: Math.abs(n[15]) > 20 ? n[15] / 100 : n[15],
  };
}

// The class of the station whose constants a station uses.
function classOf(station) {
  return sourceClassOf(station.type === "reference" ? station : stationsById.get(station.offsets.reference));
}

// A phase read with the predictor's argument of that name, from one read with ours.
const toPredictor = (phase, name) => (((phase - predictorOffset(name)) % 360) + 360) % 360;

function predictorEvents(constituents, offset, sourceClass, ownModels, offsets, from, to) {
  return createTidePredictor(constituents, {
    offset, nodeCorrections: NODE_CORRECTIONS, constituentModels: ownModels ? modelsFor(sourceClass) : predictorModels,
  })
    .getExtremesPrediction({ start: new Date(from - 6 * HOUR), end: new Date(to + 6 * HOUR), offsets })
    .map((e) => ({ time: e.time.getTime(), high: e.high, height: e.level * FEET_PER_METRE }));
}

// The station's events from its files, as UTC instants in feet.
function fileEvents(id, row, from, to) {
  const s = stationRecord(row);
  const station = stationsById.get(id);
  const sourceClass = classOf(station);
  const lines = fs.readFileSync(path.join(root, "REFSTA", `${s.stem}.xhc`), "ascii").trim().split(/\r\n/);
  const [meanLevel, zoneMinutes] = lines[0].split(",").map(Number);
  // The database's name for each slot and row, so that both sides use the same model.
  const nameOf = new Map();
  for (const c of station.harmonic_constituents) {
    const place = constituentPlace(station, c.name);
    const key = place && (place.slot !== undefined ? `slot ${place.slot}` : `row ${EXTRA_ROWS[place.row][0]}`);
    if (key && !nameOf.has(key)) nameOf.set(key, c.name);
  }
  const read = [];
  for (let slot = 1; slot <= 102; slot++) read.push([`slot ${slot}`, SLOT_SPEEDS[slot], ...lines[slot].split(",").map(Number)]);
  const companion = path.join(root, "REFSTA", `${s.stem}.xtc`);
  if (fs.existsSync(companion))
    for (const line of fs.readFileSync(companion, "ascii").trim().split(/\r\n/)) {
      const [name, amplitude, phase] = line.split(",");
      read.push([`row ${name}`, EXTRA_ROWS[rowOf.get(name)][1], Number(amplitude), Number(phase)]);
    }
  const constituents = [];
  for (const [key, speed, amplitude, phase] of read) {
    if (amplitude === 0) continue;
    const name = nameOf.get(key);
    const kappa = phase / 10 - (speed * zoneMinutes) / 60;
    constituents.push({ name, amplitude: amplitude / 1000 / FEET_PER_METRE, phase: toPredictor(kappa, name) });
  }
  const referenceZone = (zoneMinutes / 60) * HOUR;
  return predictorEvents(constituents, meanLevel / 1000 / FEET_PER_METRE, sourceClass, true, undefined, from, to)
    .map((e) => {
      const local = e.time + referenceZone + (e.high ? s.highOffset : s.lowOffset) * 60e3;
      const height = e.high
        ? (e.height * s.highRatio) / 100 + s.highDifference / 10
        : (e.height * s.lowRatio) / 100 + s.lowDifference / 10;
      return { time: local - s.zoneHours * HOUR, high: e.high, height };
    });
}

// The program's days are those of the station's standard time, as the period above.
function tidewatchEvents(row) {
  const out = execFileSync(
    tidewatch,
    ["predict", "--subregion", row.subregion, "--station", row.slot, "--start", START,
      "--days", String(DAYS), "--units", "ft", "--time", "standard", "--format", "csv"],
    { encoding: "utf8", env: { ...process.env, TIDEWATCH_DATA: root } },
  );
  const events = [];
  for (const line of out.trim().split(/\r?\n/).slice(1)) {
    // The name may hold commas; the time, type and height are the fifth to third from the end.
    const fields = line.split(",");
    const [time, type, height] = fields.slice(-5, -2);
    if (!/^(high|low)$/.test(type) || height === "" || !time) continue;
    events.push({ time: Date.parse(time), high: type === "high", height: Number(height) });
  }
  return events;
}

// The predictor on the database: with all its constituents as they stand ("all"), with those
// that have a slot or row ("placed"), or with those read with their source's arguments
// ("converted").
function databaseEvents(id, from, to, mode) {
  const s = stationsById.get(id);
  const sourceClass = classOf(s);
  const constituents = s.harmonic_constituents
    .filter((c) => mode === "all" || placed(s, c))
    .map((c) => mode !== "converted" ? c
      : { ...c, phase: toPredictor(c.phase + phaseConventionOffset(sourceClass, c.name), c.name) });
  const offset = s.datums.MSL - s.datums[s.chart_datum];
  return predictorEvents(constituents, offset, sourceClass, mode === "converted", s.offsets, from, to);
}

// Pairs every event of ours inside the period with the nearest of theirs of the same kind.
function compare(ours, theirs, from, to) {
  let time = 0;
  let height = 0;
  let unmatched = 0;
  let stands = 0;
  let compared = 0;
  ours.forEach((e, i) => {
    if (e.time < from || e.time >= to) return;
    const match = theirs
      .filter((o) => o.high === e.high)
      .reduce((best, o) => (!best || Math.abs(o.time - e.time) < Math.abs(best.time - e.time) ? o : best), null);
    if (!match || Math.abs(match.time - e.time) > 3 * HOUR) {
      const rise = Math.min(...[ours[i - 1], ours[i + 1]].filter(Boolean).map((n) => Math.abs(n.height - e.height)));
      if (rise < STAND_FEET) stands++;
      else unmatched++;
      return;
    }
    compared++;
    time = Math.max(time, Math.abs(match.time - e.time) / 60e3);
    height = Math.max(height, Math.abs(match.height - e.height));
  });
  // Events within half an hour of the ends may fall on either side of them; a high after a
  // high (or a low after a low) is what is left of a stand whose other half was dropped.
  const expected = theirs.filter(
    (o, i) => o.time >= from + 0.5 * HOUR && o.time < to - 0.5 * HOUR && (i === 0 || theirs[i - 1].high !== o.high),
  ).length;
  const paired = compared > 0 && unmatched === 0 && compared + stands >= expected;
  const within = time <= TIME_LIMIT_MINUTES && height <= HEIGHT_LIMIT_FEET;
  const text = `${paired ? "  " : "! "}${String(compared).padStart(2)}/${String(expected).padStart(2)}${stands ? "+" + stands : "  "}` +
    `${time.toFixed(1).padStart(6)} min${height.toFixed(2).padStart(6)} ft${within ? " " : "*"}`;
  return { paired, within, text };
}

const index = readIndex();
let failed = false;
let beyond = 0;
console.log(`Largest differences over ${DAYS} days from ${START}, limits ${TIME_LIMIT_MINUTES} min and ${HEIGHT_LIMIT_FEET} ft`);
console.log(`(events paired/expected, +stands the predictor leaves out; ! events that do not pair up,`);
console.log(`* beyond the limits).`);
console.log(`${"station".padEnd(34)}${"sub/slot".padEnd(9)}${"zone".padStart(5)} ` +
  `| ${"files".padEnd(26)}| ${"purpose".padEnd(26)}| ${"program".padEnd(26)}| all`);
for (const id of STATIONS) {
  const row = index.get(id);
  if (!row) {
    console.log(`${id}: not in STATIONS.csv`);
    failed = true;
    continue;
  }
  const zone = Number(row.zone) * HOUR;
  const [y, m, d] = START.split("-").map(Number);
  const from = Date.UTC(y, m - 1, d) - zone;
  const to = from + DAYS * 24 * HOUR;
  const converted = databaseEvents(id, from, to, "converted");
  const ours = tidewatchEvents(row);
  const files = compare(fileEvents(id, row, from, to), converted, from, to);
  const purpose = compare(converted, databaseEvents(id, from, to, "placed"), from, to);
  const program = compare(ours, converted, from, to);
  const all = compare(ours, databaseEvents(id, from, to, "all"), from, to);
  if (!files.paired || !files.within) failed = true;
  if (!program.within || !all.within) beyond++;
  console.log(`${id.padEnd(34)}${`${row.subregion}/${row.slot}`.padEnd(9)}${row.zone.padStart(5)} ` +
    `|${files.text} |${purpose.text} |${program.text} |${all.text}`);
}
console.log(failed ? "The conversion does not hold." : "The conversion holds.");
if (beyond) console.log(`tidewatch differs beyond the limits at ${beyond} of ${STATIONS.length} stations.`);
process.exit(failed ? 1 : 0);
