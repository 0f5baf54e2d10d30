// What the index says of where a station is, for finding it by the names people use: the
// country, the region and locality the database found by reverse geocoding, the cities it
// serves, its real aliases, and the places of PLACE_NAMES. Lists are joined with "|".
import { PLACE_NAMES } from "./place-names.mjs";
import { STATION_FIXES } from "./station-fixes.mjs";

export const PLACE_COLUMNS = ["country_code", "country", "region", "locality", "cities", "aliases", "places"];
export const LIST_SEPARATOR = "|";

// Names compared as the program compares them: case and accents aside.
const LETTERS = new Map([["ß", "ss"], ["æ", "ae"], ["ø", "o"], ["þ", "th"], ["ð", "d"], ["œ", "oe"]]);
export function foldedName(text) {
  const plain = (text ?? "").normalize("NFD").replace(/\p{M}/gu, "").toLowerCase();
  return [...plain].map((ch) => LETTERS.get(ch) ?? ch).join("").replace(/[^a-z0-9']+/g, " ").trim();
}

// A fix that moves a station leaves its geocoded locality and region those of the wrong place.
const MOVED = new Set(STATION_FIXES.filter((f) => "latitude" in f.set || "longitude" in f.set).map((f) => f.id));

// The rows of PLACE_NAMES by station id, and the faults of rows that name no station the
// files hold or a name the station already has.
export function placesById(kept, placeNames = PLACE_NAMES) {
  const byId = new Map();
  const faults = [];
  const keptById = new Map(kept.map((k) => [k.station.id, k]));
  for (const row of placeNames) {
    const k = keptById.get(row.id);
    if (!k) {
      faults.push(`${row.place}: ${row.id} is not in the files`);
      continue;
    }
    const own = [k.fullName, k.fileName, ...(k.station.aliases ?? [])].map(foldedName);
    if (own.includes(foldedName(row.place))) faults.push(`${row.place}: ${row.id} has that name already`);
    byId.set(row.id, [...(byId.get(row.id) ?? []), row.place]);
  }
  return { byId, faults };
}

// The database's aliases hold the name itself, in lower case; the others are real. The
// source name a fix replaced is no alias (the rotated UK names), and a name the file had to
// shorten is given whole (not one that only gained a number or gauge code in its file).
export function realAliases(station, { sourceName, fullName, shortName, fileName }) {
  const own = new Set([sourceName, fullName, shortName, fileName].map(foldedName));
  const aliases = [];
  const add = (alias) => {
    const folded = foldedName(alias);
    if (folded && !own.has(folded) && !aliases.some((a) => foldedName(a) === folded)) aliases.push(alias);
  };
  if (foldedName(fullName) !== foldedName(shortName)) aliases.push(fullName);
  for (const alias of station.aliases ?? []) add(alias);
  return aliases;
}

// The columns of PLACE_COLUMNS for a station: its record after the fixes, and its names: in
// the database, corrected, shortened to fit the file, and as the file holds it.
export function placeFields(names, places = []) {
  const { station } = names;
  const moved = MOVED.has(station.id);
  const list = (items) => {
    for (const item of items)
      if (item.includes(LIST_SEPARATOR)) throw new Error(`${station.id}: "${item}" holds ${LIST_SEPARATOR}`);
    return items.join(LIST_SEPARATOR);
  };
  return [
    station.country_code ?? "",
    station.country ?? "",
    moved ? "" : station.region ?? "",
    moved ? "" : station.locality ?? "",
    list(station.cities ?? []),
    list(realAliases(station, names)),
    list(places),
  ];
}
