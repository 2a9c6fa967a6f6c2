// A table of houses through the page in a real browser, each compared with what varguna-cli calc
// of the same source tree answers: the power and volume texts, the suitable boilers row by row
// and the explanation line by line under the same heading.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { choose, cli, fill, launchBrowser, openPage, shown, startServer, stopServer }
  from './support.mjs';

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
];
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
    boilers: JSON.parse(cli(house, true)).boilers.map((b) => ({ ...b, link: b.address })),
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
    assert.deepEqual({ heading, ...(await shown(page)) }, expected(house));
  });
}
