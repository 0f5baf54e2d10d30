// The text forms of the data files. Program files end their lines in CR LF.
import { encodeCodePage437 } from "./cp437.mjs";

export const CRLF = "\r\n";
export const FEET_PER_METRE = 1 / 0.3048;

// Nearest integer, halves to even, as the program rounds.
export function roundHalfEven(x) {
  const r = Math.round(x);
  return Math.abs(x % 1) === 0.5 && r % 2 !== 0 ? r - 1 : r;
}

export function fits16(value) {
  return Number.isInteger(value) && value >= -32768 && value <= 32767;
}

// Degrees and minutes rounded to the minute; the sign on the degrees, or on the minutes
// when the degrees are 0.
export function degreeMinutePair(decimal) {
  const total = roundHalfEven(Math.abs(decimal) * 60);
  const degrees = Math.floor(total / 60);
  const minutes = total % 60;
  const sign = decimal < 0 && total !== 0 ? -1 : 1;
  return degrees !== 0 ? [sign * degrees, minutes] : [0, sign * minutes];
}

// Signed minutes as an hour/minute pair by the same sign rule.
export function hourMinutePair(totalMinutes) {
  const magnitude = Math.abs(totalMinutes);
  const hours = Math.floor(magnitude / 60);
  const minutes = magnitude % 60;
  const sign = totalMinutes < 0 ? -1 : 1;
  return hours !== 0 ? [sign * hours, minutes] : [0, sign * minutes];
}

export function stationFileBytes(records) {
  let text = "";
  for (const r of records) {
    text += `${r.id},"${r.name}"${CRLF}`;
    text += `${r.referenceStation},${r.latitudeDegrees},${r.latitudeMinutes},`;
    text += `${r.longitudeDegrees},${r.longitudeMinutes},${r.highWaterTimeHours}${CRLF}`;
    text += `${r.highWaterTimeMinutes},${r.lowWaterTimeHours},${r.lowWaterTimeMinutes},`;
    text += `${r.highWaterHeightRatio},${r.highWaterHeightDifference}${CRLF}`;
    text += `${r.lowWaterHeightRatio},${r.lowWaterHeightDifference},${r.timeZone},`;
    text += `${r.noteLine}${CRLF}`;
  }
  text += `0,""${CRLF}`;
  return encodeCodePage437(text);
}

export function harmonicFileBytes(meanLevel, zoneMinutes, pairs) {
  let text = `${meanLevel},${zoneMinutes}${CRLF}`;
  for (let slot = 1; slot < pairs.length; slot++)
    text += `${pairs[slot][0]},${pairs[slot][1]}${CRLF}`;
  return Buffer.from(text, "ascii");
}

export function notesFileBytes(notes) {
  const lines = notes.map((note) => (/[,"]/.test(note) ? `"${note}"` : note));
  return encodeCodePage437(lines.map((l) => l + CRLF).join(""));
}

export function historyFileBytes(region, subregion, name, slot) {
  return encodeCodePage437(`"${region}","${subregion}","${name}",${slot}${CRLF}`);
}

export function csvField(value) {
  const text = String(value);
  return /[",\n\r]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text;
}
