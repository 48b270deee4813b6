// The browser the page's tests drive through puppeteer-core (from this
// folder's node_modules), headless: Debian's chromium, or its firefox-esr
// with DRILLCALC_BROWSER=firefox.  CHROMIUM or FIREFOX names another
// executable.  As root, chromium runs only without its sandbox.
import puppeteer from "puppeteer-core";

export const browserName = process.env.DRILLCALC_BROWSER || "chromium";

export function launchBrowser() {
  if (browserName === "firefox") {
    return puppeteer.launch({
      browser: "firefox",
      executablePath: process.env.FIREFOX || "/usr/bin/firefox-esr",
      headless: true,
    });
  }
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
  });
}

// A page of a browser context of its own, whose downloads are saved into
// the folder `downloadPath` without asking: both browsers take this from
// puppeteer (chromium's own protocol has no say over firefox's downloads).
export async function newPageSaving(browser, downloadPath) {
  const context = await browser.createBrowserContext({ downloadBehavior: { policy: "allow", downloadPath } });
  return context.newPage();
}
