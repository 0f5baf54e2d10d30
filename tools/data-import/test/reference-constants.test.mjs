// The constants a station of each source gets in the files: its slot or row, and its phase
// turned by its source's convention.
//   node --test tools/data-import/test
import { test } from "node:test";
import assert from "node:assert/strict";
import { convertReference } from "../lib/reference-constants.mjs";
import { EXTRA_ROWS } from "../lib/extra-rows.mjs";
import { SOLAR_PERIGEE_DEGREES } from "../lib/phase-conventions.mjs";

const rowOf = (name) => EXTRA_ROWS.findIndex(([n]) => n === name);
// The names of slots the cases read, by slot.
const SLOT = { SA: 12, SIGMA1: 18, THETA1: 22, MP1: 23, S1: 31, M1: 32, M2: 34, M3: 48, S3: 49, MLN2S2: 57, MKS2: 60, SK3: 66, SP3: 68 };

// Every constituent at phase 100 degrees, 1 m, in a zone of 0: the file's phase is then 100
// plus the offset, in tenths of a degree.
function station(id, names) {
  return {
    id,
    chart_datum: "LAT",
    datums: { MSL: 2, LAT: 0 },
    harmonic_constituents: names.map((name) => ({ name, amplitude: 1, phase: 100 })),
  };
}
const tenths = (degrees) => Math.round((((100 + degrees) % 360) + 360) % 360 * 10) % 3600;

const cases = [
  // [station id, names, expected { slot or row name: offset in degrees }]
  ["noaa/9455920", ["M2", "M3", "MP1", "MLN2S2", "THETA1", "M1", "2MK5", "N4"],
    { M2: 0, M3: 0, MP1: 0, MLN2S2: 0, THETA1: 180, M1: 0, "row 2MK5": 0, "row N4": 0 }],
  ["ticon/brest-822-fra-uhslc_fd", ["M2", "M3", "S3", "SGM", "M1", "MKS2", "3N2", "3L2", "T3", "R3", "2MK5", "2MO5", "MA2"],
    { M2: 0, M3: 0, S3: 0, SIGMA1: 180, M1: 105, MKS2: 0, "row 3N2": 0, "row 3L2": 0, SP3: 270, SK3: 90,
      "row 2MK5": 90, "row 2MO5": 270, "row MA2": 0 }],
  ["ticon/anklam-9660001-deu-wsv", ["M2", "M3", "S3", "SGM", "3N2", "3L2", "T3", "R3", "2MK5"],
    { M2: 0, M3: 180, S3: 180, SIGMA1: 0, MKS2: 0, "row 3L2": 270, SP3: 90, SK3: 0, "row 2MK5": 0 }],
  ["kartverket/SVG", ["M2", "M3", "SA_KV", "S1_KV", "alpha2", "M(KS)2", "theta1", "OQ2_KV"],
    { M2: 0, M3: 0, SA: SOLAR_PERIGEE_DEGREES, S1: 90 - SOLAR_PERIGEE_DEGREES, "row MA2": 180 - SOLAR_PERIGEE_DEGREES,
      "row MB2": SOLAR_PERIGEE_DEGREES, THETA1: 180, "row OQ2_KV": 0 }],
];

for (const [id, names, expected] of cases) {
  test(`${id}: each constituent in its place with its source's offset`, () => {
    const c = convertReference(station(id, names), 0);
    assert.equal(c.fault, undefined);
    for (const [place, offset] of Object.entries(expected)) {
      const got = place.startsWith("row ") ? c.rows[rowOf(place.slice(4))] : c.pairs[SLOT[place]];
      assert.ok(got, `${place} is empty`);
      assert.deepEqual(got, [3281, tenths(offset)], place);
    }
    assert.equal(c.dropped, 0);
  });
}

test("a second name for a slot already taken is dropped, not summed", () => {
  const c = convertReference(station("ticon/x-wsv", ["3N2", "MKS2"]), 0);
  assert.deepEqual(c.pairs[SLOT.MKS2], [3281, 1000]);
  assert.deepEqual(c.droppedNames, ["MKS2"]);
});

test("names without a slot or row are dropped and counted", () => {
  const c = convertReference(station("noaa/9455920", ["M2", "4MS10", "MSK5"]), 0);
  assert.deepEqual(c.droppedNames, ["4MS10", "MSK5"]);
  assert.equal(c.rows.filter(Boolean).length, 0);
});

test("the zone turns each phase by its slot's or row's own speed", () => {
  // Zone +60 minutes: M2 gains 28.9841042 degrees, 3N2 its row's 28.4350877.
  const c = convertReference(station("ticon/brest-822-fra-uhslc_fd", ["M2", "3N2"]), 60);
  assert.deepEqual(c.pairs[SLOT.M2], [3281, 1290]);
  assert.deepEqual(c.rows[rowOf("3N2")], [3281, 1284]);
});
