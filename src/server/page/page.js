// The page of `tidewatch serve`: a search, then a station's tide from the server's own API.
// Everything shown is set as text, never as markup.
"use strict";

const $ = (id) => document.getElementById(id);
const params = new URLSearchParams(window.location.search);

class Unreachable extends Error {}

async function api(path) {
  let response;
  try {
    response = await fetch(path, { headers: { Accept: "application/json" } });
  } catch (e) {
    throw new Unreachable("unreachable");
  }
  const body = await response.json().catch(() => null);
  if (!response.ok) throw new Error(body && body.error ? body.error : "HTTP " + response.status);
  $("offline").hidden = true;
  return body;
}

function show(error) {
  if (error instanceof Unreachable) {
    $("offline").hidden = false;
    return;
  }
  const p = $("problem");
  p.textContent = error.message;
  p.hidden = false;
}

function element(tag, text, className) {
  const e = document.createElement(tag);
  if (text !== undefined) e.textContent = text;
  if (className) e.className = className;
  return e;
}

// "2027-07-15T21:48-07:00": the station's own clock, as the API gives it.
const dayOf = (t) => t.slice(0, 10);
const clockOf = (t) => t.slice(11, 16);
const when = (t) => dayOf(t) + " " + clockOf(t);

// Feet to tenths and metres to hundredths, as the API gives them.
const height = (h, units) => (h === null || h === undefined ? "" : h.toFixed(units === "m" ? 2 : 1) + " " + units);

const TYPE_NAMES = {
  high: "high water", low: "low water", sunrise: "sunrise", sunset: "sunset",
  moonrise: "moonrise", moonset: "moonset", new_moon: "new moon",
  first_quarter: "first quarter", full_moon: "full moon", last_quarter: "last quarter",
  slack_before_flood: "slack, flood next", slack_before_ebb: "slack, ebb next",
  max_flood: "maximum flood", max_ebb: "maximum ebb", min_flood: "weakest flood",
  min_ebb: "weakest ebb",
};

// Knots and metres a second to hundredths, cm/s whole, as the API gives them.
const speed = (v, units) => (v === null || v === undefined ? "" : Math.abs(v).toFixed(units === "cm/s" ? 0 : 2) + " " + units);
const inTime = (minutes) => Math.floor(minutes / 60) + " h " + (minutes % 60) + " min";

function stationLink(s) {
  const li = element("li");
  const a = element("a", s.name);
  a.href = "/?" + new URLSearchParams({ station: s.station_id }).toString();
  li.append(a);
  let detail = " " + s.station_id + ", " + s.subregion_name;
  if (s.distance) detail += " — " + s.distance.km + " km";
  li.append(element("span", detail, "note"));
  return li;
}

function currentLink(s) {
  const li = element("li");
  const a = element("a", s.name);
  a.href = "/?" + new URLSearchParams({ station: s.station_id }).toString();
  li.append(a);
  let detail = " " + s.station_id + ", current station";
  if (s.distance) detail += " — " + s.distance.km + " km";
  li.append(element("span", detail, "note"));
  return li;
}

// The current stations the same search finds; none where the data hold no current station.
async function currentStations(query) {
  const q = new URLSearchParams(query);
  q.set("currents", "1");
  q.delete("subregion");
  try {
    return (await api("/api/v1/stations?" + q.toString())).stations;
  } catch (e) {
    if (e instanceof Unreachable) throw e;
    return [];
  }
}

async function listStations(query, title) {
  $("station").hidden = true;
  $("current").hidden = true;
  const list = $("result-list");
  list.replaceChildren();
  $("results-title").textContent = title;
  $("results").hidden = false;
  try {
    const answer = await api("/api/v1/stations?" + query.toString());
    const currents = await currentStations(query);
    if (answer.stations.length === 0 && currents.length === 0)
      list.append(element("li", "No station matches."));
    for (const s of answer.stations) if (s.station_id) list.append(stationLink(s));
    for (const s of currents) list.append(currentLink(s));
  } catch (e) {
    show(e);
  }
}

