// The language the page speaks, and how it writes numbers in it.
//
// The language: the address's lang=ru or lang=en when it names one, else
// the first of the browser's languages that is English or Russian, else
// English.  The address says lang=ru whenever the page is in Russian, and
// lang=en only when English was chosen over a browser that would choose
// Russian, so that a link opens as it was seen.
//
// The numbers: the state, the address, the command line and the saved rows
// always write the command's grammar (a decimal point; a list's values
// separated by commas).  In Russian the form shows a decimal comma
// instead, so a list's values are separated there by semicolons:
// "800; 1000; 1200", "0,005:0,03:0,005".  What is typed in Russian may
// hold a point or a comma as the decimal sign; a semicolon separates a
// list's values.  (A comma cannot be both: "0,5,1" would be 0.5 and 1, or
// 0, 5 and 1.)  The figures the page shows of the rows follow the
// language's decimal sign too; their data stays the command's text.

import { LANGUAGES } from "./texts.js";

export const DEFAULT_LANGUAGE = "en";

// "ru" for "ru", "ru-RU", "RU"; null for a tag of no language of the page's.
function languageOfTag(tag) {
  const base = String(tag ?? "")
    .toLowerCase()
    .split(/[-_]/)[0];
  return base in LANGUAGES ? base : null;
}

// The address's choice (its last lang=...), or null.
export function addressLanguage(query) {
  let chosen = null;
  for (const piece of query.replace(/^\?/, "").split("&")) {
    const m = /^lang=(.*)$/.exec(piece);
    if (m) chosen = languageOfTag(m[1]);
  }
  return chosen;
}

// The browser's choice: the first of `languages` (navigator.languages) the
// page speaks, else English.
export function browserLanguage(languages) {
  for (const tag of languages ?? []) {
    const language = languageOfTag(tag);
    if (language) return language;
  }
  return DEFAULT_LANGUAGE;
}

// The language of a page opened at `query` in a browser of `languages`.
export function chosenLanguage(query, languages) {
  return addressLanguage(query) ?? browserLanguage(languages);
}

// The address's lang=... pair for `language` (null when the browser's own
// choice says it already and it is English).
export function languagePair(language, languages) {
  if (language === "ru" || language !== browserLanguage(languages)) return ["lang", language];
  return null;
}

// Whether the key of an address's pair is the page's language, which the
// command is not given.
export function isLanguageKey(key) {
  return key === "lang";
}

// `shown` of a state's text, where it reads back as that text: a text
// the form cannot write in the language's own way and read back as it is
// ("800;1000" in Russian, which would read as 800 and 1000) is shown as it
// is.
function invertible(text, shown, typed) {
  const s = shown(text);
  return typed(s) === text ? s : text;
}

// A value text ("800,1000", "0.005:0.03:0.005", "20", "3%") as `language`
// writes it, and back.
const valueShownRu = (text) => text.replaceAll(",", ";").replaceAll(".", ",");
const valueTypedRu = (text) => text.replaceAll(",", ".").replaceAll(";", ",");

// The number part of a limit (NAME<=VALUE) or a value range ([NAME=]LO:HI),
// changed by `change`; the name before it stays as it is.
function afterName(text, form, change) {
  const m = form.exec(text);
  return m ? m[1] + change(m[2]) : change(text);
}
const LIMIT = /^([^<>]*[<>]=)(.*)$/s;
const RANGE = /^([^=]*=)(.*)$/s;
const pointToComma = (t) => t.replaceAll(".", ",");
const commaToPoint = (t) => t.replaceAll(",", ".");
// A field of several pieces separated by ";" (limits, value ranges),
// each changed by `change`.
const eachPiece = (text, change) => text.split(";").map(change).join(";");

const RUSSIAN = {
  values: [valueShownRu, valueTypedRu],
  limits: [
    (t) => eachPiece(t, (p) => afterName(p, LIMIT, pointToComma)),
    (t) => eachPiece(t, (p) => afterName(p, LIMIT, commaToPoint)),
  ],
  ranges: [
    (t) => eachPiece(t, (p) => afterName(p, RANGE, pointToComma)),
    (t) => eachPiece(t, (p) => afterName(p, RANGE, commaToPoint)),
  ],
};

// The state's text of a field holding numbers of `kind` ("values",
// "limits", "ranges") as the form shows it in `language`.
export function shownNumbers(language, kind, text) {
  if (language !== "ru" || !(kind in RUSSIAN)) return text;
  const [shown, typed] = RUSSIAN[kind];
  return invertible(text, shown, typed);
}

// The state's text of what was typed into such a field in `language`.
export function typedNumbers(language, kind, text) {
  if (language !== "ru" || !(kind in RUSSIAN)) return text;
  return RUSSIAN[kind][1](text);
}

// A figure of the rows as `language` shows it: a decimal comma in Russian
// in a text that is wholly a number; every other text as it is.
const NUMBER = /^[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?$/;
export function shownFigure(language, text) {
  return language === "ru" && NUMBER.test(text) ? text.replace(".", ",") : text;
}

// A count as `language` groups its digits ("250,100"; "250 100").
export function shownCount(language, count) {
  return count.toLocaleString(language);
}
