// What the index says of where a station is: real aliases only, geocoding of a moved station
// dropped, and place rows that must fit a station of the files.
//   node --test tools/data-import/test
import { test } from "node:test";
import assert from "node:assert/strict";
import { PLACE_COLUMNS, placeFields, placesById } from "../lib/place-fields.mjs";

const fieldsOf = (names, places) =>
  Object.fromEntries(PLACE_COLUMNS.map((c, i) => [c, placeFields(names, places)[i]]));

const station = (id, name, more = {}) => ({
  id, name, country_code: "US", country: "United States", region: "WA", locality: "Downtown",
  aliases: [name.toLowerCase()], ...more,
});
const named = (s, fileName = s.name) =>
  ({ station: s, sourceName: s.name, fullName: s.name, shortName: fileName, fileName });

test("aliases: the database's own name is none, others and whole names of cut ones are", () => {
  const cases = [
    // [names, aliases written]
    [named(station("noaa/9447130", "Seattle", { aliases: ["seattle", "madison st", "seattle madison street"] })),
      "madison st|seattle madison street"],
    [named(station("noaa/1", "Ålesund", { aliases: ["ålesund", "alesund"] })), ""],
    // cut to fit the file: the whole name is an alias
    [named(station("noaa/2", "Portland Morrison Street Bridge"), "Portland Morrison Street Br."),
      "Portland Morrison Street Bridge"],
    // a number that only tells two gauges of a name apart is no cut
    [{ ...named(station("ticon/2", "Marseille")), fileName: "Marseille 2" }, ""],
    // a fix gave the gauge its own name: the source's (another gauge's) is no alias
    [{ ...named(station("ticon/brighton", "Brighton", { aliases: ["teignmouth pier"] })), sourceName: "Teignmouth Pier" }, ""],
  ];
  for (const [names, aliases] of cases) assert.equal(fieldsOf(names).aliases, aliases, names.station.id);
});

test("a station a fix moved keeps its country but not the geocoding of the wrong place", () => {
  const moved = fieldsOf(named(station("ticon/old_river_near_tracy-olr-usa-cdwr", "Old River near Tracy")));
  assert.deepEqual([moved.country_code, moved.country, moved.region, moved.locality], ["US", "United States", "", ""]);
  const kept = fieldsOf(named(station("noaa/9447130", "Seattle", { cities: ["Seattle", "Renton"] })), ["Emerald City"]);
  assert.deepEqual([kept.region, kept.locality, kept.cities, kept.places], ["WA", "Downtown", "Seattle|Renton", "Emerald City"]);
  assert.throws(() => placeFields(named(station("noaa/3", "X", { cities: ["A|B"] }))), /holds \|/);
});

test("place rows must name a station of the files under a name it lacks", () => {
  const kept = [named(station("ticon/devonport", "Devonport"))];
  const rows = [
    { place: "Plymouth", id: "ticon/devonport", why: "" },
    { place: "DEVONPORT", id: "ticon/devonport", why: "" },
    { place: "Atlantis", id: "ticon/nowhere", why: "" },
  ];
  const { byId, faults } = placesById(kept, rows);
  assert.deepEqual(byId.get("ticon/devonport"), ["Plymouth", "DEVONPORT"]);
  assert.deepEqual(faults, ["DEVONPORT: ticon/devonport has that name already", "Atlantis: ticon/nowhere is not in the files"]);
});