function locate() {
  const note = $("position-note");
  if (!window.isSecureContext || !navigator.geolocation) {
    note.textContent = "This browser gives the position only to pages over HTTPS or on " +
      "localhost: open the page that way, or search by name.";
    note.hidden = false;
    return;
  }
  navigator.geolocation.getCurrentPosition(
    (p) => {
      const near = p.coords.latitude.toFixed(4) + "," + p.coords.longitude.toFixed(4);
      listStations(new URLSearchParams({ near, limit: "10" }), "Stations near you");
    },
    (e) => {
      note.textContent = "The position could not be had: " + e.message;
      note.hidden = false;
    });
}

function showNow(s) {
  const unit = " " + s.unit;
  if (s.level) {
    $("level").textContent = s.level.height.toFixed(2) + unit;
    $("turn").textContent = (s.level.direction === "rising" ? "Rising" : "Falling") + ", " +
      Math.abs(s.level.rate_per_hour).toFixed(2) + unit + " an hour; " +
      (s.next_turn ? "the " + s.next_turn.type + " water is in " +
        Math.floor(s.next_turn.minutes / 60) + " h " + (s.next_turn.minutes % 60) + " min." : "");
  } else {
    $("level").textContent = "—";
    $("turn").textContent = s.level_unknown || "";
  }
  for (const [id, e] of [["next-high", s.next && s.next.high], ["next-low", s.next && s.next.low]]) {
    const dd = $(id);
    dd.textContent = e ? when(e.time) + (e.height === null ? "" : " — " + height(e.height, s.unit)) : "—";
    dd.dataset.time = e ? e.time : "";
  }
  const sky = $("sky");
  sky.replaceChildren();
  for (const e of s.next_sky || []) sky.append(element("li", TYPE_NAMES[e.type] + ": " + when(e.time)));
}

// A row a day of the table id, each event a span: eventSpan gives its text and class.
function showDays(id, events, eventSpan) {
  const body = $(id).querySelector("tbody");
  body.replaceChildren();
  const days = new Map();
  for (const e of events) {
    if (!days.has(e.date)) days.set(e.date, []);
    days.get(e.date).push(e);
  }
  for (const [day, dayEvents] of days) {
    const row = element("tr");
    row.append(element("th", day));
    const cell = element("td");
    for (const e of dayEvents) cell.append(element("span", ...eventSpan(e)));
    row.append(cell);
    body.append(row);
  }
}

function showWeek(s) {
  showDays("week", s.events, (e) => {
    const shown = height(e.height, s.unit);
    const kind = e.type === "high" || e.type === "low" ? "tide" : "sky";
    return [(e.time ? clockOf(e.time) : "--:--") + " " + (TYPE_NAMES[e.type] || e.type) +
      (shown ? " " + shown : ""), "event " + kind];
  });
}

function showCurrentWeek(s) {
  showDays("current-week", s.events, (e) => {
    const shown = e.type.startsWith("slack") ? "" : speed(e.speed, s.unit);
    return [clockOf(e.time) + " " + (TYPE_NAMES[e.type] || e.type) + (shown ? " " + shown : ""),
      "event current"];
  });
}

