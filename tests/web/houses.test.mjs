// A table of houses through the page in a real browser, each compared with what varguna-cli calc
// of the same source tree answers: the power and volume texts, the suitable boilers row by row
// with their margins, the explanation line by line under the same heading, and the what-if table
// with what varguna-cli grid answers.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { choose, cli, cliGrid, fill, launchBrowser, openPage, regionKeys, shown, shownGrid,
  startServer, stopServer } from './support.mjs';

// region and insulation as the selects' indexes; the edits' texts as typed.
const houses = [
  { region: 1, insulation: 1, area: '120', extra: '0', consumers: '3' },
  { region: 1, insulation: 3, area: '120', extra: '0', consumers: '3' },
  { region: 1, insulation: 3, area: '200', extra: '0', consumers: '4' },  // the fullest band
  { region: 0, insulation: 2, area: '95.5', extra: '0', consumers: '2' },
  { region: 1, insulation: 2, area: '150', extra: '0', consumers: '1' },  // 13.065
  { region: 2, insulation: 0, area: '1', extra: '0', consumers: '3' },  // under 0.38 kW: no band
  { region: 1, insulation: 0, area: '0', extra: '25', consumers: '3' },  // the band's ties
  { region: 1, insulation: 0, area: '0', extra: '100', consumers: '3' },  // beyond 100
  { region: 0, insulation: 3, area: '1.5e2', extra: '-10', consumers: '007' },
  { region: 2, insulation: 1, area: '12 e 1', extra: '0.5', consumers: '0' },
  { region: 0, insulation: 0, area: '1E3', extra: '1e', consumers: '12' },
  { region: 2, insulation: 2, area: '', extra: '-', consumers: '' },  // beginnings count as 0
  { region: 0, insulation: 1, area: '0.1', extra: '0.2', consumers: '2147483647' },
  { region: 1, insulation: 3, area: '33.3333333333333', extra: '1e-5', consumers: '5' },
  // Margins: 7 kW for 8 is -12.5 % (below the need, a tie), 18 for 16 and 45 for 40 are 12.5 %,
  // 41 for 40 is 2.5 % (ties to even), 40 for 40 is 0.
  { region: 0, insulation: 0, area: '0', extra: '8', consumers: '1' },
  { region: 2, insulation: 1, area: '0', extra: '16', consumers: '1' },
  { region: 1, insulation: 2, area: '0', extra: '40', consumers: '1' },
];

// A boiler's margin as the page writes it: with its sign unless it is 0.
function marginText(margin) {
  return margin > 0 ? `+${margin}` : String(margin);
}

// The margin from the companion's power and boiler power texts, for a companion that does not
// print it yet: (boiler - power) / power * 100 in doubles, halves to even.
function marginOf(boilerPower, power) {
  const x = ((Number(boilerPower) - Number(power)) / Number(power)) * 100;
  const whole = Math.floor(x);
  const even = whole % 2 === 0 ? whole : whole + 1;
  if (x - whole === 0.5) return even;
  return Math.round(x);
}
// The companion's answer in the page's terms.
function expected(house) {
  const text = cli(house, false).split('\n');
  const value = (label) => text.find((l) => l.startsWith(label)).slice(label.length);
  // The explanation follows the first empty line: its heading, then its lines.
  const start = text.indexOf('') + 1;
  return {
    heading: text[start],
    power: value('Мощность котла, кВт: '),
    volume: value('Объем бойлера, литров: '),
    alert: '',
    boilers: JSON.parse(cli(house, true)).boilers.map((b) => ({
      model: b.model,
      power: b.power,
      margin: marginText(b.margin ?? marginOf(b.power, value('Мощность котла, кВт: '))),
      address: b.address,
      link: b.address,
    })),
    explanation: text.slice(start + 1).filter((l) => l !== ''),
  };
}

let server;
let browser;
let page;
before(async () => {
  server = await startServer();
  browser = await launchBrowser();
  page = await openPage(browser, server.url);
});
after(async () => {
  await browser.close();
  await stopServer(server);
});

for (const house of houses) {
  test(`house ${JSON.stringify(house)} as varguna-cli calc gives it`, async () => {
    await choose(page, house.region, house.insulation);
    await fill(page, house);
    await page.click('#calculate');
    const heading = await page.textContent('#explanation summary');
    const answer = expected(house);
    assert.deepEqual({ heading, ...(await shown(page)) }, answer);
    // Every region with every insulation, the chosen pair marked; the page's rows are the
    // insulation lines.
    assert.deepEqual(await shownGrid(page), cliGrid(house).map((cell) => ({
      region: regionKeys.indexOf(cell.region),
      insulation: cell.insulation,
      power: cell.error === undefined ? String(cell.power) : '—',
      current: regionKeys.indexOf(cell.region) === house.region
        && cell.insulation === house.insulation,
    })).sort((a, b) => a.insulation - b.insulation || a.region - b.region));
  });
}
