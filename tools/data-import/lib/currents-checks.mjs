// What the current files must hold before they are written; tests/data checks the same on the
// committed files.
// The program widens a subordinate's reference run by its largest difference, a day at most.
export const MAX_CURRENT_DIFFERENCE_MINUTES = 12 * 60;

export function checkCurrents(converted) {
  const faults = [...converted.faults];
  const byId = new Map(converted.rows.map((r) => [r.id, r]));
  const stems = new Set();
  for (const r of converted.rows) {
    const where = `${r.id} "${r.name}"`;
    if (!r.name.trim()) faults.push(`${where}: no name`);
    for (const d of [r.floodDirection, r.ebbDirection])
      if (d !== null && !(d >= 0 && d < 360)) faults.push(`${where}: direction ${d} outside 0-360`);
    if (r.type === "reference") {
      const stem = r.constants.toUpperCase();
      if (stems.has(stem)) faults.push(`${where}: constants file ${r.constants} named twice (names are read without case)`);
      stems.add(stem);
      if (!/^[A-Za-z0-9_]+$/.test(r.constants)) faults.push(`${where}: constants stem ${r.constants} is not a plain name`);
      continue;
    }
    const reference = byId.get(r.reference);
    if (!reference || reference.type !== "reference") faults.push(`${where}: reference ${r.reference} is no station with constants`);
    for (const key of ["slack_before_flood", "flood_time", "slack_before_ebb", "ebb_time"])
      if (Math.abs(r[key]) > MAX_CURRENT_DIFFERENCE_MINUTES) faults.push(`${where}: ${key} beyond 12 hours`);
    for (const key of ["flood_speed_ratio", "ebb_speed_ratio"])
      if (!(r[key] >= 0)) faults.push(`${where}: ${key} ${r[key]} is not a ratio`);
  }
  return faults;
}
