// Writes @neaps/tide-predictor's slacks and extremes for a month at 40 current reference
// stations, from the same database constants as the bundled files, for the C++ test that
// compares the program's (tests/forecast/current_oracle_test.cpp); make test does not need
// Node.js.
//   node currents-oracle.mjs OUT.csv
//
// The speed is mean_flow + the predictor's harmonic sum (createTidePredictor with offset
// mean_flow, Schureman's node factors as NOAA's). The predictor's M3 argument is 3T - 180, 180
// degrees from NOAA's (and the engine's): its M3 phase is taken 180 degrees on. Extremes are
// the predictor's own (it drops those within 0.01 kn of a neighbour); slacks are the zero
// crossings of its curve, sampled every minute and placed between the two samples by linear
// interpolation.
import fs from "node:fs";
import { stations } from "@neaps/tide-database";
import { createTidePredictor } from "@neaps/tide-predictor";

const START = Date.UTC(2027, 6, 1);
const END = Date.UTC(2027, 7, 1);
const MINUTE = 60e3;
const STATION_COUNT = 40;

// Named in the issue or odd: Golden Gate, Raccoon Strait, Hell Gate and its bin, a
// diurnal-only entrance, same-sign lulls, the busiest, an hour of equal heights in a run.
const NAMED = [
  "noaa/SFB1202", "noaa/SFB1212", "noaa/NYH1924", "noaa/NYH1924@6", "noaa/MOB1101",
  "noaa/SEA1004", "noaa/BOS1124", "noaa/CFR1607", "noaa/NYH1906", "noaa/PUG1722",
];

const out = process.argv[2];
if (!out) {
  console.error("usage: node currents-oracle.mjs OUT.csv");
  process.exit(2);
}

const references = stations
  .filter((s) => s.kind === "current" && s.harmonic_constituents.length > 0)
  .sort((a, b) => (a.id < b.id ? -1 : a.id > b.id ? 1 : 0));
// The weakest: the smallest largest speed of the month, under 0.5 kn.
const chosen = new Set(NAMED);
const rest = references.filter((s) => !chosen.has(s.id));
const step = Math.floor(rest.length / (STATION_COUNT - NAMED.length - 1));
for (let i = 0; chosen.size < STATION_COUNT - 1 && i < rest.length; i += step) chosen.add(rest[i].id);

function predictor(s) {
  const constituents = s.harmonic_constituents.map((c) => ({
    name: c.name,
    amplitude: c.amplitude,
    phase: c.name.toUpperCase() === "M3" ? (c.phase + 180) % 360 : c.phase,
  }));
  return createTidePredictor(constituents, { offset: s.current.mean_flow, nodeCorrections: "schureman" });
}

function events(s) {
  const p = predictor(s);
  const start = new Date(START - 6 * 60 * MINUTE);
  const end = new Date(END + 6 * 60 * MINUTE);
  const rows = [];
  for (const e of p.getExtremesPrediction({ start, end })) {
    const t = e.time.getTime();
    if (t < START || t >= END) continue;
    const type = e.high ? (e.level > 0 ? "max_flood" : "min_ebb") : e.level > 0 ? "min_flood" : "max_ebb";
    rows.push({ t, type, speed: e.level });
  }
  const curve = p.getTimelinePrediction({ start, end, timeFidelity: 60 });
  for (let i = 1; i < curve.length; i++) {
    const a = curve[i - 1];
    const b = curve[i];
    const rising = b.level > 0;
    if ((a.level > 0) === rising) continue;
    const f = a.level / (a.level - b.level);
    const t = Math.round(a.time.getTime() + f * (b.time.getTime() - a.time.getTime()));
    if (t < START || t >= END) continue;
    rows.push({ t, type: rising ? "slack_before_flood" : "slack_before_ebb", speed: 0 });
  }
  return rows.sort((x, y) => x.t - y.t);
}

const lines = ["id,time,type,speed"];
let weakest = null;
for (const s of references) {
  if (chosen.has(s.id) || chosen.size === STATION_COUNT) continue;
  const peak = Math.max(...events(s).map((e) => Math.abs(e.speed)));
  if (peak < 0.5 && (!weakest || peak < weakest.peak)) weakest = { id: s.id, peak };
}
if (weakest) chosen.add(weakest.id);
for (const s of references.filter((r) => chosen.has(r.id))) {
  for (const e of events(s))
    lines.push([s.id, new Date(e.t).toISOString().slice(0, 19) + "Z", e.type, e.speed.toFixed(3)].join(","));
}
fs.writeFileSync(out, lines.join("\n") + "\n");
console.log(`${chosen.size} stations, ${lines.length - 1} events, weakest ${weakest?.id} (${weakest?.peak.toFixed(2)} kn)`);
