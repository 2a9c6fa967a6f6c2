// The page's behaviours in a real browser: the edits' check on keystrokes, pastes and drops, the
// error case, the link that reproduces a calculation (also opened in the same tab), the help and
// agreement texts, a core that cannot start, working offline, a phone's width, the dark variant,
// accessibility (axe-core), printing and what the page loads.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { serveSite } from '../../scripts/lib/serve_site.mjs';
import { choose, cliPower, fill, rootDir, siteDir, launchBrowser, openPage, shown, startServer,
  stopServer } from './support.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const errorText = 'Проверьте правильность исходных данных!';

let server;
let browser;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  await browser.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
});
after(async () => {
  await browser.close();
  await stopServer(server);
});

async function fresh() {
  return openPage(browser, server.url);
}

async function edit(page, id) {
  return page.$eval(`#${id}`, (e) => ({ text: e.value, caret: e.selectionStart }));
}

async function paste(page, id, text) {
  await page.evaluate((t) => navigator.clipboard.writeText(t), text);
  await page.focus(`#${id}`);
  await page.keyboard.press('Control+V');
}

// Drags the text `text` from a scratch paragraph into the edit, as a mouse drop does.
async function drop(page, id, text) {
  await page.evaluate((t) => {
    const p = document.createElement('p');
    p.id = 'drag-source';
    p.textContent = t;
    document.body.prepend(p);
    const range = document.createRange();
    range.selectNodeContents(p);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  }, text);
  await page.dragAndDrop('#drag-source', `#${id}`);
  await page.evaluate(() => document.getElementById('drag-source').remove());
}

describe('edits keep the window\'s rule', () => {
  // Each case starts from the default texts; `steps` act on the edit in turn, `then` is the
  // edit's text and caret afterwards.
  const cases = [
    { name: 'a digit is taken', id: 'consumers', steps: [['press', 'End'], ['type', '4']],
      then: { text: '34', caret: 2 } },
    { name: 'a letter goes back with the caret of the last taken text', id: 'consumers',
      steps: [['press', 'End'], ['type', '4'], ['press', 'Home'], ['type', 'x']],
      then: { text: '34', caret: 2 } },
    { name: 'no sign in the number of people', id: 'consumers',
      steps: [['press', 'End'], ['type', '-']], then: { text: '3', caret: 0 } },
    { name: 'a decimal comma is refused', id: 'area',
      steps: [['press', 'End'], ['type', '5'], ['type', ',']], then: { text: '1205', caret: 4 } },
    { name: 'the beginning of a number stays', id: 'extra',
      steps: [['press', 'Control+A'], ['type', '-']], then: { text: '-', caret: 1 } },
    { name: 'an exponent is typed through its beginning', id: 'area',
      steps: [['press', 'End'], ['type', 'e-2']], then: { text: '120e-2', caret: 6 } },
    { name: 'a refused text after a beginning goes back to the last taken text', id: 'extra',
      steps: [['press', 'Control+A'], ['type', '-'], ['type', 'x']], then: { text: '0', caret: 0 } },
    { name: 'a pasted text that is no number is refused', id: 'area',
      steps: [['press', 'Control+A'], ['paste', '12a']], then: { text: '120', caret: 0 } },
    { name: 'a pasted number is taken', id: 'area',
      steps: [['press', 'Control+A'], ['paste', '1.5e3']], then: { text: '1.5e3', caret: 5 } },
    { name: 'a pasted blank is refused in the number of people', id: 'consumers',
      steps: [['press', 'Control+A'], ['paste', '1 5']], then: { text: '3', caret: 0 } },
    { name: 'a dropped text that is no number is refused', id: 'extra',
      steps: [['drop', 'abc']], then: { text: '0', caret: 0 } },
  ];
  let page;
  before(async () => { page = await fresh(); });
  after(async () => { await page.close(); });
  for (const c of cases) {
    test(c.name, async () => {
      await page.reload();
      await page.waitForSelector('html[data-ready="true"]');
      await page.click(`#${c.id}`);
      for (const [action, value] of c.steps) {
        if (action === 'press') await page.keyboard.press(value);
        if (action === 'type') await page.keyboard.type(value);
        if (action === 'paste') await paste(page, c.id, value);
        if (action === 'drop') await drop(page, c.id, value);
      }
      assert.deepEqual(await edit(page, c.id), c.then);
    });
  }

  test('a dropped number is taken', async () => {
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await page.fill('#extra', '');
    await drop(page, 'extra', '7.5');
    assert.equal((await edit(page, 'extra')).text, '7.5');
  });
});

