// The page in headless Chromium: Debian's browser, driven by puppeteer-core, against the built page
// served from 127.0.0.1 by a server of this test's own that stops with it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { execFileSync, spawn } from 'node:child_process';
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
let versionReads = 0;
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
    // The realtime database of the version check, on another origin's terms: it lets any page read it.
    if (name === '/db/qrvVersion.json') {
      versionReads += 1;
      return reply.writeHead(200, { 'content-type': 'application/json', 'access-control-allow-origin': '*' })
        .end(JSON.stringify('99.0.0'));
    }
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
const until = (page, test, what, timeout = 20000, ...args) => page.waitForFunction(test, { timeout, polling: 100 }, ...args).catch(() => {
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

// The quit popup's button and the start button, in virtual pixels.
const QUIT_OK = [230, 730];
const START = [360, 840];

async function startBattle(page) {
  await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).panels._PanStart, 'the start panel');
  await tapVirtual(page, ...START);
  await until(page, () => document.title.startsWith('Zibbet Defense - '), 'the battle');
}

const notice = (page) => page.evaluate(() => {
  const box = document.getElementById('notice');
  return box.style.display === 'flex' ? box.innerText : '';
});

test('a second tab says the game is open in another, and starts once that one is closed', async () => {
  const first = await browser.newPage();
  await open(first);
  const second = await browser.newPage();
  await second.setViewport({ width: 720, height: 1280 });
  await second.goto(`${origin}/`, { waitUntil: 'load' });
  await until(second, () => document.getElementById('notice').innerText.includes('open in another tab'), 'the notice');
  assert.equal(await second.evaluate(() => Boolean(Module.calledRun)), false, 'the second game must not start');
  await shot(second, 'other-tab.png');
  await first.close();
  await until(second, () => Module.calledRun && document.getElementById('notice').style.display === 'none',
    'the game in the second tab', 30000);
  await second.close();
});

test('hiding stops the game until it is shown; quitting keeps the saves and says the tab can be closed', async () => {
  const page = await browser.newPage();
  await open(page);
  await startBattle(page);
  await page.keyboard.press('1');
  await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).gridUse.filter((r) => r > 0).length >= 1,
    'a unit on the board');
  const placed = (await dump(page)).gridUse.filter((r) => r > 0).length;
  // Hidden, the game stands still as in the background; shown again, it goes on.
  await page.evaluate(() => Module._zibbet_page_hidden(1));
  const hiddenAt = (await dump(page)).gameTime;
  await new Promise((resolve) => setTimeout(resolve, 500));
  assert.equal((await dump(page)).gameTime, hiddenAt, 'the game runs while hidden');
  await page.evaluate(() => Module._zibbet_page_hidden(0));
  await until(page, (at) => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).gameTime > at, 'the game after its return',
    20000, hiddenAt);
  await page.keyboard.press('Escape');
  await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).panels._PanQuit, 'the quit popup');
  await tapVirtual(page, ...QUIT_OK);
  await until(page, () => document.getElementById('notice').innerText.includes('You can close this tab'), 'the closing page');
  assert.equal(await page.evaluate(() => Module.zibbetLastSync), 'ok');
  await shot(page, 'closed.png');
  // Hiding and showing the ended page reaches no game.
  await page.evaluate(() => { Module._zibbet_page_hidden(1); Module._zibbet_page_hidden(0); });
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 30000 });
  await startBattle(page);
  assert.equal((await dump(page)).gridUse.filter((r) => r > 0).length, placed, 'the units after quitting');
  await page.close();
});

test('storage that refuses the saves shows the save notice until it takes them again', async () => {
  const page = await browser.newPage();
  await open(page);
  await startBattle(page);
  await page.evaluate(() => {
    window.keptSyncfs = FS.syncfs;
    FS.syncfs = (populate, done) => {
      const full = new Error('the quota is used up');
      full.name = 'QuotaExceededError';
      setTimeout(() => done(full), 0);
    };
  });
  await page.keyboard.press('1');
  await until(page, () => String(JSON.parse(UTF8ToString(Module._zibbet_state_dump())).saveTrouble)
    .includes("the browser's storage: QuotaExceededError"), 'the save notice');
  await new Promise((resolve) => setTimeout(resolve, 300));
  await shot(page, 'storage-refused.png');
  await page.evaluate(() => { FS.syncfs = window.keptSyncfs; });
  await page.keyboard.press('1');
  await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).saveTrouble === null, 'the notice gone');
  await page.close();
});

// The games server, as CI builds it natively; its origin setting lets this page's origin call it.
const serverBinary = process.env.ZIBBET_SERVER ?? path.resolve(import.meta.dirname, '../../build/dev/src/server/zibbet-server');

