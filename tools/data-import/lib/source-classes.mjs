// Whose conventions a station's phases follow. The database copies NOAA's and Kartverket's
// constants and TICON-4's published ones as their sources give them, and re-fits the TICON
// gauges whose records were kept in local time (ids ending -wsv, -rws) itself, with
// @neaps/tide-predictor's equilibrium arguments.
export const SOURCE_CLASSES = ["noaa", "ticon", "ticon-refit", "kartverket"];

export function sourceClassOf(station) {
  const id = String(station.id ?? "");
  if (id.startsWith("noaa/")) return "noaa";
  if (id.startsWith("kartverket/")) return "kartverket";
  if (id.startsWith("ticon/")) return /-(wsv|rws)$/.test(id) ? "ticon-refit" : "ticon";
  return null;
}