describe('calculation', () => {
  test('at start: nothing chosen, the default texts, both boxes 0', async () => {
    const page = await fresh();
    assert.deepEqual(await page.$$eval('select', (s) => s.map((e) => e.value)), ['', '']);
    assert.deepEqual(await page.$$eval('input', (s) => s.map((e) => e.value)), ['120', '0', '3']);
    assert.deepEqual(await page.$$eval('input', (s) => s.map((e) => e.inputMode)),
      ['decimal', 'decimal', 'numeric']);
    assert.deepEqual(await page.$$eval('select', (s) => s.map((e) => e.options.length - 1)),
      [3, 4]);
    assert.deepEqual(await shown(page),
      { power: '0', volume: '0', alert: '', boilers: null, explanation: null });
    await page.close();
  });

  test('Enter in an edit computes; no region or insulation leaves the extra power', async () => {
    const page = await fresh();
    await fill(page, { extra: '5' });
    await page.press('#extra', 'Enter');
    const s = await shown(page);
    assert.equal(s.power, '5');
    assert.equal(s.volume, '150');
    await page.close();
  });

  test('a failed calculation shows the alert and the boxes as the window leaves them',
    async () => {
      const page = await fresh();
      await choose(page, 1, 1);
      await page.click('#calculate');
      assert.equal((await shown(page)).power, '7.8');
      await choose(page, 0, 3);
      await fill(page, { area: '1.7e308', extra: '1.7e308', consumers: '4' });
      await page.click('#calculate');
      // The power of the last good calculation stays; the volume is this run's.
      assert.deepEqual(await shown(page),
        { power: '7.8', volume: '200', alert: errorText, boilers: null, explanation: null });
      assert.equal(await page.getAttribute('#alert', 'role'), 'alert');
      assert.ok(await page.isHidden('#share'));
      await fill(page, { area: '120', extra: '0' });
      await page.click('#calculate');
      const s = await shown(page);
      assert.equal(s.alert, '');
      assert.equal(s.power, cliPower({ region: 0, insulation: 3, area: '120', extra: '0',
        consumers: '4' }));
      assert.ok(s.boilers.length > 0);
      await page.close();
    });

  test('a first calculation that fails leaves the power box empty', async () => {
    const page = await fresh();
    await choose(page, 0, 3);
    await fill(page, { area: '1.7e308', extra: '1.7e308' });
    await page.press('#area', 'Enter');
    assert.deepEqual(await shown(page),
      { power: '', volume: '150', alert: errorText, boilers: null, explanation: null });
    await page.close();
  });

  test('the keyboard alone chooses, computes and unfolds the explanation', async () => {
    const page = await fresh();
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'region');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Tab');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'area');
    await page.keyboard.press('Enter');
    assert.deepEqual(await page.$$eval('select', (s) => s.map((e) => e.value)), ['1', '0']);
    assert.equal((await shown(page)).power, cliPower({ region: 1, insulation: 0, area: '120',
      extra: '0', consumers: '3' }));
    for (let i = 0; i < 30 && !(await page.evaluate(() => document.activeElement.tagName === 'SUMMARY')); i += 1) {
      await page.keyboard.press('Tab');
    }
    await page.keyboard.press('Enter');
    assert.ok(await page.isVisible('#explanation-lines'));
    await page.close();
  });

  test('the copied link reproduces the calculation', async () => {
    const page = await fresh();
    await choose(page, 2, 3);
    await fill(page, { area: '87.5', extra: '-1.5', consumers: '5' });
    await page.click('#calculate');
    const original = await shown(page);
    await page.click('#copy');
    await page.waitForFunction(() => document.getElementById('copied').textContent !== '');
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.ok(link.startsWith(server.url), link);
    const copy = await openPage(browser, link);
    assert.deepEqual(await shown(copy), original);
    assert.deepEqual(await copy.$$eval('select, input', (s) => s.map((e) => e.value)),
      ['2', '3', '87.5', '-1.5', '5']);
    await copy.close();
    await page.close();
  });

  test('a second link opened in the same tab fills the inputs and computes that house',
    async () => {
      const page = await fresh();
      const links = [
        { hash: 'region=south&insulation=3&area=87.5&extra=-1.5&consumers=5',
          values: ['2', '3', '87.5', '-1.5', '5'],
          house: { region: 2, insulation: 3, area: '87.5', extra: '-1.5', consumers: '5' } },
        // Bad values: what the link lacks or has wrong stays as a fresh page has it.
        { hash: 'region=east&insulation=9&area=12x&extra=4',
          values: ['', '', '120', '4', '3'], power: '4' },
      ];
      for (const link of links) {
        await page.evaluate((hash) => { location.hash = hash; }, link.hash);
        await page.waitForFunction((v) => [...document.querySelectorAll('select, input')]
          .map((e) => e.value).join('|') === v, link.values.join('|'));
        assert.equal(new URL(page.url()).pathname, '/');
        const s = await shown(page);
        assert.equal(s.power, link.power ?? cliPower(link.house));
      }
      await page.close();
    });
});

