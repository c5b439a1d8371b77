// Takes the picture of the browser offering to install the game: the built page in a Chromium
// window on an X display, a tap on the game, and the page answering it with the browser's
// install prompt. The prompt is the browser's own window, outside the page, so the picture is of
// the whole display (xwd, then netpbm's converters: Debian's x11-apps and netpbm).
//
//   xvfb-run -a -s '-screen 0 900x1000x24' node install-shot.mjs OUT.png
//
//   PASTURE_WEB_DIR   the built page (default: build/web/page of this checkout)
//   CHROMIUM          the browser (default: /usr/bin/chromium, Debian's)
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { serve } from './serve.mjs';

const out = process.argv[2];
if (!out || !process.env.DISPLAY) {
  console.error('usage (on an X display): node install-shot.mjs OUT.png');
  process.exit(2);
}
const checkout = resolve(fileURLToPath(import.meta.url), '../../..');
const server = await serve(resolve(process.env.PASTURE_WEB_DIR || join(checkout, 'build/web/page')));
const profile = mkdtempSync(join(tmpdir(), 'pasture-install-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: false,
  viewport: null,
  // --test-type: no bar about the flags a browser driven as root needs (no sandbox).
  args: ['--test-type', '--no-first-run', '--disable-sync', '--window-position=0,0', '--window-size=900,1000',
    '--use-angle=swiftshader'],
});
try {
  const page = context.pages()[0] || await context.newPage();
  await page.addInitScript(() => {
    window.addEventListener('beforeinstallprompt', (event) => {
      event.preventDefault();
      window.installOffer = event;
    });
  });
  await page.goto(server.url);
  await page.waitForFunction(
    () => window.Module && Module.calledRun && / scene Game;/.test(Module.ccall('pasture_debug_summary', 'string', [], [])),
    null, { timeout: 120000 });
  await page.waitForFunction(() => window.installOffer, null, { timeout: 60000 });
  // The browser opens its prompt only in answer to the player's own tap.
  await page.evaluate(() => document.addEventListener('pointerdown', () => window.installOffer.prompt(), { once: true }));
  const canvas = await page.locator('#canvas').boundingBox();
  await page.mouse.click(canvas.x + canvas.width / 2, canvas.y + 20);
  // The prompt is drawn by the browser, not the page: nothing in the page says it is up.
  await page.waitForTimeout(3000);
  const pixels = execFileSync('sh', ['-c', 'xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng'], { maxBuffer: 1 << 26 });
  writeFileSync(out, pixels);
} finally {
  await context.close();
  await server.close();
  rmSync(profile, { recursive: true });
}
