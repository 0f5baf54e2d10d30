// Compares `tidewatch predict` on the bundled data with @neaps/tide-predictor working on
// the same database, for a few stations of different sources and zones.
//   node check.mjs TIDEWATCH DATA_DIR
// Exit status 1 when a time or a height differs by more than the limits below.
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { stationsById } from "@neaps/tide-database";
import { useStation } from "@neaps/tide-predictor";
import { buildSlotIndex } from "./lib/constituent-slots.mjs";

const TIME_LIMIT_MINUTES = 5;
const HEIGHT_LIMIT_FEET = 0.1;
const START = "2027-07-15";
const DAYS = 3;

// Database ids: NOAA reference, NOAA subordinates (ratio, fixed, other zone than its
// reference), TICON in Europe and Asia (a half-hour zone among them), Kartverket.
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
];

const [tidewatch, dataDir] = process.argv.slice(2);
if (!tidewatch || !dataDir) {
  console.error("usage: node check.mjs TIDEWATCH DATA_DIR");
  process.exit(2);
}

function readIndex() {
  const [header, ...lines] = fs.readFileSync(path.join(dataDir, "STATIONS.csv"), "utf8").trim().split("\n");
  const columns = header.split(",");
  const index = new Map();
  for (const line of lines) {
    // Names may be quoted; the id is the last field and holds no comma.
    const fields = line.match(/("([^"]|"")*"|[^,]*)(,|$)/g).map((f) => f.replace(/,$/, ""));
    const row = Object.fromEntries(columns.map((c, i) => [c, fields[i]]));
    index.set(row.id, row);
  }
  return index;
}

// Events as UTC instants: the program prints the station's standard time.
function tidewatchEvents(row) {
  const out = execFileSync(
    tidewatch,
    ["predict", "--subregion", row.subregion, "--station", row.slot,
      "--start", START, "--days", String(DAYS), "--units", "ft", "--format", "csv"],
    { encoding: "utf8", env: { ...process.env, TIDEWATCH_DATA: path.resolve(dataDir) } },
  );
  const zoneMs = Number(row.zone) * 3600e3;
  const events = [];
  for (const line of out.trim().split(/\r?\n/).slice(1)) {
    const [date, time, type, height] = line.split(",");
    const m = /^(\d{4})-(\d\d)-(\d\d)$/.exec(date);
    const t = /^\s*(\d{1,2}):(\d\d)$/.exec(time);
    if (!m || !t || !/^\s*-?\d/.test(height)) continue;
    const local = Date.UTC(+m[1], +m[2] - 1, +m[3], +t[1], +t[2]);
    events.push({ time: local - zoneMs, high: /^h/i.test(type.trim()), height: Number(height) });
  }
  return events;
}

const slotOf = buildSlotIndex();

// With all the database's constituents, or with only those the program has a slot for;
// the second isolates the conversion from the effect of the smaller constituent set.
function referenceEvents(id, from, to, slotsOnly) {
  const s = stationsById.get(id);
  const station = {
    id: s.id, name: s.name, continent: s.continent, country: s.country, timezone: s.timezone,
    disclaimers: s.disclaimers, latitude: s.latitude, longitude: s.longitude, source: s.source,
    datums: s.datums, chart_datum: s.chart_datum, type: s.type, offsets: s.offsets,
    harmonic_constituents: s.harmonic_constituents.filter((c) => !slotsOnly || slotOf.has(c.name.toUpperCase())),
  };
  return useStation(station)
    .getExtremesPrediction({ start: new Date(from), end: new Date(to), units: "feet", nodeCorrections: "schureman" })
    .extremes.map((e) => ({ time: e.time.getTime(), high: e.high, height: e.level }));
}

function compare(ours, theirs, from, to) {
  let time = 0;
  let height = 0;
  let unmatched = 0;
  let compared = 0;
  for (const e of ours.filter((e) => e.time >= from && e.time < to)) {
    const match = theirs
      .filter((o) => o.high === e.high)
      .reduce((best, o) => (!best || Math.abs(o.time - e.time) < Math.abs(best.time - e.time) ? o : best), null);
    if (!match || Math.abs(match.time - e.time) > 3 * 3600e3) {
      unmatched++;
      continue;
    }
    compared++;
    time = Math.max(time, Math.abs(match.time - e.time) / 60e3);
    height = Math.max(height, Math.abs(match.height - e.height));
  }
  // Events near the ends of the period may fall on either side of them.
  const expected = theirs.filter((o) => o.time >= from + 30 * 60e3 && o.time < to - 30 * 60e3).length;
  const ok = compared > 0 && unmatched === 0 && compared >= expected &&
    time <= TIME_LIMIT_MINUTES && height <= HEIGHT_LIMIT_FEET;
  const text = `${String(compared).padStart(2)}/${String(expected).padStart(2)} events ` +
    `${time.toFixed(1).padStart(5)} min ${height.toFixed(3)} ft` + (unmatched ? ` ${unmatched} unmatched` : "");
  return { ok, text };
}

const index = readIndex();
let failed = false;
const lines = [];
for (const id of STATIONS) {
  const row = index.get(id);
  if (!row) {
    lines.push(`FAIL ${id}: not in STATIONS.csv`);
    failed = true;
    continue;
  }
  const ours = tidewatchEvents(row);
  const zoneMs = Number(row.zone) * 3600e3;
  const [y, mo, d] = START.split("-").map(Number);
  const from = Date.UTC(y, mo - 1, d) - zoneMs;
  const to = from + DAYS * 86400e3;
  const margin = 6 * 3600e3;
  const same = compare(ours, referenceEvents(id, from - margin, to + margin, true), from, to);
  const all = compare(ours, referenceEvents(id, from - margin, to + margin, false), from, to);
  if (!same.ok) failed = true;
  lines.push(
    `${same.ok ? "ok  " : "FAIL"} ${id.padEnd(33)} ${row.subregion}/${row.slot.padStart(3)} ` +
      `zone ${row.zone.padStart(4)} | ${same.text} | ${all.ok ? " " : "*"} ${all.text}`,
  );
}
console.log(`Largest differences over ${DAYS} days from ${START}; limits ${TIME_LIMIT_MINUTES} min, ${HEIGHT_LIMIT_FEET} ft.`);
console.log("Left: against the same constituents (must hold). Right: against all the database's");
console.log("constituents, * where the program's 102 constituents move events beyond the limits.");
console.log(lines.join("\n"));
process.exit(failed ? 1 : 0);
