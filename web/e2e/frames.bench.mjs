// The page's figures in headless Chromium (Debian's, WebGL drawn by its software renderer): the time
// from navigation to the end of the first drawn frame, and the time each animation frame's work takes
// (events, the game's frame, drawing, handing the picture over) at a late, busy battle.
//   node frames.bench.mjs NATIVE_ZIBBET [SECONDS] [LOADS]
// Writes one line per figure (and the battle's picture to $ZIBBET_SHOT if set); bounded in time, and its
// server and browser stop with it.
import { createServer } from 'node:http';
import { readFile, readdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const [native, secondsArg = '10', loadsArg = '5'] = process.argv.slice(2);
if (!native) {
  console.error('usage: node frames.bench.mjs NATIVE_ZIBBET [SECONDS] [LOADS]');
  process.exit(2);
}
const pageDir = process.env.ZIBBET_PAGE_DIR ?? path.resolve(import.meta.dirname, '../../build/web/page');
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const server = createServer(async (request, reply) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
  const file = path.join(pageDir, path.normalize(name === '/' ? '/index.html' : name));
  if (!file.startsWith(pageDir)) return reply.writeHead(403).end();
  try {
    reply.writeHead(200, { 'content-type': types[path.extname(file)] ?? 'application/octet-stream' }).end(await readFile(file));
  } catch {
    reply.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;
const work = await mkdtemp(path.join(tmpdir(), 'zibbet-frames-'));
const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync', `--user-data-dir=${work}/profile`];
if (process.getuid?.() === 0) args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: true, args,
  ignoreDefaultArgs: ['--headless=new'] });
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const ms = (v) => v.toFixed(2);

// Every animation frame timed from its start to its end; the first one's end is the first drawn frame.
const timeFrames = () => {
  window.zibbetFrames = [];
  const ask = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => ask((at) => {
    const start = performance.now();
    callback(at);
    window.zibbetFrames.push([start, performance.now() - start]);
  });
};

try {
  // Page loads, each in a fresh context (nothing cached), to the end of the first drawn frame.
  const loads = [];
  for (let i = 0; i < Number(loadsArg); ++i) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: 720, height: 1280 });
    await page.evaluateOnNewDocument(timeFrames);
    await page.goto(`${origin}/`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.Module?.calledRun && window.zibbetFrames.length > 0, { timeout: 30000 });
    loads.push(await page.evaluate(() => window.zibbetFrames[0][0] + window.zibbetFrames[0][1]));
    await context.close();
  }
  loads.sort((a, b) => a - b);
  console.log(`page load to the end of the first drawn frame: median ${ms(quantile(loads, 0.5))} ms, ` +
    `max ${ms(loads[loads.length - 1])} ms over ${loads.length} loads`);

  // A late game: two game hours auto-played at double speed by the native game, its folder put into
  // the page's storage, then played on with auto play.
  const late = path.join(work, 'late');
  const made = spawnSync(native, ['--headless', '--simulate', '7200', '--auto', '--speed2', '--data-dir', late,
    '--games-service-dir', path.join(work, 'gs')], { encoding: 'utf8', timeout: 120000 });
  if (made.status !== 0) throw new Error(`the native game: ${made.stderr}`);
  const files = [];
  for (const name of await readdir(late, { recursive: true, withFileTypes: true }))
    if (name.isFile()) files.push([path.relative(late, path.join(name.parentPath ?? name.path, name.name)),
      (await readFile(path.join(name.parentPath ?? name.path, name.name))).toString('base64')]);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 720, height: 1280 });
  await page.evaluateOnNewDocument(timeFrames);
  await page.goto(`${origin}/`, { waitUntil: 'load' });
  await page.waitForFunction(() => window.Module?.calledRun, { timeout: 30000 });
  await page.evaluate(async (list) => {
    for (const [name, b64] of list) {
      const parts = name.split('/');
      for (let i = 1; i < parts.length; ++i) FS.mkdirTree('/data/' + parts.slice(0, i).join('/'));
      FS.writeFile('/data/' + name, Uint8Array.from(atob(b64), (c) => c.charCodeAt(0)));
    }
    await new Promise((resolve, reject) => FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
  }, files);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => window.Module?.calledRun, { timeout: 30000 });
  const tap = async (name) => {
    for (let i = 0; i < 200; ++i) {
      const at = await page.evaluate((n) => JSON.parse(UTF8ToString(Module._zibbet_tap_point(allocateUTF8(n)))), name);
      if (!at.error) return page.mouse.click(at.x, at.y);
      await sleep(100);
    }
    throw new Error(`${name} never took taps`);
  };
  await tap('BtnStart');
  await page.waitForFunction(() => document.title.startsWith('Zibbet Defense - '), { timeout: 20000 });
  const wave = await page.title();
  await sleep(3000);  // past the wave's banner
  const from = await page.evaluate(() => window.zibbetFrames.length);
  await sleep(Number(secondsArg) * 1000);
  const frames = (await page.evaluate((n) => window.zibbetFrames.slice(n), from));
  const work_ = frames.map(([, d]) => d).sort((a, b) => a - b);
  const gaps = frames.slice(1).map(([t], i) => t - frames[i][0]);
  const slow = gaps.filter((g) => g > 1000 / 60 * 1.5).length;
  const span = (frames[frames.length - 1][0] - frames[0][0]) / 1000;
  console.log(`${wave}: ${frames.length} frames in ${span.toFixed(1)} s (${(frames.length / span).toFixed(1)} fps), ` +
    `${slow} gaps over 25 ms`);
  console.log(`frame work: p50 ${ms(quantile(work_, 0.5))} ms, p99 ${ms(quantile(work_, 0.99))} ms, max ${ms(work_[work_.length - 1])} ms`);
  if (process.env.ZIBBET_SHOT) await page.screenshot({ path: process.env.ZIBBET_SHOT });
  await context.close();
} finally {
  await browser.close();
  await new Promise((resolve) => server.close(resolve));
  await rm(work, { recursive: true, force: true });
}
