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
};

function stationLink(s) {
  const li = element("li");
  const a = element("a", s.name);
  a.href = "/?" + new URLSearchParams({ station: s.id }).toString();
  li.append(a);
  let detail = " " + s.id + ", " + s.subregion;
  if (s.distance) detail += " — " + s.distance.km + " km";
  li.append(element("span", detail, "note"));
  return li;
}

async function listStations(query, title) {
  $("station").hidden = true;
  const list = $("result-list");
  list.replaceChildren();
  $("results-title").textContent = title;
  $("results").hidden = false;
  try {
    const answer = await api("/api/v1/stations?" + query.toString());
    if (answer.stations.length === 0) list.append(element("li", "No station matches."));
    for (const s of answer.stations) if (s.id) list.append(stationLink(s));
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
  const unit = " " + s.units;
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
    dd.textContent = e ? when(e.time) + (e.height === null ? "" : " — " + height(e.height, s.units)) : "—";
    dd.dataset.time = e ? e.time : "";
  }
  const sky = $("sky");
  sky.replaceChildren();
  for (const e of s.next_sky || []) sky.append(element("li", TYPE_NAMES[e.type] + ": " + when(e.time)));
}

function showWeek(s) {
  const body = $("week").querySelector("tbody");
  body.replaceChildren();
  const days = new Map();
  for (const e of s.events) {
    if (!days.has(e.date)) days.set(e.date, []);
    days.get(e.date).push(e);
  }
  for (const [day, events] of days) {
    const row = element("tr");
    row.append(element("th", day));
    const cell = element("td");
    for (const e of events) {
      const shown = height(e.height, s.units);
      const kind = e.type === "high" || e.type === "low" ? "tide" : "sky";
      cell.append(element("span", (e.time ? clockOf(e.time) : "--:--") + " " +
        (TYPE_NAMES[e.type] || e.type) + (shown ? " " + shown : ""), "event " + kind));
    }
    row.append(cell);
    body.append(row);
  }
}

const SVG = "http://www.w3.org/2000/svg";
function svg(tag, attributes, text) {
  const e = document.createElementNS(SVG, tag);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, v);
  if (text !== undefined) e.textContent = text;
  return e;
}

// The curve from the levels, the highs and lows marked, and a line at the moment of the reading.
function drawChart(levels, tides, nowTime, units) {
  const chart = $("chart");
  chart.replaceChildren();
  const points = levels.events.filter((e) => e.height !== null);
  if (points.length < 2) {
    $("chart-caption").textContent = "No curve for this station (its data leave the heights unknown).";
    return;
  }
  const t = (e) => Date.parse(e.time);
  const t0 = t(points[0]), t1 = t(points[points.length - 1]);
  const heights = points.map((e) => e.height);
  const low = Math.min(...heights), high = Math.max(...heights);
  const pad = (high - low) * 0.15 || 1;
  const x = (ms) => 40 + ((ms - t0) / (t1 - t0)) * 670;
  const y = (h) => 230 - ((h - (low - pad)) / (high - low + 2 * pad)) * 210;
  for (const e of points) {
    if (clockOf(e.time) === "00:00") {
      chart.append(svg("line", { x1: x(t(e)), x2: x(t(e)), y1: 15, y2: 235, class: "day" }));
      chart.append(svg("text", { x: x(t(e)) + 4, y: 252, class: "label" }, dayOf(e.time)));
    }
  }
  chart.append(svg("polyline", {
    points: points.map((e) => x(t(e)).toFixed(1) + "," + y(e.height).toFixed(1)).join(" "),
    class: "curve",
  }));
  for (const e of tides.events) {
    if ((e.type !== "high" && e.type !== "low") || e.height === null || !e.time) continue;
    const ms = t(e);
    if (ms < t0 || ms > t1) continue;
    chart.append(svg("circle", { cx: x(ms), cy: y(e.height), r: 3.5, class: e.type }));
    chart.append(svg("text", { x: x(ms) - 16, y: y(e.height) + (e.type === "high" ? -8 : 16), class: "label" },
      clockOf(e.time)));
  }
  const nowMs = Date.parse(nowTime);
  if (nowMs >= t0 && nowMs <= t1)
    chart.append(svg("line", { x1: x(nowMs), x2: x(nowMs), y1: 15, y2: 235, class: "now" }));
  chart.append(svg("text", { x: 2, y: y(high) + 4, class: "label" }, high.toFixed(1)));
  chart.append(svg("text", { x: 2, y: y(low) + 4, class: "label" }, low.toFixed(1)));
  $("chart-caption").textContent = "Water level in " + units + " above " + (levels.datum || "the datum") +
    ", station time (" + levels.zone.name + "); the line is the moment shown above.";
}

async function showStation(id, at) {
  $("results").hidden = true;
  $("station").hidden = false;
  const station = encodeURIComponent(id);
  const moment = at ? "&at=" + encodeURIComponent(at) : "";
  try {
    const now = (await api("/api/v1/now?station=" + station + "&sun=1&moon=1" + moment)).stations[0];
    document.title = now.name + " — tidewatch";
    $("station-name").textContent = now.name;
    $("station-info").textContent = now.id + " · " + now.subregion + " · " +
      now.position.latitude + ", " + now.position.longitude + " · times in " + now.zone.name +
      " · heights above " + (now.datum || "the datum");
    showNow(now);
    const start = "&start=" + encodeURIComponent(dayOf(now.time));
    const [week, levels] = await Promise.all([
      api("/api/v1/predictions?station=" + station + start + "&days=7&sun=1&moon=1"),
      api("/api/v1/predictions?station=" + station + start + "&days=3&levels=15m"),
    ]);
    showWeek(week.stations[0]);
    drawChart(levels.stations[0], week.stations[0], now.time, now.units);
    const feed = "/calendar/" + id.split("/").map(encodeURIComponent).join("/") + ".ics";
    $("webcal").href = "webcal://" + window.location.host + feed;
    $("ics").href = feed;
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
