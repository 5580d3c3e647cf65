// The browser build played in Debian's headless Chromium, as a person would: open the page, wait
// for the home screen, tap Computer Classic, play a whole match to its result by tapping and
// clicking where the game's nodes are, take the reward, reload the page and check that the coins and
// the game count survived. A second visit with the browser's store taken away must still play and
// say that nothing is kept. Screenshots of home, board and result go to the output folder.
// The page's probe (app/web/PageProbe.h) tells where the buttons are; every tap is a real pointer
// event on the canvas.
//
// Usage: node browser-test.mjs [build folder] [output folder]   (defaults: build/web, build/web-test)
// CHROMIUM names the browser (default: chromium on PATH).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';
import { startServer } from './serve.mjs';

const root = path.resolve(process.argv[2] || 'build/web');
const outDir = path.resolve(process.argv[3] || 'build/web-test');
const BOOT_TIMEOUT_MS = 60_000;
const MATCH_TIMEOUT_MS = 15 * 60_000;
// Game time runs this many times faster than real time, so that the match takes minutes, not ten.
const SPEED = Number(process.env.QUADRACE_WEB_SPEED || 8);
const VIEWPORT = { width: 540, height: 960, deviceScaleFactor: 1, hasTouch: true, isMobile: false };

let failures = 0;
let passes = 0;
function check(ok, what) {
  if (ok) {
    passes++;
    console.log(`ok - ${what}`);
  } else {
    failures++;
    console.log(`FAILED - ${what}`);
  }
  return ok;
}

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // next
    }
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

async function launch(profile) {
  const args = [
    '--headless=new',
    // WebGL without a graphics card.
    '--enable-unsafe-swiftshader',
    // The machine has no network beyond loopback: no background connections.
    '--disable-quic', '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--disable-default-apps', '--mute-audio',
    `--user-data-dir=${profile}`,
    `--window-size=${VIEWPORT.width},${VIEWPORT.height}`,
  ];
  // Chromium refuses to start as root with its sandbox on.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({ executablePath: findChromium(), headless: true, args, defaultViewport: VIEWPORT });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function probe(page) {
  return page.evaluate(() => {
    if (typeof Module === 'undefined' || !Module.calledRun || !Module.ccall) return null;
    return JSON.parse(Module.ccall('quadrace_probe', 'string', [], []));
  });
}

async function waitFor(page, what, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await probe(page);
    if (last && test(last)) return last;
    await sleep(50);
  }
  throw new Error(`timed out waiting for ${what}; last probe: ${JSON.stringify(last)}`);
}

// Touch for some taps, the mouse for others: the page takes both.
let tapCount = 0;
async function tap(page, [x, y]) {
  tapCount++;
  if (tapCount % 2) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
}

async function openAndWaitForHome(page, address) {
  await page.goto(address, { waitUntil: 'load' });
  const state = await waitFor(page, 'the home screen', (s) => s.home, BOOT_TIMEOUT_MS);
  const times = await page.evaluate(() => Module.quadraceTimes);
  return { state, times };
}

/// Closes adverts and pop-ups, rolls and moves until the result screen shows its button.
async function playMatch(page, shots) {
  const end = Date.now() + MATCH_TIMEOUT_MS;
  let nextTapAt = 0;
  let boardShot = false;
  let rolls = 0;
  const frameStart = (await probe(page)).frame;
  const timeStart = Date.now();
  while (Date.now() < end) {
    const s = await probe(page);
    if (!s) throw new Error('the game stopped answering');
    if (!s.board.gaming && s.targets.resultBack && !s.advert.showing && !s.popup.startsWith('UIWhell') && !s.popup.startsWith('UIBox')) {
      const seconds = (Date.now() - timeStart) / 1000;
      return { seconds, rolls, fps: (s.frame - frameStart) / seconds };
    }
    if (Date.now() < nextTapAt) {
      await sleep(40);
      continue;
    }
    let target = null;
    if (s.advert.showing) {
      if (s.advert.close && s.advert.secondsLeft <= 0) target = s.advert.close;
    } else if (s.targets.wheelStart) {
      target = s.targets.wheelStart;
    } else if (s.targets.boxOpen) {
      target = s.targets.boxOpen;
    } else if (s.board.dice) {
      target = s.board.dice;
      rolls++;
      if (rolls === 6 && !boardShot) {
        await page.screenshot({ path: shots.board });
        boardShot = true;
      }
    } else if (s.board.tokens && s.board.tokens.length) {
      target = s.board.tokens[Math.floor(Math.random() * s.board.tokens.length)];
    }
    if (target) {
      await tap(page, target);
      // A person waits for what the tap does before the next one (a fifth of a second of game time).
      nextTapAt = Date.now() + 200 / SPEED;
    } else {
      await sleep(40);
    }
  }
  throw new Error('the match did not reach its result in time');
}

