// The page in headless Chromium: Debian's browser, driven by puppeteer-core, against the built page
// served from 127.0.0.1 by a server of this test's own that stops with it.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { readFile, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const pageDir = process.env.ZIBBET_PAGE_DIR ?? path.resolve(import.meta.dirname, '../../build/web/page');
const shotDir = process.env.ZIBBET_SHOT_DIR ?? '';
// The native game, for comparing pictures; the comparison is skipped without it.
const native = process.env.ZIBBET_NATIVE ?? '';
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.ttf': 'font/ttf',
};

let server;
let origin;
let versionReads = 0;
const asked = [];  // every path the page asked the server for, in order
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

// Serves the built page on 127.0.0.1; resolves to the server once it listens. `alter` may change a
// file's bytes on their way out.
async function servePage(askedFor = () => {}, alter = (name, body) => body) {
  const served = createServer(async (request, reply) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    askedFor(name);
    // The realtime database of the version check, on another origin's terms: it lets any page read it.
    if (name === '/db/qrvVersion.json') {
      versionReads += 1;
      return reply.writeHead(200, { 'content-type': 'application/json', 'access-control-allow-origin': '*' })
        .end(JSON.stringify('99.0.0'));
    }
    const file = path.join(pageDir, path.normalize(name === '/' ? '/index.html' : name));
    if (!file.startsWith(pageDir)) return reply.writeHead(403).end();
    try {
      const body = alter(name, await readFile(file));
      reply.writeHead(200, { 'content-type': types[path.extname(file)] ?? 'application/octet-stream' }).end(body);
    } catch {
      reply.writeHead(404).end();
    }
  });
  await new Promise((resolve) => served.listen(0, '127.0.0.1', resolve));
  return served;
}

before(async () => {
  assert.ok(existsSync(path.join(pageDir, 'zibbet.wasm')), `no built page in ${pageDir}`);
  server = await servePage((name) => asked.push(name));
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

// A click where a player's would reach the named object, once it takes taps.
async function tapObject(page, name, touch = false) {
  let at;
  for (const end = Date.now() + 20000; ; await sleep(100)) {
    at = await page.evaluate((n) => JSON.parse(UTF8ToString(Module._zibbet_tap_point(allocateUTF8(n)))), name);
    if (!at.error) break;
    if (Date.now() > end) throw new Error(`${name} never took taps: ${at.error}`);
  }
  await tapVirtual(page, at.x, at.y, touch);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A page of its own browser storage, as a player's first visit.
async function freshPage() {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('close', () => context.close().catch(() => {}));
  return page;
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
  assert.ok(!asked.includes('/NanumGothic.ttf'), 'the game\'s own texts need only the packed font');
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

// How much of a screenshot is drawn in something other than its corner's colour.
const drawnShare = (page, b64) => page.evaluate(async (png) => {
  const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${png}`)).blob());
  const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
  context.drawImage(bitmap, 0, 0);
  const { data } = context.getImageData(0, 0, bitmap.width, bitmap.height);
  let other = 0;
  for (let i = 0; i < data.length; i += 4)
    if (Math.abs(data[i] - data[0]) + Math.abs(data[i + 1] - data[1]) + Math.abs(data[i + 2] - data[2]) > 30) ++other;
  return other / (data.length / 4);
}, b64);

test('after the first visit the page starts offline from its service worker, the whole font too', async () => {
  // An origin of its own, so its worker and caches start empty, and a server this test can stop.
  const own = await servePage();
  const port = own.address().port;
  const page = await freshPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  try {
    await page.setViewport({ width: 720, height: 1280 });
    await page.goto(`http://127.0.0.1:${port}/`, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 30000 });
    await page.evaluate(() => navigator.serviceWorker.ready);
    // The worker takes this first visit's page too, so what it fetches later (the whole font) is kept.
    await until(page, () => navigator.serviceWorker.controller !== null, 'the worker to take the page', 10000);
    const kept = await page.evaluate(async () => {
      const missing = [];
      for (const file of ['./', 'zibbet.js', 'zibbet.wasm', 'zibbet.data', 'manifest.webmanifest', 'icon.png'])
        if (!(await caches.match(file))) missing.push(file);
      return missing;
    });
    assert.deepEqual(kept, [], 'files the worker did not keep');
    const fontBytes = (await readFile(path.join(pageDir, 'NanumGothic.ttf'))).length;
    const fetchFont = () => page.evaluate(() => fetch('NanumGothic.ttf').then((r) => (r.ok ? r.arrayBuffer() : null))
      .then((b) => (b ? b.byteLength : 0)).catch(() => -1));
    assert.equal(await fetchFont(), fontBytes, 'the whole font online');
    await until(page, () => caches.match('NanumGothic.ttf').then((r) => Boolean(r)), 'the whole font kept');

    own.closeAllConnections();
    await new Promise((resolve) => own.close(resolve));
    await assert.rejects(fetch(`http://127.0.0.1:${port}/`), 'the server still answers');

    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 30000 });
    assert.equal(await page.title(), 'Zibbet Defense');
    await startBattle(page);
    await sleep(500);
    const picture = await page.screenshot({ encoding: 'base64' });
    await shot(page, 'offline.png');
    assert.ok((await drawnShare(page, picture)) > 0.3, 'the battle is drawn offline');
    assert.equal(await fetchFont(), fontBytes, 'the whole font offline');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
    if (own.listening) await new Promise((resolve) => own.close(resolve));
  }
});

test('a new build is kept whole beside the old one and used once no page of the old is open', async () => {
  let build = 'first';
  const own = await servePage(() => {}, (name, body) => {
    if (build === 'first') return body;
    if (name === '/service-worker.js') return Buffer.from(String(body).replace(/zibbet-[0-9a-f]+/, 'zibbet-second'));
    if (name === '/zibbet.js') return Buffer.concat([body, Buffer.from('\n// the second build\n')]);
    return body;
  });
  const context = await browser.createBrowserContext();
  const url = `http://127.0.0.1:${own.address().port}/`;
  const visit = async () => {
    const page = await context.newPage();
    await page.setViewport({ width: 720, height: 1280 });
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 30000 });
    await until(page, () => navigator.serviceWorker.controller !== null, 'the worker to take the page', 10000);
    return page;
  };
  // What the page's worker serves, and the sets it keeps.
  const served = (page) => page.evaluate(async () => ({
    second: (await (await fetch('zibbet.js')).text()).includes('the second build'),
    caches: (await caches.keys()).length,
  }));
  try {
    let page = await visit();
    assert.deepEqual(await served(page), { second: false, caches: 1 });

    build = 'second';
    // As the browser looks for a new worker now and then while the page is open.
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await until(page, () => navigator.serviceWorker.getRegistration().then((r) => Boolean(r && r.waiting)),
      'the second build\'s worker', 30000);
    assert.deepEqual(await served(page), { second: false, caches: 2 }, 'the open page keeps its own build');

    await page.close();
    page = await visit();
    await until(page, () => caches.keys().then((names) => names.length === 1), 'the first build\'s files gone');
    assert.deepEqual(await served(page), { second: true, caches: 1 }, 'the next start is the second build');
    await startBattle(page);
  } finally {
    for (const page of await context.pages()) await page.close();
    await context.close();
    await new Promise((resolve) => own.close(resolve));
  }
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
  // Earlier tests left units on this profile's board: wait for the one this key places, not any.
  const before = (await dump(page)).gridUse.filter((r) => r > 0).length;
  await page.keyboard.press('1');
  await until(page, (count) => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).gridUse.filter((r) => r > 0).length > count,
    'a unit on the board', 20000, before);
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