describe('the program\'s own texts', () => {
  // The texts as the windows show them: the stored block's text, which is the source file's
  // without its last line break.
  const texts = {
    help: readFileSync(join(rootDir, 'resources/text/help.txt'), 'utf8').replace(/\n$/, ''),
    agreement: readFileSync(join(rootDir, 'resources/text/agreement.txt'), 'utf8')
      .replace(/\n$/, ''),
  };

  for (const [id, text] of Object.entries(texts)) {
    test(`${id}: opens by keyboard with the text letter for letter, Escape closes it`, async () => {
      const page = await fresh();
      const opener = page.locator(`[data-opens="${id}"]`);
      await opener.focus();
      await page.keyboard.press('Enter');
      assert.ok(await page.isVisible(`#${id}`));
      assert.equal(await page.$eval(`#${id} .text`, (e) => e.textContent), text);
      // Line breaks are shown as line breaks.
      assert.equal(await page.$eval(`#${id} .text`, (e) => getComputedStyle(e).whiteSpace),
        'pre-wrap');
      await page.keyboard.press('Escape');
      assert.ok(await page.isHidden(`#${id}`));
      assert.equal(await page.evaluate(() => document.activeElement.dataset.opens), id);
      // Its own button closes it too.
      await page.keyboard.press('Enter');
      await page.click(`#${id} .close`);
      assert.ok(await page.isHidden(`#${id}`));
      assert.equal(await page.evaluate(() => document.activeElement.dataset.opens), id);
      await page.close();
    });
  }

  test('the maker\'s site is the window\'s site button\'s address', async () => {
    const header = readFileSync(join(rootDir, 'src/calc/program_texts.h'), 'utf8');
    const address = header.match(/kSiteAddress = "([^"]+)"/)[1];
    const page = await fresh();
    assert.equal(await page.getAttribute('#site', 'href'), address);
    await page.close();
  });
});

describe('a core that cannot start', () => {
  // Each case serves a copy of the site with its core spoilt, or a browser without WebAssembly.
  const cases = [
    { name: 'a damaged varguna.wasm', spoil: (dir) => writeFileSync(join(dir, 'varguna.wasm'),
      readFileSync(join(siteDir, 'varguna.wasm')).subarray(0, 5000)) },
    { name: 'a missing varguna.wasm', spoil: (dir) => rmSync(join(dir, 'varguna.wasm')) },
    { name: 'a missing varguna.js', spoil: (dir) => rmSync(join(dir, 'varguna.js')) },
    { name: 'a damaged varguna.js', spoil: (dir) => writeFileSync(join(dir, 'varguna.js'),
      readFileSync(join(siteDir, 'varguna.js')).subarray(0, 3000)) },
    { name: 'no WebAssembly', spoil: () => {}, script: () => { delete window.WebAssembly; } },
  ];
  for (const c of cases) {
    test(`${c.name}: an alert replaces the loading line, the button stays disabled`, async () => {
      const dir = mkdtempSync(join(tmpdir(), 'varguna-site-'));
      cpSync(siteDir, dir, { recursive: true });
      c.spoil(dir);
      const own = await serveSite(dir, 0);
      const page = await browser.newPage();
      if (c.script) await page.addInitScript(c.script);
      const started = Date.now();
      await page.goto(own.url);
      await page.waitForSelector('html[data-ready="failed"]', { timeout: 5000 });
      assert.ok(Date.now() - started < 5000);
      assert.equal(await page.getAttribute('#load-failure', 'role'), 'alert');
      assert.match(await page.textContent('#load-failure'), /не удалось загрузить.*обновите.*браузер/is);
      assert.ok(await page.isVisible('#load-failure'));
      assert.equal(await page.$('#loading'), null);
      assert.ok(await page.isDisabled('#calculate'));
      await page.close();
      await stopServer(own);
      rmSync(dir, { recursive: true, force: true });
    });
  }
});

