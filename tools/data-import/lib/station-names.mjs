// Station names as the station files hold them: code page 437, no double quote, at most
// 30 characters, unique within a file.
import { toCodePage437 } from "./cp437.mjs";

export const NAME_LENGTH = 30;

// Tried one after the other until the name fits: minor words first, place words last.
const ABBREVIATIONS = [
  [/\bCoast Guard\b/g, "CG"], [/\bStation\b/g, "Sta."], [/\bHighway\b/g, "Hwy."],
  [/\bBridge\b/g, "Br."], [/\bBoulevard\b/g, "Blvd."], [/\bRoad\b/g, "Rd."],
  [/\bLanding\b/g, "Ldg."], [/\bLighthouse\b/g, "Lt."], [/\bLight\b/g, "Lt."],
  [/\bInternational\b/g, "Intl."], [/\bNational\b/g, "Natl."], [/\bEntrance\b/g, "Ent."],
  [/\bChannel\b/g, "Chan."], [/\bCreek\b/g, "Cr."], [/\bInlet\b/g, "Inl."],
  [/\bPassage\b/g, "Pass."], [/\bNarrows\b/g, "Nar."], [/\bApproach\b/g, "App."],
  [/\bJunction\b/g, "Jct."], [/\bMouth\b/g, "Mth."], [/\bBeach\b/g, "Bch."],
  [/\bmiles?\b/gi, "mi."], [/\bUpper\b/g, "Up."], [/\bLower\b/g, "Lo."],
  [/\bNortheast\b/g, "NE"], [/\bNorthwest\b/g, "NW"], [/\bSoutheast\b/g, "SE"],
  [/\bSouthwest\b/g, "SW"], [/\bHarbou?r\b/g, "Hbr."], [/\bRiver\b/g, "R."],
  [/\bIslands\b/g, "Is."], [/\bIsland\b/g, "I."], [/\bPoint\b/g, "Pt."],
  [/\bMount\b/g, "Mt."], [/\bSaint\b/g, "St."], [/\bFort\b/g, "Ft."],
  [/\bSound\b/g, "Sd."], [/\bNorth(?=[ ,)])/g, "N."], [/\bSouth(?=[ ,)])/g, "S."],
  [/\bEast(?=[ ,)])/g, "E."], [/\bWest(?=[ ,)])/g, "W."],
];

function tidy(name) {
  return name.replace(/\s+/g, " ").replace(/\s+([,)])/g, "$1").replace(/\(\s+/g, "(").trim();
}

function cut(name, length) {
  if (name.length <= length) return name;
  let short = name.slice(0, length);
  // Prefer to end on a whole word when that keeps most of the name.
  if (/[A-Za-z0-9]/.test(name[length] ?? "")) {
    const blank = short.lastIndexOf(" ");
    if (blank >= (length * 2) / 3) short = short.slice(0, blank);
  }
  // An open parenthesis that lost its closing one reads badly.
  const open = short.lastIndexOf("(");
  if (open >= length / 2 && short.indexOf(")", open) < 0) short = short.slice(0, open);
  return short.replace(/[\s,(@&-]+$/, "");
}

export function shortName(source) {
  let name = tidy(toCodePage437(source));
  for (const [pattern, short] of ABBREVIATIONS) {
    if (name.length <= NAME_LENGTH) break;
    name = tidy(name.replace(pattern, short));
  }
  return cut(name, NAME_LENGTH);
}

// Gives every entry a name no other entry of the file has; entries are visited in order.
export function makeUnique(names) {
  const taken = new Set();
  return names.map((name) => {
    if (!taken.has(name.toUpperCase())) {
      taken.add(name.toUpperCase());
      return name;
    }
    for (let n = 2; ; n++) {
      const suffix = ` ${n}`;
      const candidate = cut(name, NAME_LENGTH - suffix.length) + suffix;
      if (!taken.has(candidate.toUpperCase())) {
        taken.add(candidate.toUpperCase());
        return candidate;
      }
    }
  });
}
