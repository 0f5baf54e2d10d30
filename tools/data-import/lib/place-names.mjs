// Place names whose tide gauge goes by another name: a sailor asks for Plymouth, the gauge is
// Devonport. One row per place, with the station it names and the evidence. Written to the
// index beside the station's own names; a row whose station the files do not hold, or whose
// place the station's name or aliases already say, stops the run.

export const PLACE_NAMES = [
  { place: "Plymouth", id: "ticon/devonport-dev-gbr-bodc",
    why: "Plymouth's gauge of the UK National Tide Gauge Network is at Devonport, in Plymouth; the Admiralty's standard port is Plymouth (Devonport)" },
  { place: "Edinburgh", id: "ticon/leith-lei-gbr-bodc",
    why: "Leith is Edinburgh's port and a district of the city; the database's locality is Edinburgh" },
  { place: "Bristol", id: "ticon/avonmouth-avo-gbr-bodc",
    why: "Avonmouth is the Port of Bristol's dock, within the city of Bristol" },
  { place: "Swansea", id: "ticon/mumbles-mum-gbr-bodc",
    why: "Mumbles is in the City and County of Swansea, on Swansea Bay" },
  { place: "Newcastle upon Tyne", id: "ticon/north_shields-nsh-gbr-bodc",
    why: "North Shields, at the mouth of the Tyne below Newcastle, is the river's gauge of the National Tide Gauge Network" },
  { place: "The Hague", id: "ticon/scheveningen-schevngn-nld-rws",
    why: "Scheveningen is The Hague's (Den Haag's) harbour district" },
  { place: "Venice", id: "ticon/venezia-ven-ita-ispra",
    why: "Venezia is Venice in Italian: ISPRA's gauge of the city's lagoon" },
  { place: "Naples", id: "ticon/napoli-nap-ita-ispra",
    why: "Napoli is Naples in Italian: ISPRA's gauge in the port" },
  { place: "Gothenburg", id: "ticon/goteborgorsh-819-swe-uhslc_fd",
    why: "Gothenburg is Göteborg in English; Torshamnen is the port's gauge of UHSLC (819), the one of the city's eight with the long record" },
  { place: "Sydney", id: "ticon/fort_denison-333-aus-uhslc_fd",
    why: "Fort Denison is the tide gauge of Sydney Harbour (UHSLC 333)" },
];
