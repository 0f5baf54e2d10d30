// Code page 437, the program's character set, and the transliteration of names into it.

// Characters of bytes 0x80..0xFF.
const UPPER_HALF =
  "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»" +
  "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀" +
  "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0";

const BYTE_OF = new Map([...UPPER_HALF].map((ch, i) => [ch, 0x80 + i]));

// Letters of code page 437 that a name keeps as they are.
const KEPT_LETTERS = new Set("ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜáíóúñÑß");

// Letters that do not decompose into a base letter and accents.
const TRANSLITERATION = new Map([
  ["ø", "o"], ["Ø", "O"], ["ł", "l"], ["Ł", "L"], ["đ", "d"], ["Đ", "D"], ["ð", "d"],
  ["Ð", "D"], ["þ", "th"], ["Þ", "Th"], ["œ", "oe"], ["Œ", "Oe"], ["ı", "i"], ["ĸ", "k"],
  ["ŋ", "ng"], ["Ŋ", "Ng"], ["ʻ", "'"], ["ʼ", "'"], ["‘", "'"], ["’", "'"], ["‚", ","],
  ["“", "'"], ["”", "'"], ["„", "'"], ["\"", "'"], ["–", "-"], ["—", "-"], ["´", "'"],
  ["`", "'"], ["\u00a0", " "],
]);

// A name in the characters of code page 437: kept letters stay, others lose their accents
// or are spelt out; what has no counterpart is left out. Control characters go too.
export function toCodePage437(text) {
  let out = "";
  for (const ch of text) {
    const code = ch.codePointAt(0);
    if (code < 0x20 || code === 0x7f) continue;
    if (code < 0x7f) out += ch;
    else if (KEPT_LETTERS.has(ch)) out += ch;
    else if (TRANSLITERATION.has(ch)) out += TRANSLITERATION.get(ch);
    else {
      const base = ch.normalize("NFD").replace(/[\u0300-\u036f]/g, "");
      for (const b of base) {
        const c = b.codePointAt(0);
        if ((c >= 0x20 && c < 0x7f) || KEPT_LETTERS.has(b)) out += b;
      }
    }
  }
  return out;
}

// Bytes of a text made only of code page 437 characters.
export function encodeCodePage437(text) {
  const bytes = [];
  for (const ch of text) {
    const code = ch.codePointAt(0);
    if (code < 0x80) bytes.push(code);
    else if (BYTE_OF.has(ch)) bytes.push(BYTE_OF.get(ch));
    else throw new Error(`no code page 437 byte for ${JSON.stringify(ch)} in ${text}`);
  }
  return Buffer.from(bytes);
}
