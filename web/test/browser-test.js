// Plays the browser build in Debian's headless Chromium as a player would: taps buy and drags a
// merge (touch), plays a run (mouse), reloads and expects the same hub; then puts a save made by
// the desktop game into a fresh browser's storage and expects the hub to show it. Any console
// error, page error or failed request fails the test.
//
//   node browser-test.js URL SHOTS_DIR [NATIVE_DATA_DIR LEVEL MERGES]
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const [url, shots, nativeDir, nativeLevel, nativeMerges] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// A phone's portrait screen in CSS pixels.
const viewport = {width: 405, height: 720, deviceScaleFactor: 1, hasTouch: true, isMobile: true};
// Points of the 405x720 page, from the hub's and the run menu's layouts.
const at = {
  buy: [200, 657], play: [350, 660], runPlay: [202, 515],
  slots: [[157, 298], [250, 298], [157, 404], [250, 404]],
};
// Where the player's folder lives in the browser (SDL's preference path, in IndexedDB).
const storeRoot = '/libsdl';
const playerFolder = storeRoot + '/Kestrow/Rollmerge';

const sleep = ms => new Promise(r => setTimeout(r, ms));
const problems = [];
let step = 'start';
function log(text) {
  console.log(`browser-test: ${text}`);
}

// One page of the game with its log watched.
async function openGame(context, label) {
  const page = await context.newPage();
  await page.setViewport(viewport);
  const game = {page, progress: null, lines: []};
  page.on('console', m => {
    const text = m.text();
    if (m.type() === 'error') problems.push(`${label}/${step}: console error: ${text}`);
    const p = /^progress t=\S+ level=(\d+) merges=(\d+) diamond=(\d+)/.exec(text);
    if (p) game.progress = {level: +p[1], merges: +p[2], diamond: +p[3]};
    else game.lines.push(text);
  });
  page.on('pageerror', e => problems.push(`${label}/${step}: page error: ${e.message}`));
  page.on('requestfailed', r => problems.push(`${label}/${step}: request failed: ${r.url()}`));
  page.on('response', r => {
    if (r.status() >= 400) problems.push(`${label}/${step}: ${r.status()} for ${r.url()}`);
  });
  return game;
}

async function waitFor(what, test, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    if (test()) return;
    await sleep(100);
  }
  throw new Error(`timed out waiting for ${what}`);
}

async function load(game) {
  game.progress = null;
  await game.page.goto(url + '?args=--progress', {waitUntil: 'load'});
  await waitFor('the hub', () => game.progress !== null, 90000);
  await sleep(1500);  // the hub's entrance
}

async function shot(game, name) {
  const file = path.join(shots, name + '.png');
  await game.page.screenshot({path: file});
  log(`screenshot ${file}`);
}

async function touchDrag(page, from, to) {
  await page.touchscreen.touchStart(from[0], from[1]);
  for (let k = 1; k <= 12; k++) {
    await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * k / 12, from[1] + (to[1] - from[1]) * k / 12);
    await sleep(16);
  }
  await page.touchscreen.touchEnd();
}

async function mouseSteer(page, seconds) {
  const y = 560;
  await page.mouse.move(202, y);
  await page.mouse.down();
  const end = Date.now() + seconds * 1000;
  for (let k = 0; Date.now() < end; k++) {
    await page.mouse.move(202 + 90 * Math.sin(k / 6), y);
    await sleep(33);
  }
  await page.mouse.up();
}

// Writes the files of a native data folder into the browser's IndexedDB as the game's storage
// layer keeps them (one record per path), before the game is first opened there.
async function importNativeSave(context, dir) {
  const files = [];
  (function walk(rel) {
    for (const name of fs.readdirSync(path.join(dir, rel))) {
      const r = rel ? rel + '/' + name : name;
      if (r === 'rollmerge.lock' || r.endsWith('.jsonl')) continue;
      if (fs.statSync(path.join(dir, r)).isDirectory()) {
        files.push({path: r, dir: true});
        walk(r);
      } else {
        files.push({path: r, data: [...fs.readFileSync(path.join(dir, r))]});
      }
    }
  })('');
  const page = await context.newPage();
  await page.goto(url + 'fonts/');  // any page of the game's origin
  const stored = await page.evaluate(async (root, folder, files) => {
    const db = await new Promise((resolve, reject) => {
      const req = indexedDB.open(root, 21);
      req.onupgradeneeded = () => {
        const store = req.result.createObjectStore('FILE_DATA');
        store.createIndex('timestamp', 'timestamp', {unique: false});
      };
      req.onsuccess = () => resolve(req.result);
      req.onerror = () => reject(req.error);
    });
    const tx = db.transaction(['FILE_DATA'], 'readwrite');
    const store = tx.objectStore('FILE_DATA');
    const now = new Date();
    const parts = folder.split('/').filter(Boolean);
    for (let i = 2; i <= parts.length; i++)
      store.put({timestamp: now, mode: 0o40777}, '/' + parts.slice(0, i).join('/'));
    for (const f of files) {
      const key = folder + '/' + f.path;
      if (f.dir) store.put({timestamp: now, mode: 0o40777}, key);
      else store.put({timestamp: now, mode: 0o100666, contents: new Uint8Array(f.data)}, key);
    }
    await new Promise((resolve, reject) => {
      tx.oncomplete = resolve;
      tx.onerror = () => reject(tx.error);
    });
    db.close();
    return files.length;
  }, storeRoot, playerFolder, files);
  await page.close();
  return stored;
}

