// Frames per second of the browser build in headless Chromium on software WebGL (SwiftShader):
// the hub for SECONDS, then a run steered by the mouse for SECONDS. The game draws in the page's
// animation frames, so their rate is the game's frame rate.
//
//   node fps.js URL [SECONDS] [WIDTHxHEIGHT] [DEVICE_PIXEL_RATIO]
'use strict';
const fs = require('fs');
const os = require('os');
const puppeteer = require('puppeteer-core');

const [url, secondsArg, sizeArg, ratioArg] = process.argv.slice(2);
const seconds = Number(secondsArg || 10);
const [width, height] = (sizeArg || '405x720').split('x').map(Number);
const ratio = Number(ratioArg || 1);
const load = () => os.loadavg().map(l => l.toFixed(1)).join(' ');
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

// CPU seconds used so far by the browser's processes (descendants of `root`) of each type: the
// GPU process (where software WebGL draws) and the renderer (where the game runs).
function cpuSeconds(root) {
  const procs = new Map();
  for (const pid of fs.readdirSync('/proc').filter(d => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      procs.set(+pid, {ppid: +f[1], cpu: (Number(f[11]) + Number(f[12])) / ticks,
                       args: fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8')});
    } catch (e) {
      // gone meanwhile
    }
  }
  const out = {gpu: 0, renderer: 0};
  for (const [pid, p] of procs) {
    let up = p.ppid;
    while (up > 1 && up !== root && procs.has(up)) up = procs.get(up).ppid;
    if (up !== root) continue;
    if (p.args.includes('--type=gpu-process')) {
      out.gpu += p.cpu;
      out.gpuThreads = fs.readdirSync(`/proc/${pid}/task`).length;
    }
    else if (p.args.includes('--type=renderer')) out.renderer += p.cpu;
  }
  return out;
}
const ticks = Number(require('child_process').execSync('getconf CLK_TCK')) || 100;

(async () => {
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--autoplay-policy=no-user-gesture-required',
           ...(process.env.CHROMIUM_FLAGS || '').split(' ').filter(Boolean)],
  });
  const page = await browser.newPage();
  await page.setViewport({width, height, deviceScaleFactor: ratio, hasTouch: true});
  // The attributes of the WebGL contexts the page makes (the game's is on #canvas).
  await page.evaluateOnNewDocument(() => {
    const get = HTMLCanvasElement.prototype.getContext;
    window.rollmergeContexts = [];
    HTMLCanvasElement.prototype.getContext = function (kind, attrs) {
      const c = get.call(this, kind, attrs);
      if (c && kind.startsWith('webgl')) window.rollmergeContexts.push({id: this.id, attrs: c.getContextAttributes()});
      return c;
    };
  });
  // Time the page's animation frame callbacks take on the main thread (the game's frame is one).
  await page.evaluateOnNewDocument(() => {
    const raf = window.requestAnimationFrame.bind(window);
    window.rollmergeBusy = {ms: 0, calls: 0};
    window.requestAnimationFrame = cb => raf(t => {
      const t0 = performance.now();
      try { cb(t); } finally { window.rollmergeBusy.ms += performance.now() - t0; window.rollmergeBusy.calls++; }
    });
  });
  const busy = () => page.evaluate(() => ({...window.rollmergeBusy}));
  const loadBefore = load();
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
  // A measurement with the main thread's and the processes' CPU time per frame.
  const root = browser.process().pid;
  async function measureAll(ms) {
    const b0 = await busy(), c0 = cpuSeconds(root);
    const r = await measure(page, ms);
    const b1 = await busy(), c1 = cpuSeconds(root);
    const frames = r.fps * ms / 1000;
    r.gpuThreads = c1.gpuThreads;
    r.busyMs = (b1.ms - b0.ms) / frames;
    r.gpuMs = (c1.gpu - c0.gpu) * 1000 / frames;
    r.rendererMs = (c1.renderer - c0.renderer) * 1000 / frames;
    return r;
  }
  const hub = await measureAll(seconds * 1000);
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
  console.log('fps: measuring the run');
  const runFps = await measureAll(Math.min(seconds, 8) * 1000);
  steering = false;
  await page.mouse.up();
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const game = window.rollmergeContexts.find(x => x.id === 'canvas') || {};
    return {w: c.width, h: c.height, css: `${c.clientWidth}x${c.clientHeight}`, attrs: game.attrs};
  });
  await browser.close();
  console.log(`fps: renderer ${gl}, page ${width}x${height} at ${ratio} device pixels a CSS pixel`);
  console.log(`fps: canvas ${canvas.w}x${canvas.h} pixels for ${canvas.css} CSS pixels; context ${JSON.stringify(canvas.attrs)}`);
  console.log(`fps: load average ${loadBefore} before, ${load()} after`);
  for (const [name, r] of [['hub', hub], ['run', runFps]])
    console.log(`fps: ${name} ${r.fps.toFixed(1)} (longest frame ${r.worstMs.toFixed(0)} ms); a frame takes ` +
                `${r.busyMs.toFixed(1)} ms of the page's main thread, ${r.rendererMs.toFixed(1)} ms of CPU in the ` +
                `page's process, ${r.gpuMs.toFixed(1)} ms in the GPU process (${r.gpuThreads} threads)`);
})();