test('the Korean setting is kept and the game speaks Korean after a reload', async () => {
  const page = await freshPage();
  await open(page);
  await tapObject(page, 'BtnStart');
  await until(page, () => document.title.startsWith('Zibbet Defense - Wave '), 'the battle in English');
  await tapObject(page, 'SprMenuSet');
  await tapObject(page, 'ToggleLangK');
  await until(page, () => JSON.parse(UTF8ToString(Module._zibbet_state_dump())).panels !== undefined, 'a state');
  await page.evaluate(() => { Module.zibbetLastSync = ''; Module._zibbet_page_hidden(1); Module.zibbetPersistNow(); });
  await until(page, () => Module.zibbetLastSync === 'ok', 'the sync');
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 30000 });
  await tapObject(page, 'BtnStart');
  await until(page, () => /^Zibbet Defense - \d+층$/.test(document.title), 'the battle in Korean');
  assert.equal((await dump(page)).G_Lang_S[0], '이병', 'the text table in Korean');
  await page.close();
});

test('a name with letters the packed font lacks fetches the whole font and shows them', async () => {
  const page = await freshPage();
  const errors = [];
  page.on('console', (m) => { if (/not shown/.test(m.text())) errors.push(m.text()); });
  const before = asked.length;
  await page.setViewport({ width: 720, height: 1280 });
  await page.evaluateOnNewDocument(() => { window.zibbetArguments = ['--player-name', '뷁 쀍']; });
  await page.goto(`${origin}/`, { waitUntil: 'load' });
  await page.waitForFunction(() => typeof Module !== 'undefined' && Module.calledRun, { timeout: 30000 });
  await tapObject(page, 'BtnStart');
  await until(page, () => document.title.startsWith('Zibbet Defense - '), 'the battle');
  assert.ok(!asked.slice(before).includes('/NanumGothic.ttf'), 'not fetched before a text needs it');
  await tapObject(page, 'SprMenuSet');
  await tapObject(page, 'BtnStatistics');  // its first line is the player's name
  for (const end = Date.now() + 20000; !asked.slice(before).includes('/NanumGothic.ttf') && Date.now() < end;) await sleep(100);
  assert.ok(asked.slice(before).includes('/NanumGothic.ttf'), 'the whole font was fetched');
  await sleep(500);
  await shot(page, 'whole-font.png');
  assert.deepEqual(errors, []);
  await page.close();
});

