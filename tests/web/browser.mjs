// Debian's chromium, headless, through puppeteer-core (from this folder's
// node_modules): CHROMIUM names another browser.  As root, chromium runs
// only without its sandbox.
import puppeteer from "puppeteer-core";

export function launchBrowser() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
  });
}