test('the version check and the games server are reached through fetch', { skip: !existsSync(serverBinary) && 'no zibbet-server built' }, async () => {
  const folder = await mkdtemp(path.join(tmpdir(), 'zibbet-games-server-'));
  const portFile = path.join(folder, 'port');
  const games = spawn(serverBinary, ['--listen', '127.0.0.1:0', '--port-file', portFile, '--database', path.join(folder, 'games.db'),
    '--token-key', path.join(folder, 'token.key'), '--allow-origin', origin], { stdio: 'inherit' });
  try {
    let port = '';
    for (let i = 0; i < 100 && !port; ++i) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      port = await readFile(portFile, 'utf8').then((text) => text.trim()).catch(() => '');
    }
    assert.ok(port, 'the games server did not start');
    const gamesUrl = `http://127.0.0.1:${port}`;
    const page = await browser.newPage();
    await page.evaluateOnNewDocument((url, db) => { window.zibbetArguments = ['--games-service', url, '--db-endpoint', db]; },
      gamesUrl, `${origin}/db`);
    const reads = versionReads;
    await open(page);
    await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).panels.PanVersion, 'the new version popup');
    assert.equal(versionReads, reads + 1);
    await shot(page, 'new-version.png');
    // Signing in at the start registers this browser's device: a preflighted cross-origin POST.
    const accounts = async () => {
      const metrics = await (await fetch(`${gamesUrl}/v1/metrics`)).text();
      return metrics.split('\n').filter((line) => line.includes('/v1/accounts') && line.includes('status="201"')).length;
    };
    for (let i = 0; i < 100 && (await accounts()) === 0; ++i) await new Promise((resolve) => setTimeout(resolve, 100));
    assert.ok((await accounts()) > 0, 'no account was made through the page');
    await page.close();
  } finally {
    games.kill('SIGTERM');
    await new Promise((resolve) => games.once('exit', resolve));
    await rm(folder, { recursive: true, force: true });
  }
});

// The settings button above the board, and the export and import buttons of the settings panel.
const SETTINGS = [430, 230];
const EXPORT = [190, 469];
const IMPORT = [530, 469];
const CREATE_MENU = [52, 1230];
const KOREAN = [275, 1131];
const ENGLISH = [105, 1131];

const units = async (page) => (await dump(page)).gridUse.filter((r) => r > 0).length;

test('the settings panel exports the game as a download and imports it back', async () => {
  const page = await browser.newPage();
  const folder = await mkdtemp(path.join(tmpdir(), 'zibbet-downloads-'));
  try {
    const cdp = await page.createCDPSession();
    await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
    await open(page);
    await startBattle(page);
    await page.keyboard.press('1');
    await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).gridUse.filter((r) => r > 0).length >= 2,
      'a unit on the board');
    const exported = await units(page);
    await tapVirtual(page, ...SETTINGS);
    await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).panels._PanBaseSet, 'the settings panel');
    if (shotDir) {
      await new Promise((resolve) => setTimeout(resolve, 2500));  // past the wave's banner
      await shot(page, 'settings.png');
      await tapVirtual(page, ...KOREAN);
      await new Promise((resolve) => setTimeout(resolve, 300));
      await shot(page, 'settings-ko.png');
      await tapVirtual(page, ...ENGLISH);
    }
    await tapVirtual(page, ...EXPORT);
    const file = path.join(folder, 'zibbet-save.json');
    for (let i = 0; i < 100 && !existsSync(file); ++i) await new Promise((resolve) => setTimeout(resolve, 100));
    const records = JSON.parse(await readFile(file, 'utf8'));
    assert.equal(Object.keys(records).length, 12, 'the twelve records');

    await tapVirtual(page, ...CREATE_MENU);
    await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).panels._PanBaseCreateNemo, 'the creation panel');
    await page.keyboard.press('1');
    await page.keyboard.press('1');
    await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).gridUse.filter((r) => r > 0).length >= 4,
      'more units after the export');
    const pick = async (name) => {
      if (!(await dump(page)).panels._PanBaseSet) await tapVirtual(page, ...SETTINGS);
      await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).panels._PanBaseSet, 'the settings panel');
      const [chooser] = await Promise.all([page.waitForFileChooser({ timeout: 10000 }), tapVirtual(page, ...IMPORT)]);
      await chooser.accept([name]);
      await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).panels.PopUpMsg, 'the import message');
    };
    // A broken file changes nothing.
    const broken = path.join(folder, 'broken.json');
    await writeFile(broken, '{"not": "a saved game"}');
    const before = await units(page);
    await pick(broken);
    await shot(page, 'import-refused.png');
    assert.equal(await units(page), before, 'a refused import changes nothing');
    await page.keyboard.press('Escape');  // the message
    await pick(file);
    await shot(page, 'imported.png');
    assert.equal(await units(page), exported, 'the exported board is back');
    await page.close();
  } finally {
    await rm(folder, { recursive: true, force: true });
  }
});
