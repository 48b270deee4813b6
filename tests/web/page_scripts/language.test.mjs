// language.js: which language the page speaks, what the address says of
// it, and the numbers of the form in Russian: shown with a decimal comma,
// read back with a point or a comma, and always the command's grammar in
// the state.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import * as address from "../../../src/web/page/address.js";
import {
  chosenLanguage,
  languagePair,
  shownFigure,
  shownNumbers,
  typedNumbers,
} from "../../../src/web/page/language.js";
import { catalog, plain } from "./fixture.mjs";

describe("the language", () => {
  // [query, navigator.languages, the language chosen]
  const CASES = [
    ["", ["en-US", "en"], "en"],
    ["", ["ru-RU", "ru", "en"], "ru"],
    ["", ["de-DE", "ru", "en"], "ru"], // the first the page speaks
    ["", ["de-DE", "en-GB", "ru"], "en"],
    ["", ["de", "fr"], "en"],
    ["", [], "en"],
    ["", undefined, "en"],
    ["?lang=ru", ["en-US"], "ru"], // the address wins
    ["?speed=1000&lang=en", ["ru-RU"], "en"],
    ["?lang=RU", ["en"], "ru"],
    ["?lang=de", ["ru"], "ru"], // not one of the page's: the browser's
    ["?flang=ru", ["en"], "en"],
  ];
  for (const [query, languages, expected] of CASES) {
    test(`${query || "no query"} in a browser of ${JSON.stringify(languages)}: ${expected}`, () => {
      assert.equal(chosenLanguage(query, languages), expected);
    });
  }

  test("the address says lang=ru always, lang=en only over a browser that would choose Russian", () => {
    assert.deepEqual(languagePair("ru", ["en"]), ["lang", "ru"]);
    assert.deepEqual(languagePair("ru", ["ru"]), ["lang", "ru"]);
    assert.equal(languagePair("en", ["en-US"]), null);
    assert.deepEqual(languagePair("en", ["ru-RU"]), ["lang", "en"]);
  });

  test("lang is the page's: never the command's, and an address of it alone is the example", () => {
    const example = plain(address.exampleState(catalog));
    assert.deepEqual(plain(address.stateFromQuery(catalog, "?lang=ru")), example);
    const state = address.stateFromQuery(catalog, "?speed=900&lang=ru&feed=0.01");
    assert.deepEqual(state.extra, []);
    assert.ok(!address.commandArguments(catalog, state, null, "csv").some((a) => a.includes("lang")));
    assert.equal(address.queryOf(catalog, state, ["lang", "ru"]), "?speed=900&feed=0.01&lang=ru");
    assert.equal(address.queryOf(catalog, state, null), "?speed=900&feed=0.01");
  });
});

describe("the form's numbers in Russian", () => {
  // [kind, the state's text, as the form shows it in Russian]
  const SHOWN = [
    ["values", "800,1000,1200", "800;1000;1200"],
    ["values", "0.005:0.03:0.005", "0,005:0,03:0,005"],
    ["values", "800, 1000:1200:100", "800; 1000:1200:100"],
    ["values", "50bar", "50bar"],
    ["values", "0.05:0.2:0.05mm/rev", "0,05:0,2:0,05mm/rev"],
    ["values", "1.5e3,-.25", "1,5e3;-,25"],
    ["values", "3%", "3%"],
    ["values", "0.5%", "0,5%"],
    ["values", "", ""],
    ["limits", "Temp<=900.5; Mscaled<=600", "Temp<=900,5; Mscaled<=600"],
    ["limits", "Temp.worst<=900.5", "Temp.worst<=900,5"], // the name stays as it is
    ["ranges", "Temp=300.5:1200", "Temp=300,5:1200"],
    ["ranges", "0.5:2.5; M=1.5:3", "0,5:2,5; M=1,5:3"],
  ];
  for (const [kind, state, shown] of SHOWN) {
    test(`${kind} ${JSON.stringify(state)} shows as ${JSON.stringify(shown)}, and reads back`, () => {
      assert.equal(shownNumbers("ru", kind, state), shown);
      assert.equal(typedNumbers("ru", kind, shown), state);
      assert.equal(shownNumbers("en", kind, state), state, "English shows the state's text");
      assert.equal(typedNumbers("en", kind, state), state);
    });
  }

  test("what is typed in Russian may hold a point or a comma; a semicolon separates a list's values", () => {
    // [kind, typed, the state's text]
    for (const [kind, typed, state] of [
      ["values", "0,01", "0.01"],
      ["values", "0.01", "0.01"],
      ["values", "0,005:0.03:0,005", "0.005:0.03:0.005"],
      ["values", "800; 1000;1200", "800, 1000,1200"],
      ["values", "800,1000,1200", "800.1000.1200"], // one number with two signs: the command refuses it
      ["limits", "Temp<=900,5;Mscaled>=1.5", "Temp<=900.5;Mscaled>=1.5"],
      ["ranges", "Temp=0,5:1,5", "Temp=0.5:1.5"],
    ]) {
      assert.equal(typedNumbers("ru", kind, typed), state, typed);
    }
  });

  test("a state's text that the Russian form could not read back is shown as it is", () => {
    // "800;1000" would read back as 800 and 1000; a limit's comma as a point.
    for (const [kind, state] of [["values", "800;1000"], ["limits", "Temp<=9,5"], ["ranges", "Temp=1,5:2"]]) {
      assert.equal(shownNumbers("ru", kind, state), state);
    }
  });

  test("fields of names, not numbers, are as typed in every language", () => {
    for (const text of ["Temp,M", "max:S", "Np,S"]) {
      assert.equal(shownNumbers("ru", undefined, text), text);
      assert.equal(typedNumbers("ru", undefined, text), text);
    }
  });
});

test("a figure of the rows has a decimal comma in Russian, and is otherwise the command's text", () => {
  // [the command's text, in Russian]
  for (const [text, russian] of [
    ["920.8516", "920,8516"],
    ["-0.5", "-0,5"],
    ["1.5e-07", "1,5e-07"],
    ["1000", "1000"],
    ["", ""],
    ["true", "true"],
    ["heat-clamped;no-heat", "heat-clamped;no-heat"],
    ["found:Temp<=900.5", "found:Temp<=900.5"],
  ]) {
    assert.equal(shownFigure("ru", text), russian, text);
    assert.equal(shownFigure("en", text), text, text);
  }
});
