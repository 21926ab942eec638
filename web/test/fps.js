// Frames per second of the browser build in headless Chromium on software WebGL (SwiftShader):
// the hub for SECONDS, then a run steered by the mouse for SECONDS. The game draws in the page's
// animation frames, so their rate is the game's frame rate.
//
//   node fps.js URL [SECONDS] [WIDTHxHEIGHT]
'use strict';
const puppeteer = require('puppeteer-core');

const [url, secondsArg, sizeArg] = process.argv.slice(2);
const seconds = Number(secondsArg || 10);
const [width, height] = (sizeArg || '405x720').split('x').map(Number);
const sleep = ms => new Promise(r => setTimeout(r, ms));

// Frames drawn in `ms`, counted by the page, with the longest gap between two.
function measure(page, ms) {
  return page.evaluate(ms => new Promise(resolve => {
    let frames = 0, last = performance.now(), worst = 0;
    const start = last;
    function tick(now) {
      frames++;
      worst = Math.max(worst, now - last);
      last = now;
      if (now - start < ms) requestAnimationFrame(tick);
      else resolve({fps: frames * 1000 / (now - start), worstMs: worst});
    }
    requestAnimationFrame(tick);
  }), ms);
}

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required'],
  });
  const page = await browser.newPage();
  await page.setViewport({width, height, deviceScaleFactor: 1, hasTouch: true});
  let ready = false, run = false;
  page.on('console', m => {
    if (m.text().startsWith('progress ')) ready = true;
    if (m.text().includes("scene 'Application' loaded")) run = true;
  });
  const gl = await page.goto(url + '?args=--progress').then(() => page.evaluate(() => {
    const c = document.createElement('canvas').getContext('webgl2');
    const info = c && c.getExtension('WEBGL_debug_renderer_info');
    return info ? c.getParameter(info.UNMASKED_RENDERER_WEBGL) : 'unknown';
  }));
  while (!ready) await sleep(100);
  await sleep(3000);
  const hub = await measure(page, seconds * 1000);
  // PLAY on the hub, then PLAY on the run's menu (points of a 405x720 page, scaled).
  const sx = width / 405, sy = height / 720;
  await page.touchscreen.tap(350 * sx, 660 * sy);
  while (!run) await sleep(100);
  await sleep(1500);
  await page.touchscreen.tap(202 * sx, 515 * sy);
  await sleep(500);
  await page.mouse.move(202 * sx, 560 * sy);
  await page.mouse.down();
  let steering = true;
  (async () => {
    for (let k = 0; steering; k++) {
      await page.mouse.move((202 + 90 * Math.sin(k / 6)) * sx, 560 * sy);
      await sleep(33);
    }
  })();
  const runFps = await measure(page, Math.min(seconds, 8) * 1000);
  steering = false;
  await page.mouse.up();
  await browser.close();
  console.log(`fps: renderer ${gl}, page ${width}x${height}`);
  console.log(`fps: hub ${hub.fps.toFixed(1)} (longest frame ${hub.worstMs.toFixed(0)} ms)`);
  console.log(`fps: run ${runFps.fps.toFixed(1)} (longest frame ${runFps.worstMs.toFixed(0)} ms)`);
})();