// The native game's battle, drawn headless at several moments: what changes between them moves, and
// the rest must look the same in the browser, within the few levels SDL's blitters round apart.
async function nativeBattle() {
  const work = await mkdtemp(path.join(tmpdir(), 'zibbet-native-'));
  try {
    const script = ['wait 1.1', 'tap BtnStart', 'wait 0.3'];
    for (let i = 0; i < 12; ++i) script.push(`screenshot ${work}/battle-${i}.png`, 'wait 0.25');
    const run = spawnSync(native, ['--headless', '--data-dir', `${work}/data`, '--games-service-dir', `${work}/gs`,
      '--seed', '1', '--lang', 'en', '--now', '2027-01-02 10:00:00', '--script', '-'],
    { input: script.join('\n') + '\n', encoding: 'utf8', timeout: 60000 });
    assert.equal(run.status, 0, `the native game's screenshots: ${run.stderr}`);
    return await Promise.all([...Array(12).keys()].map(async (i) => (await readFile(`${work}/battle-${i}.png`)).toString('base64')));
  } finally {
    await rm(work, { recursive: true, force: true });
  }
}

// Compares in a page, where the browser decodes PNGs. Still pixels are those the same in every native
// shot, and a few pixels away from any that changed. Gives how many still pixels the browser drew
// more than `levels` apart, the largest such difference, and where they are as a picture.
async function compareStill(page, nativeShots, browserShot, levels) {
  return page.evaluate(async (shots, mine, levels) => {
    const pixels = async (b64) => {
      const bitmap = await createImageBitmap(await (await fetch(`data:image/png;base64,${b64}`)).blob());
      const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const natives = await Promise.all(shots.map(pixels));
    const browser = await pixels(mine);
    const { width, height } = natives[0];
    if (browser.width !== width || browser.height !== height) return { error: `${browser.width}x${browser.height} against ${width}x${height}` };
    const a = natives[0].data;
    const off = (x, i, y, j) => Math.max(Math.abs(x[i] - y[j]), Math.abs(x[i + 1] - y[j + 1]), Math.abs(x[i + 2] - y[j + 2]));
    const moving = new Uint8Array(width * height);
    for (const other of natives.slice(1))
      for (let p = 0; p < moving.length; ++p) if (off(a, p * 4, other.data, p * 4) > levels) moving[p] = 1;
    const near = new Uint8Array(moving.length);
    const reach = 4;
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        if (!moving[y * width + x]) continue;
        for (let ny = Math.max(0, y - reach); ny <= Math.min(height - 1, y + reach); ++ny)
          for (let nx = Math.max(0, x - reach); nx <= Math.min(width - 1, x + reach); ++nx) near[ny * width + nx] = 1;
      }
    const picture = new ImageData(width, height);
    let still = 0, wrong = 0, worst = 0;
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        const p = y * width + x;
        picture.data[p * 4 + 3] = 255;
        if (near[p]) {
          picture.data[p * 4 + 2] = 96;
          continue;
        }
        ++still;
        const d = off(a, p * 4, browser.data, p * 4);
        if (d > levels) {
          ++wrong;
          picture.data[p * 4] = 255;
        }
        worst = Math.max(worst, d);
      }
    const canvas = new OffscreenCanvas(width, height);
    canvas.getContext('2d').putImageData(picture, 0, 0);
    const bytes = new Uint8Array(await (await canvas.convertToBlob()).arrayBuffer());
    let text = '';
    for (const byte of bytes) text += String.fromCharCode(byte);
    return { still, wrong, worst, picture: btoa(text) };
  }, nativeShots, browserShot, levels);
}

test('the battle looks as the native game draws it', { skip: !native && 'ZIBBET_NATIVE names no native game' }, async () => {
  const nativeShots = await nativeBattle();
  const page = await freshPage();
  await open(page);
  await tapObject(page, 'BtnStart');
  await until(page, () => document.title.startsWith('Zibbet Defense - Wave '), 'the battle');
  await sleep(1000);
  const mine = (await page.screenshot({ encoding: 'base64' }));
  await shot(page, 'battle-vs-native.png');
  const blank = await browser.newPage();
  const result = await compareStill(blank, nativeShots, mine, 3);
  await blank.close();
  assert.equal(result.error, undefined);
  if (shotDir) await writeFile(path.join(shotDir, 'battle-differences.png'), Buffer.from(result.picture, 'base64'));
  const share = result.wrong / result.still;
  console.log(`battle against native: ${result.still} still pixels, ${result.wrong} (${(100 * share).toFixed(4)} %) ` +
    `more than 3 levels apart, worst ${result.worst}`);
  assert.ok(result.still > 720 * 1280 * 0.8, 'most of the screen stands still');
  assert.ok(share < 0.0005, `${result.wrong} still pixels more than 3 levels apart`);
  await page.close();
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
    // Counted from the board as it starts: the profile may hold units of the tests before.
    const start = await units(page);
    await page.keyboard.press('1');
    for (let i = 0; i < 100 && (await units(page)) < start + 1; ++i) await sleep(100);
    const exported = await units(page);
    assert.equal(exported, start + 1, 'a unit more on the board');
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
    for (let i = 0; i < 100 && (await units(page)) < exported + 2; ++i) await sleep(100);
    assert.equal(await units(page), exported + 2, 'two more units after the export');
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