// A current station: the flow now, the next slack and maximum, and the week's.
async function showCurrent(now, station) {
  $("station").hidden = true;
  $("current").hidden = false;
  document.title = now.name + " — tidewatch";
  $("current-name").textContent = now.name;
  $("current-info").textContent = now.station_id + " · current station · " + now.latitude + ", " +
    now.longitude + " · times in " + now.time_zone + " · flood " +
    (now.flood_direction === null ? "—" : now.flood_direction + "° true") + ", ebb " +
    (now.ebb_direction === null ? "—" : now.ebb_direction + "° true");
  if (now.speed) {
    $("speed").textContent = speed(now.speed.value, now.unit);
    $("flow").textContent = now.speed.state === "slack" ? "Slack water." :
      (now.speed.state === "flooding" ? "Flooding" : "Ebbing") +
      (now.speed.direction === null ? "." : ", towards " + now.speed.direction + "° true.");
  } else {
    $("speed").textContent = "—";
    $("flow").textContent = now.speed_unknown || "";
  }
  const slack = now.next_slack;
  $("next-slack").textContent = slack ? when(slack.time) + ", in " + inTime(slack.minutes) : "—";
  const max = now.next_maximum;
  $("next-maximum").textContent = max ? when(max.time) + " " + (TYPE_NAMES[max.type] || max.type) +
    (max.speed === null || max.speed === undefined ? "" : " " + speed(max.speed, now.unit)) : "—";
  const start = "&start=" + encodeURIComponent(dayOf(now.time));
  const week = await api("/api/v1/currents?station=" + station + start + "&days=7");
  showCurrentWeek(week.stations[0]);
}

// At a tide station, the nearest current station within 20 km, if any.
async function showCurrentsNear(now) {
  const p = $("currents-near");
  p.replaceChildren();
  p.hidden = true;
  const near = now.latitude + "," + now.longitude;
  const found = await currentStations(new URLSearchParams({ near, within: "20", limit: "1" }));
  if (found.length === 0) return;
  const s = found[0];
  const a = element("a", s.name);
  a.href = "/?" + new URLSearchParams({ station: s.station_id }).toString();
  p.append("Currents nearby: ", a, s.distance ? " (" + s.distance.km + " km)" : "");
  p.hidden = false;
}

async function showStation(id, at) {
  $("results").hidden = true;
  $("station").hidden = false;
  $("current").hidden = true;
  const station = encodeURIComponent(id);
  const moment = at ? "&at=" + encodeURIComponent(at) : "";
  try {
    const now = (await api("/api/v1/now?station=" + station + "&sun=1&moon=1" + moment)).stations[0];
    if (now.speed !== undefined || now.speed_unknown !== undefined) {
      await showCurrent(now, station);
      return;
    }
    document.title = now.name + " — tidewatch";
    $("station-name").textContent = now.name;
    $("station-info").textContent = now.station_id + " · " + now.subregion_name + " · " +
      now.latitude + ", " + now.longitude + " · times in " + now.tz +
      " · heights above " + (now.datum || "the datum");
    showNow(now);
    const start = "&start=" + encodeURIComponent(dayOf(now.time));
    // The server's own chart of today and the next two days, as /api/v1/chart.svg draws it.
    const chart = $("chart");
    chart.onerror = () => { $("chart-caption").textContent = "The chart could not be drawn for this station."; };
    chart.src = "/api/v1/chart.svg?station=" + station + start + "&days=3&size=1100x420";
    chart.alt = "The tide of " + now.name + " from " + dayOf(now.time) + ", three days";
    $("chart-caption").textContent = "Heights in " + now.unit + " above " + (now.datum || "the datum") +
      "; times of " + now.tz + ".";
    const week = await api("/api/v1/predictions?station=" + station + start + "&days=7&sun=1&moon=1");
    showWeek(week.stations[0]);
    const feed = "/calendar/" + id.split("/").map(encodeURIComponent).join("/") + ".ics";
    $("webcal").href = "webcal://" + window.location.host + feed;
    $("ics").href = feed;
    await showCurrentsNear(now);
  } catch (e) {
    show(e);
  }
}

function start() {
  $("search").addEventListener("submit", (event) => {
    event.preventDefault();
    const q = $("q").value.trim();
    if (!q) return;
    history.pushState(null, "", "/?" + new URLSearchParams({ q }).toString());
    listStations(new URLSearchParams({ q, limit: "50" }), "Stations named like “" + q + "”");
  });
  $("locate").addEventListener("click", locate);
  const station = params.get("station");
  const q = params.get("q");
  if (station) showStation(station, params.get("at"));
  else if (q) {
    $("q").value = q;
    listStations(new URLSearchParams({ q, limit: "50" }), "Stations named like “" + q + "”");
  }
}

start();
