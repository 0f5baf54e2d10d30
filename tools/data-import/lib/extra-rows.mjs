// The constituents the station data carry beyond the 102 slots: rows of their own in the
// engine (src/engine/extra_constituent_table.cpp, which cites each row's source), in the same
// order, with the same names and speeds. A reference station's constants on these rows go to
// the companion of its constants file.
//
// EXTRA_ROWS: name, speed in degrees an hour, and the database names that mean that line
// (upper case). alpha2 and M(KS)2 (Kartverket) run at the speeds of MA2 and MB2 and differ
// from them only by the solar perigee in the argument, which moves 1.7 degrees a century (see
// phase-conventions.mjs).
export const EXTRA_ROWS = [
  ["ALP1", 12.3827651, ["ALP1"]],
  ["OQ2_KV", 27.3509801, ["OQ2_KV"]],
  ["3N2", 28.4350877, ["3N2"]],
  ["GAMMA2", 28.9112506, ["GAMMA2"]],
  ["MA2", 28.943036, ["MA2", "ALPHA2"]],
  ["MB2", 29.025173, ["MB2", "M(KS)2"]],
  ["3L2", 29.5331208, ["3L2"]],
  ["N4", 56.8794591, ["N4"]],
  ["2MO5", 71.911244, ["2MO5"]],
  ["2MK5", 73.009277, ["2MK5"]],
  ["2SK5", 75.0410686, ["2SK5"]],
  ["3MK7", 101.9933814, ["3MK7"]],
];

// name (upper case) -> row index
export function buildRowIndex() {
  const index = new Map();
  EXTRA_ROWS.forEach(([, , names], row) => {
    for (const name of names) {
      if (index.has(name)) throw new Error(`constituent ${name} listed twice among the extra rows`);
      index.set(name, row);
    }
  });
  return index;
}

// The companion file: one line a row, in row order, name, amplitude and phase lag.
export function extraRowFileBytes(rows) {
  let text = "";
  rows.forEach((pair, row) => {
    if (pair && pair[0] !== 0) text += `${EXTRA_ROWS[row][0]},${pair[0]},${pair[1]}\r\n`;
  });
  return Buffer.from(text, "ascii");
}