async function main() {
  fs.mkdirSync(shots, {recursive: true});
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required', '--disable-background-timer-throttling'],
  });
  try {
    // A new player: buy, merge, play a run, reload.
    step = 'first load';
    const context = await browser.createBrowserContext();
    const game = await openGame(context, 'player');
    await load(game);
    const start = {...game.progress};
    log(`hub: level ${start.level}, ${start.merges} merges`);
    await shot(game, 'hub');

    step = 'buy and merge';
    await game.page.touchscreen.tap(...at.buy);
    await sleep(700);
    await game.page.touchscreen.tap(...at.buy);
    await sleep(700);
    for (const [from, to] of [[1, 0], [2, 0], [3, 0], [2, 1], [3, 1], [3, 2]]) {
      await touchDrag(game.page, at.slots[from], at.slots[to]);
      await sleep(1300);  // at least one progress line
      if (game.progress.merges > start.merges) break;
    }
    if (game.progress.merges <= start.merges) throw new Error('two bought balls did not merge');
    await sleep(1200);
    const merged = {...game.progress};
    log(`merged: level ${merged.level}, ${merged.merges} merges`);
    await shot(game, 'hub-merged');

    step = 'run';
    await game.page.touchscreen.tap(...at.play);
    await waitFor('the run scene', () => game.lines.some(l => l.includes("scene 'Application' loaded")), 15000);
    await sleep(1500);
    await shot(game, 'run-menu');
    await game.page.touchscreen.tap(...at.runPlay);
    await sleep(500);
    await mouseSteer(game.page, 2);
    await shot(game, 'run');
    await mouseSteer(game.page, 3);
    await shot(game, 'run-later');

    step = 'reload';
    await sleep(3000);  // the save reaches the browser's storage every two seconds
    await load(game);
    log(`after reload: level ${game.progress.level}, ${game.progress.merges} merges`);
    await shot(game, 'hub-reloaded');
    if (game.progress.level !== merged.level || game.progress.merges !== merged.merges)
      throw new Error(`the reloaded hub differs: ${JSON.stringify(game.progress)} vs ${JSON.stringify(merged)}`);
    await context.close();

    // A save of the desktop game, copied into a fresh browser.
    if (nativeDir) {
      step = 'native save';
      const fresh = await browser.createBrowserContext();
      const n = await importNativeSave(fresh, nativeDir);
      log(`copied ${n} files of ${nativeDir} into the browser's storage`);
      const other = await openGame(fresh, 'native');
      await load(other);
      await shot(other, 'hub-native-save');
      log(`native save in the browser: level ${other.progress.level}, ${other.progress.merges} merges`);
      if (other.progress.level !== +nativeLevel || other.progress.merges !== +nativeMerges)
        throw new Error(`the desktop save shows level ${other.progress.level}, ${other.progress.merges} merges; ` +
                        `expected level ${nativeLevel}, ${nativeMerges} merges`);
      await fresh.close();
    }
  } finally {
    await browser.close();
  }
}

main().then(
  () => {
    if (problems.length) {
      for (const p of problems) console.error(`browser-test: ${p}`);
      console.log('browser-test: 0 passed, 1 failed');
      process.exit(1);
    }
    console.log('browser-test: 1 passed, 0 failed');
  },
  e => {
    for (const p of problems) console.error(`browser-test: ${p}`);
    console.error(`browser-test: failed at ${step}: ${e.message}`);
    console.log('browser-test: 0 passed, 1 failed');
    process.exit(1);
  });
