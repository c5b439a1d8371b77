// The browser build in a real Chromium: the page loads, the loading scene hands over to the
// game, a click on the first row's upgrade button opens its dialog, gold rises over a minute of
// play, and a reload brings back the same gold and level from the browser's storage. Without
// storage the game still plays, in memory, and the page says so. A hidden tab stops the game.
// A second tab of the same browser says the game is open elsewhere; taking over there stops the
// first tab and carries every upgrade made in it. After a first visit the game starts with its
// server gone, in English and in Chinese; the Chinese font comes only with a Chinese language
// (at a first start in a Chinese browser, or at a switch in the settings), and a font that cannot
// be fetched is said on the page while the game plays in English; an update keeps the font.
// Its manifest names it, its icons and a standalone window, and Chromium finds it installable.
// A farm code copied in the browser opens in the desktop program, and one the desktop program
// writes opens in the browser.
//
//   PASTURE_WEB_DIR      the built page (default: build/web/page of this checkout)
//   CHROMIUM             the browser (default: chromium or chromium-browser found on PATH)
//   PASTURE_WEB_SHOT     also write a screenshot of the game there
//   PASTURE_WEB_SHOTS    also write the two-tab notice and the game in Chinese there (a folder)
//   PASTURE_PROGRAM      the desktop program the farm code test runs (default: build/dev/pasture)
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join, relative, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

import { serve } from './serve.mjs';

const checkout = resolve(fileURLToPath(import.meta.url), '../../..');
const pageDir = resolve(process.env.PASTURE_WEB_DIR || join(checkout, 'build/web/page'));

const UpgradeButton = 'Canvas/Field/FarmField/Scroll/Content/Row0/TitleBg/UpgradeContent/Upgrade';
const UpgradeDialog = 'Canvas/Dialogs/CowUpgradeDialog';
const DialogClose = 'Canvas/Dialogs/CowUpgradeDialog/Content/CloseBtn';
const DialogBuy = 'Canvas/Dialogs/CowUpgradeDialog/Content/Upgrade';
const DialogTitle = 'Canvas/Dialogs/CowUpgradeDialog/Content/Title';
const DialogCows = 'Canvas/Dialogs/CowUpgradeDialog/Content/MessageContent/CowNum/Value';
const SettingButton = 'Canvas/TopBg/SettingBtn';
const LanguageName = 'Canvas/Dialogs/SettingDialog/Content/Language/Name';
const LanguageNext = 'Canvas/Dialogs/SettingDialog/Content/Language/Right';
const ChineseFont = '/fonts/wqy-microhei.ttc';
const viewport = { width: 450, height: 800 };

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      if (dir && existsSync(join(dir, name))) return join(dir, name);
    }
  }
  throw new Error('no chromium on PATH; install Debian\'s chromium or set CHROMIUM');
}

// The summary line of the running game, parsed: { scene, gold, level }.
async function summary(page) {
  const line = await page.evaluate(() => Module.ccall('pasture_debug_summary', 'string', [], []));
  const scene = /scene (\w+)/.exec(line)?.[1];
  const gold = /gold (\d+)/.exec(line)?.[1];
  const level = /, level (\d+)/.exec(line)?.[1];
  return { line, scene, gold: gold === undefined ? undefined : BigInt(gold), level: Number(level) };
}

async function node(page, path) {
  return JSON.parse(await page.evaluate((p) => Module.ccall('pasture_debug_node', 'string', ['string'], [p]), path));
}

// Loads the page (`load` navigates) and waits for its module to run and the game scene to be up.
async function openGame(page, load) {
  await load();
  await page.waitForFunction(() => window.Module && Module.calledRun === true, null, { timeout: 120000 });
  await page.waitForFunction(
    () => / scene Game;/.test(Module.ccall('pasture_debug_summary', 'string', [], [])),
    null, { timeout: 60000, polling: 'raf' });
}