describe('offline and installable', () => {
  test('a reload with the server gone still computes', async () => {
    const own = await startServer();
    const context = await launchBrowser();
    const page = await openPage(context, own.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null));
    await stopServer(own);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await choose(page, 1, 1);
    await page.click('#calculate');
    assert.equal((await shown(page)).power, '7.8');
    const cached = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names[0]);
      return { names, files: (await cache.keys()).map((r) => new URL(r.url).pathname) };
    });
    assert.equal(cached.names.length, 1);
    assert.match(cached.names[0], /^varguna-[0-9a-f]{16}$/);
    for (const file of ['/', '/index.html', '/core.js', '/page.js', '/style.css', '/varguna.js',
      '/varguna.wasm',
      '/manifest.webmanifest', '/icon-192.png', '/icon-512.png']) {
      assert.ok(cached.files.includes(file), `${file} is not cached`);
    }
    await context.close();
  });

  test('the manifest names the icon at 192 and 512 pixels', () => {
    const manifest = JSON.parse(readFileSync(join(siteDir, 'manifest.webmanifest'), 'utf8'));
    for (const icon of manifest.icons) {
      const png = readFileSync(join(siteDir, icon.src));
      const size = `${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`;
      assert.equal(size, icon.sizes);
    }
    assert.deepEqual(manifest.icons.map((i) => i.sizes), ['192x192', '512x512']);
  });
});

describe('for everyone', () => {
  // The fullest page: the fullest band's boilers and the explanation unfolded.
  async function full(width, scheme) {
    const page = await browser.newPage();
    await page.setViewportSize({ width, height: 800 });
    await page.emulateMedia({ colorScheme: scheme });
    assert.equal(await page.evaluate(() => innerWidth), width);
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready="true"]');
    await choose(page, 1, 3);
    await fill(page, { area: '200' });
    await page.click('#calculate');
    await page.click('#explanation summary');
    return page;
  }

  for (const [width, scheme] of [[1024, 'light'], [1024, 'dark'], [360, 'light'], [360, 'dark']]) {
    test(`axe-core finds no violation at ${width} px, ${scheme}`, async () => {
      const page = await full(width, scheme);
      await page.evaluate(axeSource);
      const result = await page.evaluate(() => window.axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'] },
      }));
      assert.deepEqual(result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`), []);
      // The contrast was really checked, on every text.
      assert.ok(result.passes.some((p) => p.id === 'color-contrast'));
      await page.close();
    });
  }

  test('at 360 px nothing scrolls sideways and every control is 44 px tall', async () => {
    const page = await full(360, 'light');
    assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= 360));
    const small = await page.$$eval('input, select, button, summary, a', (all) => all
      .filter((e) => e.getClientRects().length > 0)
      .filter((e) => e.getBoundingClientRect().height < 44)
      .map((e) => e.id || e.textContent));
    assert.deepEqual(small, []);
    await page.close();
  });

  test('printing the fullest band gives one page with the explanation', async () => {
    const page = await full(1024, 'light');
    await page.click('#explanation summary');  // folded again: paper unfolds it
    await page.emulateMedia({ media: 'print' });
    assert.ok(await page.isVisible('#explanation-lines'));
    assert.ok(await page.isVisible('#grid'));
    assert.ok(await page.isHidden('#inputs'));
    const pdf = (await page.pdf({ format: 'A4' })).toString('latin1');
    assert.equal(pdf.match(/\/Type\s*\/Page\b/g).length, 1);
    await page.close();
  });

  test('the page loads only its own files', async () => {
    const page = await browser.newPage();
    const requests = [];
    page.on('request', (r) => requests.push(r.url()));
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready="true"]');
    assert.ok(requests.length >= 5);
    assert.deepEqual(requests.filter((u) => !u.startsWith(server.url)), []);
    const policy = await page.getAttribute('meta[http-equiv="Content-Security-Policy"]', 'content');
    assert.match(policy, /default-src 'none'/);
    assert.doesNotMatch(policy, /https?:|\*/);
    await page.close();
  });
});
