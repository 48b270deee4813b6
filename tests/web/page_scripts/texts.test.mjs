// texts.js: every text of the page's own is there in each of its
// languages, and nowhere else: the page's scripts hold no words a person
// reads (a string of words in them would stay English in Russian), and its
// HTML none but those texts.js fills in.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync, readdirSync } from "node:fs";
import { LANGUAGES, TEXTS, say } from "../../../src/web/page/texts.js";

const pageFolder = new URL("../../../src/web/page/", import.meta.url);
const read = (name) => readFileSync(new URL(name, pageFolder), "utf8");

// The kind of a text: "string", "function" or "parts".
const kindOf = (text) => (Array.isArray(text) ? "parts" : typeof text);

test("each text has every language, each of the same kind, none of them blank", () => {
  for (const [key, entry] of Object.entries(TEXTS)) {
    assert.deepEqual(Object.keys(entry).sort(), Object.keys(LANGUAGES).sort(), key);
    const kinds = new Set(Object.values(entry).map(kindOf));
    assert.equal(kinds.size, 1, `${key}: ${[...kinds]}`);
    for (const language of Object.keys(LANGUAGES)) {
      const text = say(language, key, 2, 3, 4);
      const words = Array.isArray(text) ? text.map((p) => (typeof p === "string" ? p : p.code)).join("") : text;
      assert.ok(words.trim() !== "" && !words.includes("undefined"), `${key} in ${language}`);
    }
  }
});

test("the Russian counts agree with their number", () => {
  // [count, the rows' words]
  for (const [count, words] of [
    [1, "1 строка"],
    [2, "2 строки"],
    [5, "5 строк"],
    [11, "11 строк"],
    [21, "21 строка"],
    [112, "112 строк"],
    [1004, "1004 строки"],
  ]) {
    assert.equal(say("ru", "rowCount", count, String(count)), words);
  }
  assert.equal(say("ru", "summaryWarnings", 0), ", без предупреждений");
  assert.equal(say("ru", "summaryWarnings", 3), ", 3 предупреждения");
  assert.equal(say("en", "summaryWarnings", 1), ", 1 warning");
});

// The string literals of a script (its texts between quotes, and a
// template's text outside its ${...}), its comments and regular
// expressions left out.
function stringLiterals(source) {
  const literals = [];
  let i = 0;
  let previous = ""; // the last character of code, which tells a regular expression from a division
  while (i < source.length) {
    const c = source[i];
    if (source.startsWith("//", i)) {
      i = source.indexOf("\n", i);
      if (i < 0) break;
    } else if (source.startsWith("/*", i)) {
      i = source.indexOf("*/", i) + 2;
    } else if (c === '"' || c === "'" || c === "`") {
      let text = "";
      let depth = 0;
      for (i++; i < source.length; i++) {
        const d = source[i];
        if (d === "\\") {
          text += source[++i];
        } else if (c === "`" && depth === 0 && source.startsWith("${", i)) {
          depth = 1;
          text += " ";
          i++;
        } else if (depth > 0) {
          if (d === "{") depth++;
          if (d === "}") depth--;
        } else if (d === c) {
          break;
        } else {
          text += d;
        }
      }
      literals.push(text);
      i++;
      previous = "a";
    } else if (c === "/" && (previous === "" || "(,=:[!&|?{};".includes(previous))) {
      // A regular expression: to its closing slash, past its classes.
      let inClass = false;
      for (i++; i < source.length; i++) {
        const d = source[i];
        if (d === "\\") i++;
        else if (d === "[") inClass = true;
        else if (d === "]") inClass = false;
        else if (d === "/" && !inClass) break;
      }
      i++;
      previous = "a";
    } else {
      if (!/\s/.test(c)) previous = c;
      i++;
    }
  }
  return literals;
}

// A string a person would read: two words of letters, a blank between.
const WORDS = /[A-Za-z]{2,} [A-Za-z]{2,}/;
// The strings of words that are not read: class lists, and the element a
// chart's title is parsed in.
const NOT_TEXT = new Set(["warnings none", "group spread", "<svg xmlns='http://www.w3.org/2000/svg'>"]);

test("the page's scripts hold no words of their own but texts.js's", () => {
  const scripts = readdirSync(pageFolder).filter((name) => name.endsWith(".js") && name !== "texts.js");
  assert.ok(scripts.includes("main.js") && scripts.includes("point_view.js"), "the scripts are read");
  // The reader itself: it finds the words of a line of code, and none in
  // a comment or a regular expression.
  assert.deepEqual(
    stringLiterals('// "a b c"\nx = /"no no"/.test(y) ? "Two words" : `so ${"x y"} far`; /* "c d" */'),
    ["Two words", "so   far"]
  );
  for (const name of scripts) {
    const words = stringLiterals(read(name)).filter((s) => WORDS.test(s) && !NOT_TEXT.has(s));
    assert.deepEqual(words, [], `${name} holds words of its own; they belong in texts.js`);
  }
});

test("the page's HTML holds no words but those texts.js fills in", () => {
  const html = read("index.html")
    .replace(/<!--[\s\S]*?-->/g, "")
    .replace(/<(style|script|title)[^>]*>[\s\S]*?<\/\1>/g, "");
  const keys = [...html.matchAll(/data-(?:text|label)="([^"]*)"/g)].map((m) => m[1]);
  assert.ok(keys.length > 20, "the keys are read");
  for (const key of keys) assert.ok(key in TEXTS, `index.html names the text ${key}, which texts.js has not`);
  // What is left between the tags: the heading's "drillcalc", the
  // program's name in every language, and nothing else.
  const between = html
    .split(/<[^>]*>/)
    .map((t) => t.trim())
    .filter((t) => t !== "");
  assert.deepEqual(between, ["drillcalc"]);
  for (const m of html.matchAll(/(?:aria-label|alt|title|placeholder)="([^"]*)"/g)) {
    assert.equal(m[1], "", `index.html has a text of its own in ${m[0]}`);
  }
});