// Clicks where the node is drawn, as a player would, once a tap there reaches it (a dialog takes
// input only when it has popped in).
async function click(page, path) {
  await page.waitForFunction(
    (p) => JSON.parse(Module.ccall('pasture_debug_node', 'string', ['string'], [p])).takesInput === true,
    path, { timeout: 10000 });
  const target = await node(page, path);
  assert.ok(target.found && target.active, `${path} is on screen`);
  const canvas = await page.locator('#canvas').boundingBox();
  await page.mouse.click(canvas.x + target.x, canvas.y + target.y);
}

// Waits until the node shows `text` and the fonts the game has draw every character of it.
async function waitShown(page, path, text) {
  await page.waitForFunction(
    ([p, want]) => {
      const seen = JSON.parse(Module.ccall('pasture_debug_node', 'string', ['string'], [p]));
      return seen.text === want && seen.shown === true;
    },
    [path, text], { timeout: 30000, polling: 'raf' });
}

async function waitActive(page, path, active) {
  await page.waitForFunction(
    ([p, want]) => JSON.parse(Module.ccall('pasture_debug_node', 'string', ['string'], [p])).active === want,
    [path, active], { timeout: 10000 });
}

// Buys one upgrade in the open upgrade dialog, waiting for gold to afford it if need be; resolves
// to the dialog's title and cow count after the purchase.
async function buyUpgrade(page) {
  const before = (await node(page, DialogTitle)).text + '|' + (await node(page, DialogCows)).text;
  for (;;) {
    await click(page, DialogBuy);
    try {
      await page.waitForFunction(
        ([title, cows, was]) => {
          const read = (p) => JSON.parse(Module.ccall('pasture_debug_node', 'string', ['string'], [p])).text;
          return read(title) + '|' + read(cows) !== was;
        },
        [DialogTitle, DialogCows, before], { timeout: 3000, polling: 'raf' });
      return (await node(page, DialogTitle)).text + '|' + (await node(page, DialogCows)).text;
    } catch {
      // Not enough gold yet: the farm earns more while we wait.
    }
  }
}

// The content of a farm code: its JSON (after the header, a CRC-32 and a length, zlib data).
function farmOfCode(code) {
  const body = Buffer.from(code.slice(code.indexOf(':') + 1), 'base64');
  return JSON.parse(inflateSync(body.subarray(8)).toString('utf8'));
}

// CPU seconds used so far by the process `pid` and all its descendants (Linux /proc; 0 elsewhere).
function treeCpuSeconds(pid) {
  let entries;
  try {
    entries = readdirSync('/proc').filter((name) => /^\d+$/.test(name));
  } catch {
    return 0;
  }
  const stats = new Map();
  for (const name of entries) {
    try {
      // Fields after the command's closing parenthesis: state ppid ... utime(12th) stime(13th).
      const rest = readFileSync(`/proc/${name}/stat`, 'utf8').split(') ')[1].split(' ');
      stats.set(Number(name), { parent: Number(rest[1]), ticks: Number(rest[11]) + Number(rest[12]) });
    } catch {
      // The process ended while we read.
    }
  }
  let ticks = 0;
  for (const [id, stat] of stats) {
    for (let at = id; at > 1 && stats.has(at); at = stats.get(at).parent) {
      if (at === pid) {
        ticks += stat.ticks;
        break;
      }
    }
  }
  return ticks / 100;  // USER_HZ is 100 on Linux
}

const launchOptions = {
  executablePath: findChromium(),
  headless: true,
  args: [
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  ],
};

