// The README's pictures of the web edition, taken in headless chromium from the built site: one
// calculation at a desktop width and at a phone's width.
// Usage: node tests/web/screenshots.mjs [OUTPUT-DIR]      (default docs/)
import { join } from 'node:path';
import { choose, rootDir, launchBrowser, startServer, stopServer } from './support.mjs';

const out = process.argv[2] ?? join(rootDir, 'docs');
const shots = [
  { file: 'web-desktop.png', width: 1024, height: 1720 },
  { file: 'web-phone.png', width: 360, height: 1300 },
];

const server = await startServer();
const browser = await launchBrowser();
try {
  for (const shot of shots) {
    const page = await browser.newPage();
    await page.setViewportSize({ width: shot.width, height: shot.height });
    await page.emulateMedia({ colorScheme: 'light', reducedMotion: 'reduce' });
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready="true"]');
    await choose(page, 1, 3);
    await page.click('#calculate');
    await page.evaluate(() => document.activeElement.blur());
    await page.screenshot({ path: join(out, shot.file) });
    await page.close();
  }
} finally {
  await browser.close();
  await stopServer(server);
}
console.log(`tests/web/screenshots.mjs: ${shots.map((s) => s.file).join(', ')} written to ${out}/`);
