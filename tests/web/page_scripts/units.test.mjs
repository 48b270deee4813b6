// Carrying typed values across the units (form.js) and naming them
// (quantities.js).  A value typed in one system must reach the other as
// the exact decimal the factor makes (or, dividing, the nearest nine
// digits, as many as a single-precision value holds), and come back as it
// was typed: the command computes from the text.
import { describe, test } from "node:test";
import assert from "node:assert/strict";
import { loadPageScripts } from "./load.mjs";

// form.js defines the form's class too; nothing of it runs until the page
// makes one, so the script loads without a document.
const page = loadPageScripts(["quantities.js", "form.js"], ["scaleDecimal", "convertValues", "unitOf"]);

// 1 kG/cm² = 0.980665 bar, 1 kG = 9.80665 N: the factors the module gives
// for the pressure and the axial force.
const BAR_PER_KG_CM2 = 0.980665;
const NEWTON_PER_KG = 9.80665;

describe("scaleDecimal", () => {
  // [value, factor, divide, result]
  const CASES = [
    ["50", BAR_PER_KG_CM2, false, "49.03325"], // 50 × 0.980665, every digit kept
    ["49.03325", BAR_PER_KG_CM2, true, "50"],
    ["100", NEWTON_PER_KG, false, "980.665"],
    ["-12.5e3", 2, false, "-25000"],
    ["1.500", 2, false, "3"], // trailing zeros go
    ["0.001", 10, false, "0.01"],
    ["1e-7", 1, false, "0.0000001"], // no exponent in what the form shows
    ["-0", 2, false, "0"],
    ["0", 3, true, "0"],
    // Dividing: nine significant digits, the ninth rounded half up.
    ["1", 3, true, "0.333333333"],
    ["2", 3, true, "0.666666667"],
    ["1", 7, true, "0.142857143"],
    ["123456789", 1000, true, "123456.789"],
    [" 50 ", BAR_PER_KG_CM2, false, "49.03325"],
    // What is no plain decimal is not carried.
    ["", 2, false, null],
    [".", 2, false, null],
    ["1e", 2, false, null],
    ["0x10", 2, false, null],
    ["Temp", 2, false, null],
    ["1", 0, true, null],
    // Beyond the calculation's single-precision numbers, typed or carried,
    // a value is left as typed, whatever the size of its exponent.
    ["1e300000000", BAR_PER_KG_CM2, false, null],
    ["1e999999999", BAR_PER_KG_CM2, true, null],
    ["1e-300000000", 4.1868, true, null],
    ["-1e39", 1, false, null],
    ["3e38", NEWTON_PER_KG, false, null], // 2.9e39 N
    ["3e38", NEWTON_PER_KG, true, "30591486400000000000000000000000000000"],
    ["2e-45", 2, false, "0." + "0".repeat(44) + "4"],
    ["2e-45", 2, true, null], // below the least above zero, 1.4e-45
    // A hundred significant digits are carried, more are left as typed.
    ["1." + "0".repeat(98) + "1", 2, false, "2." + "0".repeat(98) + "2"],
    ["0.000" + "1".repeat(101), 2, false, null],
  ];
  for (const [value, factor, divide, result] of CASES) {
    test(`${JSON.stringify(value)} ${divide ? "÷" : "×"} ${factor}`, () => {
      assert.equal(page.scaleDecimal(value, factor, divide), result);
    });
  }

  test("a value typed in the program's units comes back unchanged from SI", () => {
    for (const typed of ["50", "0.5", "12.25", "1000", "0.0001", "-3.5"]) {
      for (const factor of [BAR_PER_KG_CM2, NEWTON_PER_KG, 4.1868]) {
        const si = page.scaleDecimal(typed, factor, false);
        assert.equal(page.scaleDecimal(si, factor, true), String(Number(typed)), `${typed} via ${si}`);
      }
    }
  });
});

describe("convertValues", () => {
  test("each number of a list or a range, the separators kept", () => {
    assert.equal(page.convertValues("40,50,60", BAR_PER_KG_CM2, false), "39.2266,49.03325,58.8399");
    assert.equal(page.convertValues("0.005:0.03:0.005", 10, false), "0.05:0.3:0.05");
  });

  test("a text with any part that is no decimal is not carried", () => {
    assert.equal(page.convertValues("40,abc", 2, false), null);
    assert.equal(page.convertValues("40,", 2, false), null);
  });

  test("a factor of 1 and an empty field leave the text as it is", () => {
    assert.equal(page.convertValues("anything, 1", 1, false), "anything, 1");
    assert.equal(page.convertValues("  ", 2, false), "  ");
  });
});

test("unitOf: the unit in the system asked for, nothing for a column without one", () => {
  const columns = { p: { own: "kG/cm²", si: "bar" }, passes: { own: "", si: "" } };
  assert.equal(page.unitOf(columns, "p", "own"), "kG/cm²");
  assert.equal(page.unitOf(columns, "p", "si"), "bar");
  assert.equal(page.unitOf(columns, "p", "anything else"), "kG/cm²");
  assert.equal(page.unitOf(columns, "passes", "si"), "");
  assert.equal(page.unitOf(columns, "warnings", "si"), "");
});