describe('the game in the browser', { timeout: 600000 }, () => {
  let server;
  let browser;
  const problems = [];

  before(async () => {
    assert.ok(existsSync(join(pageDir, 'index.html')), `no page at ${pageDir}: run 'make web' first`);
    server = await serve(pageDir);
    browser = await chromium.launch(launchOptions);
  });

  after(async () => {
    await browser?.close();
    await server?.close();
  });

  function watch(page) {
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    });
  }

  test('plays, opens a dialog, earns gold and keeps it across a reload', async () => {
    // Two device pixels per CSS pixel, as on a phone: the canvas has more pixels than the page
    // measures, and clicks must still land where the button is drawn.
    const context = await browser.newContext({ viewport: { width: 450, height: 800 }, deviceScaleFactor: 2 });
    const page = await context.newPage();
    watch(page);
    // What the game said, and what its folder held, explain a reload that comes back without the farm.
    const said = [];
    page.on('console', (message) => said.push(`${message.type()}: ${message.text()}`));
    const folder = () => page.evaluate(() => {
      const files = [];
      const walk = (dir) => {
        for (const name of FS.readdir(dir).filter((n) => n !== '.' && n !== '..')) {
          const stat = FS.stat(`${dir}/${name}`);
          if (FS.isDir(stat.mode)) walk(`${dir}/${name}`);
          else files.push(`${dir}/${name} ${stat.size} bytes, written ${stat.mtime.toISOString()}`);
        }
      };
      walk('/data');
      return files.join('; ');
    });
    await openGame(page, () => page.goto(server.url));
    assert.equal(await page.locator('#loading').isVisible(), false, 'the loading bar is gone');
    assert.equal(await page.locator('#notice').isVisible(), false, 'no storage notice');

    await click(page, UpgradeButton);
    await waitActive(page, UpgradeDialog, true);
    await click(page, DialogClose);
    await waitActive(page, UpgradeDialog, false);

    const start = await summary(page);
    await page.waitForTimeout(60000);
    const later = await summary(page);
    assert.ok(later.gold > start.gold, `gold rose over a minute: ${start.line} -> ${later.line}`);
    if (process.env.PASTURE_WEB_SHOT) await page.screenshot({ path: process.env.PASTURE_WEB_SHOT, scale: 'css' });

    // Stop the game so nothing changes between the reading and the reload.
    await page.evaluate(() => Module.pauseMainLoop());
    await page.evaluate(() => Module.pastureFlushData());
    const saved = await summary(page);
    const savedFolder = await folder();
    await openGame(page, () => page.reload());
    const restored = await summary(page);
    assert.equal(restored.gold, saved.gold, `gold after the reload: ${saved.line} -> ${restored.line}\n` +
      `folder before: ${savedFolder}\nfolder after: ${await folder()}\nthe game said:\n${said.join('\n')}`);
    assert.equal(restored.level, saved.level, 'level after the reload');
    assert.deepEqual(problems, []);
    await context.close();
  });

  // The browser keeps no data for the page: the game plays in memory and the page says so, with
  // the reason in words in the console.
  const refusals = [
    { name: 'no IndexedDB at all', block: () => Object.defineProperty(window, 'indexedDB', { value: undefined }),
      reason: /offers no storage/ },
    { name: 'site data blocked', block: () => {
        IDBFactory.prototype.open = () => { throw new DOMException('denied', 'SecurityError'); };
      }, reason: /does not allow this site to store data/ },
  ];
  for (const refusal of refusals) {
    test(`plays in memory and says so when the browser keeps no data: ${refusal.name}`, async () => {
      const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
      await context.addInitScript(refusal.block);
      const page = await context.newPage();
      const warnings = [];
      page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
      await openGame(page, () => page.goto(server.url));
      const notice = page.locator('#notice');
      await notice.waitFor({ state: 'visible' });
      assert.match(await notice.textContent(), /lost when the tab closes/);
      const said = warnings.filter((line) => line.startsWith('storage:'));
      assert.equal(said.length, 1, `one storage warning: ${said}`);
      assert.match(said[0], refusal.reason);
      assert.doesNotMatch(said[0], /TypeError/);
      await click(page, UpgradeButton);
      await waitActive(page, UpgradeDialog, true);
      await context.close();
    });
  }

  test('the game\'s log lines reach the console at their own level', async () => {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    const page = await context.newPage();
    const lines = [];
    page.on('console', (message) => lines.push({ type: message.type(), text: message.text() }));
    await openGame(page, () => page.goto(server.url));
    assert.ok(lines.some((line) => line.type === 'info' && /^display: /.test(line.text)),
      `an info line of the game arrives as info: ${JSON.stringify(lines.slice(0, 5))}`);
    const tagged = lines.filter((line) => /^\[(info|warning|error)\]/.test(line.text));
    assert.deepEqual(tagged, [], 'no line keeps its level tag');
    assert.deepEqual(lines.filter((line) => line.type === 'warning' && /^(display|audio|prefs):/.test(line.text)), []);
    await context.close();
  });

  test('plays in one tab at a time; taking over carries every upgrade', async () => {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    const first = await context.newPage();
    watch(first);
    await openGame(first, () => first.goto(server.url));
    await click(first, UpgradeButton);
    await waitActive(first, UpgradeDialog, true);
    const upgraded = await buyUpgrade(first);

    const second = await context.newPage();
    watch(second);
    await second.goto(server.url);
    const notice = second.locator('#elsewhere');
    await notice.waitFor({ state: 'visible' });
    assert.match(await notice.textContent(), /open in another tab/);
    assert.equal(await second.locator('script[src="pasture.js"]').count(), 0, 'the second tab loads no game');
    if (process.env.PASTURE_WEB_SHOTS) await second.screenshot({ path: join(process.env.PASTURE_WEB_SHOTS, 'web-two-tabs.png') });

    await openGame(second, () => second.locator('#elsewhere-play').click());
    await first.locator('#elsewhere').waitFor({ state: 'visible' });
    assert.match(await first.locator('#elsewhere').textContent(), /now played in another tab/);
    const handed = await summary(first);
    await click(second, UpgradeButton);
    await waitActive(second, UpgradeDialog, true);
    // The second tab plays on while we read: its farm may only have sold more since.
    const taken = await summary(second);
    assert.ok(taken.gold >= handed.gold, `gold carried over: ${handed.line} -> ${taken.line}`);
    assert.equal(taken.level, handed.level, 'level carried over');
    const shown = (await node(second, DialogTitle)).text + '|' + (await node(second, DialogCows)).text;
    assert.equal(shown, upgraded, 'the upgrades of the first tab');

    // The first tab, stopped, runs no game time and can take the game back.
    const ran = (await summary(first)).line;
    await first.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    assert.equal(/ran ([\d.]+) s/.exec((await summary(first)).line)[1], /ran ([\d.]+) s/.exec(ran)[1]);
    // A page behind another gets an animation frame a second; the player looks at the tab they use.
    await first.bringToFront();
    await openGame(first, () => Promise.all([first.waitForNavigation(), first.locator('#elsewhere-play').click()]));
    await second.locator('#elsewhere').waitFor({ state: 'visible' });
    assert.deepEqual(problems, []);
    await context.close();
  });

  // A first visit in each language: what it downloads (a figure for the record, not a limit),
  // the Chinese font only for a Chinese browser, and a second load with the server gone that
  // plays and still draws the language's texts (the service worker kept the font).
  const visits = [
    { language: 'English', locale: 'en-US', name: 'English', font: false },
    { language: 'Chinese', locale: 'zh-CN', name: '简体中文', font: true },
  ];
  for (const visit of visits) {
    test(`starts with no network after a first visit in ${visit.language}`, async (t) => {
      // A server of its own, shut down after the first visit: the second load has nobody to ask.
      const own = await serve(pageDir);
      const context = await browser.newContext({ viewport, locale: visit.locale });
      const page = await context.newPage();
      watch(page);
      await openGame(page, () => page.goto(own.url));
      assert.ok(await page.evaluate(() => navigator.serviceWorker.controller !== null), 'a service worker keeps the page');
      await click(page, SettingButton);
      await waitShown(page, LanguageName, visit.name);
      t.diagnostic(`a first visit in ${visit.language} downloads ${own.sentBytes()} bytes ` +
        `(${(own.sentBytes() / 1e6).toFixed(1)} MB)`);
      assert.equal(own.requested().includes(ChineseFont), visit.font, `the Chinese font fetched: ${own.requested()}`);
      await own.close();
      await context.setOffline(true);
      await openGame(page, () => page.reload());
      await click(page, SettingButton);
      await waitShown(page, LanguageName, visit.name);
      assert.deepEqual(problems, []);
      await context.close();
    });
  }

  // An update (a build with other files) keeps the font the player fetched: the new build's
  // service worker finds it in the fonts' own cache.
  test('an update of the game keeps the Chinese font it fetched', async () => {
    const folder = mkdtempSync(join(tmpdir(), 'pasture-page-'));
    cpSync(pageDir, folder, { recursive: true });
    const own = await serve(folder);
    const context = await browser.newContext({ viewport, locale: 'zh-CN' });
    const first = await context.newPage();
    watch(first);
    await openGame(first, () => first.goto(own.url));
    // The next build: another digest in the name of its worker's cache.
    const worker = readFileSync(join(folder, 'sw.js'), 'utf8');
    const old = /'(pasture-[0-9a-f]{16})'/.exec(worker)[1];
    writeFileSync(join(folder, 'sw.js'), worker.replace(old, 'pasture-0123456789abcdef'));
    rmSync(join(folder, 'sw.js.gz'));
    // It installs beside the old one, as a browser's update check finds it, and takes over once
    // no tab of the old one is open.
    await first.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const next = registration.installing || registration.waiting;
      if (next.state === 'installed') return;
      await new Promise((done) => next.addEventListener('statechange', () => { if (next.state === 'installed') done(); }));
    });
    await first.close();
    const second = await context.newPage();
    watch(second);
    await openGame(second, () => second.goto(own.url));
    const caches = await second.evaluate(() => caches.keys());
    assert.ok(caches.includes('pasture-0123456789abcdef') && !caches.includes(old), `the new build plays: ${caches}`);
    await click(second, SettingButton);
    await waitShown(second, LanguageName, '简体中文');
    assert.equal(own.requested().filter((path) => path === ChineseFont).length, 1, 'the font is fetched once');
    assert.deepEqual(problems, []);
    await context.close();
    await own.close();
    rmSync(folder, { recursive: true });
  });

  test('a switch to Chinese in the settings fetches its font then and draws its texts', async (t) => {
    const own = await serve(pageDir);
    const context = await browser.newContext({ viewport, locale: 'en-US' });
    const page = await context.newPage();
    watch(page);
    await openGame(page, () => page.goto(own.url));
    await click(page, SettingButton);
    await waitShown(page, LanguageName, 'English');
    const before = own.sentBytes();
    assert.ok(!own.requested().includes(ChineseFont), 'no Chinese font for an English player');
    // The font held back as on a slow network: the page says it is coming, and the Chinese
    // texts wait for it.
    const release = own.hold(ChineseFont);
    await click(page, LanguageNext);
    const notice = page.locator('#notice');
    await notice.waitFor({ state: 'visible' });
    assert.match(await notice.textContent(), /正在下载中文字体/);
    const waiting = await node(page, LanguageName);
    assert.equal(waiting.text, '简体中文');
    assert.equal(waiting.shown, false, 'no font for the Chinese texts before it arrived');
    release();
    await waitShown(page, LanguageName, '简体中文');
    await notice.waitFor({ state: 'hidden' });
    assert.ok(own.requested().includes(ChineseFont), 'the Chinese font fetched at the switch');
    t.diagnostic(`the switch to Chinese downloads ${own.sentBytes() - before} bytes more`);
    if (process.env.PASTURE_WEB_SHOTS) await page.screenshot({ path: join(process.env.PASTURE_WEB_SHOTS, 'web-chinese.png') });
    assert.deepEqual(problems, []);
    await context.close();
    await own.close();
  });

  test('a Chinese font that cannot be fetched is said, and the game plays in English', async () => {
    // The page served without its fonts folder, as a careless upload would leave it.
    const folder = mkdtempSync(join(tmpdir(), 'pasture-page-'));
    cpSync(pageDir, folder, { recursive: true, filter: (from) => !relative(pageDir, from).startsWith('fonts') });
    const own = await serve(folder);
    const context = await browser.newContext({ viewport, locale: 'zh-CN' });
    const page = await context.newPage();
    const errors = [];
    const warnings = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.on('console', (message) => { if (message.type() === 'warning') warnings.push(message.text()); });
    await openGame(page, () => page.goto(own.url));
    const notice = page.locator('#notice');
    await notice.waitFor({ state: 'visible' });
    assert.match(await notice.textContent(), /无法下载中文字体/);
    await click(page, SettingButton);
    await waitShown(page, LanguageName, 'English');
    assert.ok(warnings.some((line) => /font for 'zh-cn' is not here \(fonts\/wqy-microhei.ttc: the server answered 404\)/.test(line)),
      `a warning says why: ${warnings}`);
    assert.deepEqual(errors, []);
    await context.close();
    await own.close();
    rmSync(folder, { recursive: true });
  });

  test('its manifest and icons make it installable', async () => {
    // A profile on disk: Chromium installs nothing from a private window, which a new context is.
    const profile = mkdtempSync(join(tmpdir(), 'pasture-profile-'));
    const context = await chromium.launchPersistentContext(profile, { ...launchOptions, viewport });
    const page = context.pages()[0] || await context.newPage();
    watch(page);
    await page.addInitScript(() => {
      window.installPrompted = false;
      window.addEventListener('beforeinstallprompt', () => { window.installPrompted = true; });
    });
    await openGame(page, () => page.goto(server.url));
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const response = await fetch(link.href);
      const parsed = await response.json();
      const icons = await Promise.all(parsed.icons.map(async (icon) => {
        const image = await fetch(new URL(icon.src, link.href));
        const type = image.headers.get('Content-Type');
        const bitmap = type.startsWith('image/png') ? await createImageBitmap(await image.blob()) : null;
        return { ...icon, ok: image.ok, type, drawn: bitmap && `${bitmap.width}x${bitmap.height}` };
      }));
      return { ...parsed, icons, start: new URL(parsed.start_url, link.href).href };
    });
    assert.equal(manifest.name, 'Pasture');
    assert.ok(manifest.short_name);
    assert.equal(manifest.start, server.url, 'it starts at the page');
    assert.ok(['standalone', 'fullscreen', 'minimal-ui'].includes(manifest.display), `display ${manifest.display}`);
    for (const icon of manifest.icons) {
      assert.ok(icon.ok, `icon ${icon.src} is served`);
      assert.match(icon.type, /^image\//);
      assert.ok(icon.sizes === 'any' || icon.sizes === icon.drawn, `icon ${icon.src}: sizes ${icon.sizes}, drawn ${icon.drawn}`);
    }
    for (const size of ['192x192', '512x512']) {
      assert.ok(manifest.icons.some((icon) => icon.type === 'image/png' && icon.sizes === size), `a ${size} PNG icon`);
    }
    // Chromium's own verdict, as its install button takes it.
    const cdp = await context.newCDPSession(page);
    const { errors } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, [], 'Chromium reads the manifest without complaint');
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'Chromium finds the page installable');
    // The page's own sign that the browser would offer to install it.
    await page.waitForFunction(() => window.installPrompted, null, { timeout: 30000 });
    assert.deepEqual(problems, []);
    await context.close();
    rmSync(profile, { recursive: true });
  });

  // The canvas has the pixels the picture shows, and taps still land where buttons are drawn.
  const sizes = [
    { name: 'a phone at 2x', viewport: { width: 450, height: 800 }, scale: 2, canvas: [900, 1600] },
    { name: 'a phone at 3x, held to twice the design size', viewport: { width: 450, height: 800 }, scale: 3,
      canvas: [1080, 1920] },
    { name: 'a large window at 1x, held to the design size', viewport: { width: 1080, height: 1920 }, scale: 1,
      canvas: [540, 960] },
  ];
  for (const size of sizes) {
    test(`canvas size: ${size.name}`, async () => {
      const context = await browser.newContext({ viewport: size.viewport, deviceScaleFactor: size.scale });
      const page = await context.newPage();
      await openGame(page, () => page.goto(server.url));
      await page.waitForFunction(([w, h]) => Module.canvas.width === w && Module.canvas.height === h, size.canvas,
        { timeout: 10000 });
      assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), size.canvas);
      await click(page, UpgradeButton);
      await waitActive(page, UpgradeDialog, true);
      await context.close();
    });
  }

  // A figure for the record, not a limit: frames a second and cores kept busy (by the browser
  // this test runs, with its GPU process drawing on the CPU) over five seconds of play, at one
  // and two device pixels per CSS pixel.
  for (const scale of [1, 2]) {
    test(`frame rate and CPU at ${scale}x`, async (t) => {
      const context = await browser.newContext({ viewport: { width: 450, height: 800 }, deviceScaleFactor: scale });
      const page = await context.newPage();
      await openGame(page, () => page.goto(server.url));
      const started = { cpu: treeCpuSeconds(process.pid), at: performance.now() };
      const frames = await page.evaluate(() => new Promise((done) => {
        let count = 0;
        const end = performance.now() + 5000;
        const frame = (now) => {
          count += 1;
          if (now < end) requestAnimationFrame(frame);
          else done(count);
        };
        requestAnimationFrame(frame);
      }));
      const seconds = (performance.now() - started.at) / 1000;
      const cores = (treeCpuSeconds(process.pid) - started.cpu) / seconds;
      const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      t.diagnostic(`${scale}x: canvas ${canvas[0]}x${canvas[1]}, ${(frames / seconds).toFixed(1)} fps, ${cores.toFixed(1)} cores busy`);
      await context.close();
    });
  }

  // A figure for the record, not a limit: the longest gap between two of the game's frames from its
  // first frame (which opens the loading scene, timed on its own) to a second of play.
  test('the start\'s largest frame gap', async (t) => {
    const context = await browser.newContext({ viewport });
    const page = await context.newPage();
    await page.addInitScript(() => {
      window.gameFrames = [];  // when each run of the game's main loop began and ended
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) => request((now) => {
        if (callback.name !== 'Browser_mainLoop_runner') return callback(now);
        const began = performance.now();
        callback(now);
        window.gameFrames.push([began, performance.now()]);
      });
    });
    await openGame(page, () => page.goto(server.url));
    // Frames of a second of play after the game scene showed.
    await page.evaluate(() => { window.gameShown = performance.now(); });
    await page.waitForFunction(() => window.gameFrames.at(-1)[0] > window.gameShown + 1000, null, { polling: 'raf' });
    const frames = await page.evaluate(() => window.gameFrames);
    const gaps = frames.slice(2).map(([began], i) => began - frames[i + 1][0]);
    const largest = Math.max(...gaps);
    t.diagnostic(`largest gap ${largest.toFixed(1)} ms at frame ${gaps.indexOf(largest) + 2} of ${frames.length}; ` +
      `first frame ${(frames[0][1] - frames[0][0]).toFixed(0)} ms`);
    await context.close();
  });

  // The farm moves as a code: copied in one browser, opened by the desktop program, which makes a
  // change and writes a code of its own, which opens in another browser.
  test('a farm code moves the farm from the browser to the window and back', async () => {
    const program = process.env.PASTURE_PROGRAM || join(checkout, 'build/dev/pasture');
    assert.ok(existsSync(program), `no desktop program at ${program}: run 'make build' first`);
    const SettingBtn = 'Canvas/TopBg/SettingBtn';
    const Backups = 'Canvas/Dialogs/BackupDialog';
    const Confirm = 'Canvas/Dialogs/ImportConfirmDialog';
    const Notation = 'Canvas/Dialogs/SettingDialog/Content/Notation/Name';
    const openBackups = async (page) => {
      await click(page, SettingBtn);
      await click(page, 'Canvas/Dialogs/SettingDialog/Content/Features/Backups');
      await waitActive(page, Backups, true);
    };

    const from = await browser.newContext({ viewport: { width: 450, height: 800 } });
    await from.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
    const a = await from.newPage();
    watch(a);
    await openGame(a, () => a.goto(server.url));
    await click(a, UpgradeButton);
    await waitActive(a, UpgradeDialog, true);
    const upgraded = await buyUpgrade(a);
    await click(a, DialogClose);
    await waitActive(a, UpgradeDialog, false);
    await openBackups(a);
    await click(a, `${Backups}/Content/Copy`);
    // The tap is handled at the next frame and the browser writes its clipboard after that.
    let code = '';
    for (const deadline = Date.now() + 10000; !code.startsWith('PASTURE-FARM-1:') && Date.now() < deadline;) {
      code = await a.evaluate(async () => {
        await new Promise((resolve) => requestAnimationFrame(resolve));
        return navigator.clipboard.readText();
      });
    }
    assert.match(code, /^PASTURE-FARM-1:/);
    await from.close();

    // The desktop program opens it, as its import does, and writes it back with one setting changed.
    const folder = mkdtempSync(join(tmpdir(), 'pasture-code-'));
    try {
      writeFileSync(join(folder, 'browser.code'), code);
      writeFileSync(join(folder, 'script.txt'), [
        `import ${join(folder, 'browser.code')}`,
        `export ${join(folder, 'imported.code')}`,
        'wait 0.5', `tap ${SettingBtn}`, 'wait 0.5',
        'tap Canvas/Dialogs/SettingDialog/Content/Notation/Right', 'wait 0.5',
        `export ${join(folder, 'window.code')}`, ''].join('\n'));
      execFileSync(program, ['--headless', '--scene', 'Game', '--data-dir', join(folder, 'data'),
        '--script', join(folder, 'script.txt')], { stdio: ['ignore', 'ignore', 'pipe'] });
      // The desktop holds exactly the browser's farm; only the times its start stores move on.
      const moving = new Set(['latestTimeSeen', 'lastGameTime']);
      const rows = (farm) => farm.prefs.filter(([key]) => !moving.has(key));
      const sent = farmOfCode(code);
      const received = farmOfCode(readFileSync(join(folder, 'imported.code'), 'utf8'));
      assert.deepEqual(rows(received), rows(sent), 'every preference arrived in the window');
      assert.equal(received.record, sent.record, 'the save record arrived in the window');
      const back = readFileSync(join(folder, 'window.code'), 'utf8');

      const to = await browser.newContext({ viewport: { width: 450, height: 800 } });
      const b = await to.newPage();
      watch(b);
      await openGame(b, () => b.goto(server.url));
      await openBackups(b);
      await click(b, `${Backups}/Content/Paste`);
      await b.locator('#paste-box').waitFor({ state: 'visible' });
      await b.locator('#paste-code').fill(back);
      await b.locator('#paste-read').click();
      await waitActive(b, Confirm, true);
      assert.equal((await node(b, `${Confirm}/Content/Level`)).text, `Level ${sent.prefs.find(([key]) => key === 'gameLevel')?.[2] ?? 1}`);
      // The page loads again on the window's farm: its upgrade and its notation.
      await openGame(b, () => Promise.all([b.waitForNavigation({ timeout: 60000 }), click(b, `${Confirm}/Content/Yes`)]));
      await click(b, SettingBtn);
      await waitActive(b, 'Canvas/Dialogs/SettingDialog', true);
      assert.match((await node(b, Notation)).text, /1\.50e6/);
      await click(b, 'Canvas/Dialogs/SettingDialog/Content/CloseBtn');
      await waitActive(b, 'Canvas/Dialogs/SettingDialog', false);
      await click(b, UpgradeButton);
      await waitActive(b, UpgradeDialog, true);
      assert.equal((await node(b, DialogTitle)).text + '|' + (await node(b, DialogCows)).text, upgraded,
        'the upgrade made in the first browser');
      assert.deepEqual(problems, []);
      await to.close();
    } finally {
      rmSync(folder, { recursive: true, force: true });
    }
  });

  test('stops while the tab is hidden and goes on when it is shown', async () => {
    const context = await browser.newContext({ viewport: { width: 450, height: 800 } });
    const page = await context.newPage();
    await openGame(page, () => page.goto(server.url));
    const setHidden = (hidden) => page.evaluate((value) => {
      Object.defineProperty(document, 'hidden', { value, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    const ran = async () => Number(/ran ([\d.]+) s/.exec((await summary(page)).line)[1]);

    await setHidden(true);
    const hidden = await ran();
    await page.waitForTimeout(1500);
    assert.equal(await ran(), hidden, 'no game time passes while hidden');
    await setHidden(false);
    await page.waitForTimeout(1500);
    assert.ok((await ran()) > hidden, 'the game goes on when shown');
    await context.close();
  });
});
