// The page in headless Chromium: Debian's browser, driven by puppeteer-core, against the built page
// served from 127.0.0.1 by a server of this test's own that stops with it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const pageDir = process.env.ZIBBET_PAGE_DIR ?? path.resolve(import.meta.dirname, '../../build/web/page');
const shotDir = process.env.ZIBBET_SHOT_DIR ?? '';
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.ttf': 'font/ttf',
};

let server;
let origin;
let browser;
let profile;

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {}
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

before(async () => {
  assert.ok(existsSync(path.join(pageDir, 'zibbet.wasm')), `no built page in ${pageDir}`);
  server = createServer(async (request, reply) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(pageDir, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(pageDir)) return reply.writeHead(403).end();
    try {
      const body = await readFile(file);
      reply.writeHead(200, { 'content-type': types[path.extname(file)] ?? 'application/octet-stream' }).end(body);
    } catch {
      reply.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  profile = await mkdtemp(path.join(tmpdir(), 'zibbet-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses to start as root otherwise
  browser = await puppeteer.launch({ executablePath: chromiumPath(), headless: true, args, ignoreDefaultArgs: ['--headless=new'] });
});

after(async () => {
  await browser?.close();
  await new Promise((resolve) => server?.close(resolve) ?? resolve());
  if (profile) await rm(profile, { recursive: true, force: true });
});

// Opens the page and waits for the game's first frames.
async function open(page, viewport = { width: 720, height: 1280 }) {
  await page.setViewport(viewport);
  await page.goto(`${origin}/`, { waitUntil: 'load' });
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun && document.title.startsWith('Zibbet Defense'), { timeout: 30000 });
}

const dump = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._zibbet_state_dump())));
const until = (page, test, what, timeout = 20000) => page.waitForFunction(test, { timeout, polling: 100 }).catch(() => {
  throw new Error(`timed out waiting for ${what}`);
});

// A click at a virtual pixel of the 720 x 1280 screen, wherever the letterbox put it.
async function tapVirtual(page, x, y, touch = false) {
  const at = await page.evaluate((vx, vy) => {
    const box = Module.canvas.getBoundingClientRect();
    const scale = Math.min(box.width / 720, box.height / 1280);
    return { x: box.left + (box.width - 720 * scale) / 2 + vx * scale, y: box.top + (box.height - 1280 * scale) / 2 + vy * scale };
  }, x, y);
  if (touch) await page.touchscreen.tap(at.x, at.y);
  else await page.mouse.click(at.x, at.y);
}

async function shot(page, name) {
  if (shotDir) await page.screenshot({ path: path.join(shotDir, name) });
}

test('the game starts and keeps four placed units across two reloads', async () => {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await open(page);
  assert.equal(await page.title(), 'Zibbet Defense');
  await shot(page, 'title.png');

  await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).panels._PanStart, 'the start panel');
  await tapVirtual(page, 360, 840);  // the start button
  await until(page, () => document.title.startsWith('Zibbet Defense - '), 'the battle');
  for (let i = 0; i < 4; ++i) await page.keyboard.press('1');
  await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).gridUse.filter((r) => r > 0).length >= 5,
    'four more units on the board');
  const placed = (await dump(page)).gridUse;
  await shot(page, 'battle.png');

  for (let reload = 0; reload < 2; ++reload) {
    // Switching away is the game's background: it saves, and the page keeps the saves in IndexedDB.
    await page.evaluate(() => { Module.zibbetLastSync = ''; Module._zibbet_page_hidden(1); Module.zibbetPersistNow(); });
    await until(page, () => Module.zibbetLastSync === 'ok', 'the sync');
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 30000 });
    await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).panels._PanStart, 'the start panel');
    await tapVirtual(page, 360, 840);
    await until(page, () => document.title.startsWith('Zibbet Defense - '), 'the battle');
    const board = (await dump(page)).gridUse;
    assert.deepEqual(board.filter((r) => r > 0).length, placed.filter((r) => r > 0).length, `units after reload ${reload + 1}`);
  }
  assert.deepEqual(errors, []);
  await page.close();
});

test('a tap in a phone-sized viewport starts the game', async () => {
  const page = await browser.newPage();
  await page.emulate({ viewport: { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile' });
  await page.goto(`${origin}/`, { waitUntil: 'load' });
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 30000 });
  await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).panels._PanStart, 'the start panel');
  await tapVirtual(page, 360, 840, true);
  await until(page, () => document.title.startsWith('Zibbet Defense - '), 'the battle after a tap');
  await shot(page, 'phone.png');
  await page.close();
});
