// A picture of drillcalc.html as a person sees it, for the README and for
// looking at the page by eye: headless chromium at a given width, the page
// at a given address, once its study is shown.
//
//   node tools/page_screenshot.mjs OUT.png [WIDTH HEIGHT [QUERY [PAGE]]]
//
// WIDTH×HEIGHT is the window (default 1280×1000; 390×844 is a phone); the
// picture is the window's, from the top.  QUERY is the page's address
// after "?" (default: the README's study).  It takes puppeteer-core from
// tests/web/node_modules.
import { resolve } from "node:path";
import { pathToFileURL } from "node:url";

import { launchBrowser } from "../tests/web/browser.mjs";

const [out, width = "1280", height = "1000", query, pagePath = "build-web/drillcalc.html"] = process.argv.slice(2);
if (!out) {
  console.error("usage: node tools/page_screenshot.mjs OUT.png [WIDTH HEIGHT [QUERY [PAGE]]]");
  process.exit(2);
}
const search =
  query ??
  "speed=800,1000,1200&diameter=20&outer-angle=30&inner-angle=20&offset=5&rake=0&pressure=50" +
    "&feed=0.002:0.03:0.002&limit=Temp<=900&best=max:S";

const browser = await launchBrowser();
const page = await browser.newPage();
await page.setViewport({ width: Number(width), height: Number(height) });
await page.goto(pathToFileURL(resolve(pagePath)).href + (search ? "?" + search : ""));
await page.waitForFunction(() => ["done", "error"].includes(document.getElementById("output").dataset.state));
await new Promise((r) => setTimeout(r, 300)); // the chart's image drawn
await page.screenshot({ path: out });
await browser.close();
