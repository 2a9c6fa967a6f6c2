// The web edition's load and calculation, measured in Debian's headless chromium on this machine
// against a blank page served the same way (the same server, compressing as a static host does):
//   - bytes: everything the server sends for one first visit until the service worker has
//     cached the site (headers included, compressed), median of the loads;
//   - ready: from navigation until a calculation can be made, median of the loads, each in a
//     fresh browser profile (nothing cached), beside the blank page's load time;
//   - one calculation: "Выполнить расчет" through the page (core and the page's update), the
//     mean of many submissions, median of the loads.
// Targets: at most 250 KB, ready within 300 ms of the blank page, one calculation under 2 ms.
// Usage (after scripts/web --build-only and npm ci in tests/web):
//   node bench/web_bench.mjs [LOADS]      (default 10)
import { fork } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { rootDir, siteDir, launchBrowser } from '../tests/web/support.mjs';

const loadCount = Number(process.argv[2] ?? 10);
const calculationCount = 500;

// A server in a process of its own, as a real host is, so that driving the browser does not
// delay its answers; it tells its address and, when asked, the bytes it has sent.
async function startServer(dir) {
  const child = fork(join(rootDir, 'scripts/lib/serve_site.mjs'), [dir, '0'], { stdio: 'ignore' });
  const { url } = await new Promise((done) => child.once('message', done));
  return {
    url,
    bytesSent: () => new Promise((done) => {
      child.once('message', (m) => done(m.bytes));
      child.send('bytes');
    }),
    close: () => child.disconnect(),
  };
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

// One first visit to the site: bytes, ready time and one calculation's time.
async function visitSite(server) {
  const context = await launchBrowser();
  const page = await context.newPage();
  const before = await server.bytesSent();
  await page.goto(server.url);
  await page.waitForSelector('html[data-ready="true"]');
  const ready = await page.evaluate(() => performance.getEntriesByName('varguna-ready')[0].startTime);
  // The service worker's own copy of the files belongs to the first visit.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(async () => (await caches.keys()).length === 1 &&
    (await (await caches.open((await caches.keys())[0])).keys()).length >= 10);
  const bytes = (await server.bytesSent()) - before;
  await page.selectOption('#region', '1');
  await page.selectOption('#insulation', '3');
  const calculation = await page.evaluate((n) => {
    const button = document.getElementById('calculate');
    const area = document.getElementById('area');
    button.click();  // the first one builds what later ones reuse
    const start = performance.now();
    for (let i = 0; i < n; i += 1) {
      area.value = String(100 + (i % 50));
      button.click();
    }
    return (performance.now() - start) / n;
  }, calculationCount);
  await context.close();
  return { bytes, ready, calculation };
}

async function visitBlank(server) {
  const context = await launchBrowser();
  const page = await context.newPage();
  const before = await server.bytesSent();
  await page.goto(`${server.url}blank.html`, { waitUntil: 'load' });
  const load = await page.evaluate(() => performance.getEntriesByType('navigation')[0].loadEventEnd);
  const bytes = (await server.bytesSent()) - before;
  await context.close();
  return { bytes, load };
}

const blankDir = mkdtempSync(join(tmpdir(), 'varguna-blank-'));
writeFileSync(join(blankDir, 'blank.html'),
  '<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8"><title>-</title></head><body></body></html>\n');
const site = await startServer(siteDir);
const blank = await startServer(blankDir);
const sites = [];
const blanks = [];
// Alternating, so that whatever else the machine does falls on both alike.
for (let i = 0; i < loadCount; i += 1) {
  blanks.push(await visitBlank(blank));
  sites.push(await visitSite(site));
}
site.close();
blank.close();
rmSync(blankDir, { recursive: true, force: true });

const bytes = median(sites.map((s) => s.bytes));
const ready = median(sites.map((s) => s.ready));
const blankLoad = median(blanks.map((b) => b.load));
const calculation = median(sites.map((s) => s.calculation));
const verdict = (ok) => (ok ? 'met' : 'MISSED');
console.log(`web_bench: ${loadCount} first visits each, headless chromium, median`);
console.log(`bytes sent (compressed, headers included): ${(bytes / 1024).toFixed(1)} KiB` +
  ` (blank page ${(median(blanks.map((b) => b.bytes)) / 1024).toFixed(1)} KiB);` +
  ` target <= 250 KB: ${verdict(bytes <= 250 * 1000)}`);
console.log(`ready to calculate: ${ready.toFixed(1)} ms after navigation; blank page loaded:` +
  ` ${blankLoad.toFixed(1)} ms; difference ${(ready - blankLoad).toFixed(1)} ms;` +
  ` target <= 300 ms: ${verdict(ready - blankLoad <= 300)}`);
console.log(`one calculation (mean of ${calculationCount}): ${(calculation * 1000).toFixed(1)} us;` +
  ` target < 2 ms: ${verdict(calculation < 2)}`);