async function takeRewardAndGoHome(page) {
  const end = Date.now() + 120_000;
  let tapped = false;
  while (Date.now() < end) {
    const s = await probe(page);
    if (s.home && tapped) return s;
    if (s.advert.showing) {
      if (s.advert.close && s.advert.secondsLeft <= 0) await tap(page, s.advert.close);
    } else if (s.targets.resultBack && !tapped) {
      await tap(page, s.targets.resultBack);
      tapped = true;
    }
    await sleep(200);
  }
  throw new Error('the game did not come back home after the result');
}

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const shots = {
    home: path.join(outDir, 'web_home.png'),
    board: path.join(outDir, 'web_board.png'),
    result: path.join(outDir, 'web_result.png'),
    refused: path.join(outDir, 'web_storage_refused.png'),
    wide: path.join(outDir, 'web_wide.png'),
  };
  const { server, address: base, sent } = await startServer(root);
  const address = `${base}?speed=${SPEED}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quadrace-chromium-'));
  const browser = await launch(profile);
  const consoleLog = fs.createWriteStream(path.join(outDir, 'console.log'));
  try {
    const page = await browser.newPage();
    page.on('console', (m) => consoleLog.write(`${m.type()}: ${m.text()}\n`));
    page.on('pageerror', (e) => consoleLog.write(`pageerror: ${e.message}\n`));

    // First visit: the loading screen's first frame, then home.
    const first = await openAndWaitForHome(page, address);
    const files = [...sent.entries()].sort();
    const total = files.reduce((n, [, bytes]) => n + bytes, 0);
    console.log('download (gzip): ' + files.map(([f, b]) => `${f} ${(b / 1024).toFixed(0)} KiB`).join(', ') +
      `; total ${(total / 1048576).toFixed(2)} MiB`);
    console.log(`first frame ${first.times.firstFrame.toFixed(0)} ms, home ${first.times.home.toFixed(0)} ms after navigation`);
    check(total <= 5 * 1048576, 'the page downloads at most 5 MiB compressed');
    check(first.state.storage === true, 'the browser store was loaded before the game started');
    await sleep(500);
    await page.screenshot({ path: shots.home });
    const before = await probe(page);

    // A match of two seats against the computer.
    await tap(page, before.targets.Computer_Classic);
    let s = await waitFor(page, 'the mode screen', (x) => x.targets.PlayBtn || x.targets.tutorialClose, 10_000);
    await sleep(600);
    s = await probe(page);
    if (s.targets.tutorialClose) {
      await tap(page, s.targets.tutorialClose);
      s = await waitFor(page, 'the mode screen without its rules page', (x) => x.targets.PlayBtn && !x.targets.tutorialClose, 10_000);
      await sleep(400);
    }
    await tap(page, s.targets.Players_2);
    await sleep(200);
    await tap(page, s.targets.Color_0);
    await sleep(200);
    await tap(page, (await probe(page)).targets.PlayBtn);
    await waitFor(page, 'the board', (x) => x.board.gaming, 20_000);
    const match = await playMatch(page, shots);
    console.log(`match: ${match.seconds.toFixed(0)} s, ${match.rolls} rolls, ${match.fps.toFixed(1)} frames/s`);
    await sleep(1000);
    await page.screenshot({ path: shots.result });
    const after = await takeRewardAndGoHome(page);
    check(after.games === before.games + 1, `the game count went from ${before.games} to ${after.games}`);
    check(after.coins > before.coins, `the match paid coins (${before.coins} -> ${after.coins})`);
    // The player switches to another tab: the game is paused, saves, and the saves reach the store.
    const other = await browser.newPage();
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden' && Module.quadraceStorage.idle() &&
      Module.quadraceStorage.flushes > 0, { timeout: 10_000, polling: 100 });
    await other.close();
    await page.bringToFront();

    // A reload finds the same wallet and count in the browser's store.
    const again = await openAndWaitForHome(page, address);
    check(again.state.games === after.games && again.state.coins === after.coins,
      `after a reload: ${again.state.coins} coins, ${again.state.games} games (saved ${after.coins}, ${after.games})`);
    await page.close();

    // A browser without its store: the game still starts and says that nothing is kept.
    const refused = await browser.newPage();
    await refused.evaluateOnNewDocument(() => {
      Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
    });
    const third = await openAndWaitForHome(refused, address);
    check(third.state.storage === false, 'a browser without a store is noticed');
    const tip = await waitFor(refused, 'the storage tip', (x) => typeof x.tip === 'string' && x.tip.length > 0, 10_000);
    check(/not keep/.test(tip.tip), `the player is told: "${tip.tip}"`);
    check(third.state.games === 0, 'that session starts afresh');
    await refused.screenshot({ path: shots.refused });
    await refused.close();

    // A wide window shows the portrait layout letterboxed in its middle, and a click there still
    // lands on the button under it.
    const wide = await browser.newPage();
    await wide.setViewport({ width: 1200, height: 700, deviceScaleFactor: 1 });
    const wideHome = await openAndWaitForHome(wide, address);
    const column = (700 * 1080) / 1920;
    const [x] = wideHome.state.targets.Computer_Classic;
    check(x > (1200 - column) / 2 && x < 600, `on a wide window the layout stands in the middle (Computer Classic at x ${x.toFixed(0)})`);
    await wide.mouse.click(...wideHome.state.targets.Computer_Classic);
    await waitFor(wide, 'the mode screen on a wide window', (s) => s.targets.PlayBtn || s.targets.tutorialClose, 10_000);
    check(true, 'a click on the letterboxed layout opens the mode screen');
    await wide.screenshot({ path: shots.wide });
    console.log('screenshots: ' + Object.values(shots).join(' '));
  } finally {
    await browser.close();
    server.close();
    consoleLog.end();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

try {
  await main();
} catch (e) {
  failures++;
  console.log(`FAILED - ${e.message}`);
}
console.log(`browser: ${passes} passed, ${failures} failed`);
process.exit(failures ? 1 : 0);
