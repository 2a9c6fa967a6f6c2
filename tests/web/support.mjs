// What the browser tests, the screenshots and the load benchmark share: Debian's chromium driven
// by playwright-core (never a browser of its own), the built site served on the loopback address,
// and the page's controls.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveSite } from '../../scripts/lib/serve_site.mjs';

export const rootDir = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const siteDir = process.env.VARGUNA_SITE ?? join(rootDir, 'build-web/site');
export const cliPath = process.env.VARGUNA_CLI ?? join(rootDir, 'build/src/cli/varguna-cli');
export const chromiumPath = process.env.VARGUNA_CHROMIUM ?? '/usr/bin/chromium';

// A fresh profile for every browser; no network of its own beyond the page.
export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'varguna-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const close = context.close.bind(context);
  context.close = async () => {
    await close();
    rmSync(profile, { recursive: true, force: true });
  };
  return context;
}

export async function startServer(port = 0) {
  return serveSite(siteDir, port);
}

export function stopServer(server) {
  server.closeAllConnections?.();
  return new Promise((done) => server.close(done));
}

// Opens `url` and waits until a calculation can be made.
export async function openPage(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.waitForSelector('html[data-ready="true"]');
  return page;
}

// Chooses a region (0 north, 1 central, 2 south) and an insulation line, or leaves them as
// they are for -1.
export async function choose(page, region, insulation) {
  if (region >= 0) await page.selectOption('#region', String(region));
  if (insulation >= 0) await page.selectOption('#insulation', String(insulation));
}

export async function fill(page, { area, extra, consumers }) {
  for (const [id, text] of [['area', area], ['extra', extra], ['consumers', consumers]]) {
    if (text !== undefined) await page.fill(`#${id}`, text);
  }
}

// What the page shows after a calculation.
export async function shown(page) {
  return page.evaluate(() => ({
    power: document.getElementById('power').value,
    volume: document.getElementById('volume').value,
    alert: document.getElementById('alert').textContent,
    boilers: document.getElementById('selection').hidden ? null
      : [...document.querySelectorAll('#boilers tbody tr')].map((tr) => {
        const cells = [...tr.cells];
        return {
          model: cells[0].textContent,
          power: cells[1].textContent,
          margin: cells[2].textContent,
          address: cells[3].textContent,
          link: cells[3].querySelector('a')?.getAttribute('href') ?? null,
        };
      }),
    explanation: document.getElementById('explanation').hidden ? null
      : [...document.querySelectorAll('#explanation-lines div')].map((d) => d.textContent),
  }));
}

// The what-if table as the page shows it: for each cell its region and insulation (the selects'
// indexes), its text without the hidden word, and whether it is marked as the chosen pair.
export async function shownGrid(page) {
  return page.$$eval('#grid td[data-region]', (cells) => cells.map((td) => ({
    region: Number(td.dataset.region),
    insulation: Number(td.dataset.insulation),
    power: td.firstChild?.textContent ?? '',
    current: td.getAttribute('aria-current') === 'true',
  })));
}

export const regionKeys = ['north', 'central', 'south'];

// The edits' texts as the companion's options; an empty text as an argument of its own:
// "--area=" would take the next one.
function editArgs(house) {
  return ['area', 'extra', 'consumers'].flatMap((name) => (house[name] === ''
    ? [`--${name}`, ''] : [`--${name}=${house[name]}`]));
}

// varguna-cli calc --explain of a house given as the page's controls hold it (region and
// insulation as the selects' indexes, the edits' texts), as text or with --json.
export function cli(house, json) {
  const args = ['calc', `--region=${regionKeys[house.region]}`, `--insulation=${house.insulation}`,
    '--explain', ...editArgs(house)];
  if (json) args.push('--json');
  return execFileSync(cliPath, args, { encoding: 'utf8' });
}

// varguna-cli grid --json of the house's edits: one object per region and insulation. It exits
// with 1 when a cell fails, and still prints every cell.
export function cliGrid(house) {
  try {
    return JSON.parse(execFileSync(cliPath, ['grid', ...editArgs(house), '--json'],
      { encoding: 'utf8' }));
  } catch (error) {
    if (error.status === 1) return JSON.parse(error.stdout);
    throw error;
  }
}

// The power text varguna-cli calc prints for a house.
export function cliPower(house) {
  const label = 'Мощность котла, кВт: ';
  return cli(house, false).split('\n').find((l) => l.startsWith(label)).slice(label.length);
}
