// The browser test of the page: Debian's chromium (software WebGL) driven by playwright-core, as
// a phone held in portrait (405 x 720, touch). Loads the page, checks the console stays clean,
// the navigation mesh steers around an obstacle, a tap starts a match, a drag moves the player,
// the name field takes a Chinese name, a hidden page pauses, the match ends on the result page and
// leads back to the lobby, saves survive a reload; measures the page's figures; screenshots go to build-web/shots/.
//
//   node web/test/page-test.mjs SITE_DIR NPM_DIR SHOTS_DIR
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, statSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { pathToFileURL, fileURLToPath } from 'node:url';
import { checkContextLoss, checkLandscape, measureThrottled } from './render-checks.mjs';

const [site, npmDir, shots] = process.argv.slice(2);
const pw = await import(pathToFileURL(path.resolve(npmDir, 'node_modules/playwright-core/index.mjs')).href);
mkdirSync(shots, { recursive: true });
const PORT = 8000 + Math.floor(Math.random() * 900);
const BASE = `http://127.0.0.1:${PORT}/`;
const failures = [];
const figures = [];
const check = (ok, what) => { console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`); if (!ok) failures.push(what); };
const figure = (name, value, target) => { figures.push(`${name.padEnd(44)} ${value}   (target ${target})`); };

const server = spawn('/usr/bin/python3', [path.join(path.dirname(fileURLToPath(import.meta.url)), '../tools/serve.py'),
    '--dir', site, '--port', String(PORT)], { stdio: ['ignore', 'pipe', 'inherit'] });
await new Promise((resolve) => server.stdout.once('data', resolve));

const chromium = execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
const browser = await pw.chromium.launch({
    executablePath: chromium, headless: true,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
});
const context = await browser.newContext({ viewport: { width: 405, height: 720 }, isMobile: true, hasTouch: true });
// navigator.vibrate records its pulses (a desktop browser has no vibrator to feel).
await context.addInitScript(() => {
    window.vibrations = [];
    navigator.vibrate = (ms) => { window.vibrations.push(ms); return true; };
});
const consoleErrors = [];
function watch(p) {
    p.on('console', (m) => { if (m.type() === 'error') consoleErrors.push(m.text()); });
    p.on('pageerror', (e) => consoleErrors.push(e.message));
    return p;
}
let page = watch(await context.newPage());

async function load(extra = '') {
    await page.goto(BASE + extra);
    await page.waitForFunction(() => window.haulersStats && window.haulersStats.firstFrameMs > 0, null, { timeout: 30000 });
    return page.evaluate(() => window.haulersStats.firstFrameMs);
}
const playerPosition = () => page.evaluate(() => {
    const p = Module._haulers_test_player_position();
    return p ? Array.from(HEAPF32.subarray(p >> 2, (p >> 2) + 3)) : null;
});
// Waits until a control of the game's pages is ready to be tapped; its [x, y].
async function waitControl(which, timeout = 30000) {
    const handle = await page.waitForFunction((w) => {
        const p = Module._haulers_test_control(w);
        if (!p) return null;
        const v = HEAPF32.subarray(p >> 2, (p >> 2) + 3);
        const r = Module.canvas.getBoundingClientRect();
        return v[2] === 1 ? [r.left + v[0], r.top + v[1]] : null;
    }, which, { timeout, polling: 100 });
    return handle.jsonValue();
}
const savedPrefs = () => page.evaluate(() => {
    try { return FS.readFile('/save/haulers/prefs.json', { encoding: 'utf8' }); } catch (e) { return null; }
});
// A finger dragged from `from` by `by` (CSS pixels) over `ms`.
async function drag(from, by, ms) {
    const cdp = await context.newCDPSession(page);
    const at = (t) => [{ x: from[0] + by[0] * t, y: from[1] + by[1] * t, id: 1 }];
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
    const steps = Math.max(1, Math.round(ms / 50));
    for (let i = 1; i <= steps; ++i) {
        await page.waitForTimeout(50);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(Math.min(1, i / (steps / 4))) });
    }
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
}

try {
    // Sizes.
    const gz = (f) => gzipSync(readFileSync(path.join(site, f)), { level: 9 }).length;
    figure('wasm, gz', `${(gz('haulers.wasm') / 1e6).toFixed(2)} MB (+ navigation ${(gz('nav/recast-navigation.wasm.wasm') / 1e6).toFixed(2)} MB)`, '<= 1 MB');
    figure('data, gz', `${(gz('haulers.data') / 1e6).toFixed(2)} MB`, '<= 0.5 MB');

    // 1. Loads, lobby drawn, console clean.
    const first = await load();
    figure('first game frame, localhost', `${first.toFixed(0)} ms`, '<= 1500 ms');
    await page.waitForTimeout(2000);
    await page.screenshot({ path: path.join(shots, 'lobby.png') });
    check(consoleErrors.length === 0, `the page loads without console errors ${consoleErrors.join(' | ')}`);

    // 2. The navigation mesh of the web build keeps a path clear of an obstacle.
    const nav = await page.evaluate(() => {
        const p = Module._haulers_test_navigation();
        return Array.from(HEAPF32.subarray(p >> 2, (p >> 2) + 4));
    });
    check(nav[0] === 2 && nav[1] >= 3 && nav[2] >= nav[3] * 0.8,
        `a path around a 4 x 4 box is complete and keeps clear of it (status ${nav[0]}, ${nav[1]} corners, clearance ${nav[2].toFixed(2)}, agent radius ${nav[3]})`);

    // The renderer: a lost context restored, landscape letterboxed, throttled frame rates.
    const renderEnv = { browser, BASE, check, figure, shots, watch };
    await checkContextLoss(renderEnv);
    await checkLandscape(renderEnv);
    await measureThrottled(renderEnv);

    // 3. The name field opens the phone's keyboard (a DOM input over it) and takes a Chinese name.
    // The page's address carries an option, read by the game's parser as on the command line.
    await load('?seed=3');
    const name = await waitControl(2);
    await page.touchscreen.tap(name[0], name[1]);
    await page.waitForTimeout(500);
    const focused = await page.evaluate(() => document.activeElement && document.activeElement.id === 'name');
    await page.keyboard.insertText('小明');
    await page.keyboard.press('Enter');
    await page.waitForTimeout(500);
    const typed = await page.evaluate(() => Module.ccall('haulers_test_name', 'string', [], []));
    check(focused && typed === '小明', `a tap on the name field opens the keyboard and the name reaches the game ("${typed}")`);
    await page.screenshot({ path: path.join(shots, 'name.png') });

    // 4. A hidden page pauses the game as a focus loss does: the pause screen opens and stays when
    // the page is shown again, and its resume button lets the game go on.
    const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await page.waitForTimeout(300);
    const pausedHidden = await page.evaluate(() => Module._haulers_test_paused());
    await setHidden(false);
    await page.waitForTimeout(300);
    const pausedShown = await page.evaluate(() => Module._haulers_test_paused());
    await page.screenshot({ path: path.join(shots, 'paused.png') });
    const resume = await waitControl(3);
    await page.touchscreen.tap(resume[0], resume[1]);
    await page.waitForTimeout(300);
    const pausedResumed = await page.evaluate(() => Module._haulers_test_paused());
    check(pausedHidden === 1 && pausedShown === 1 && pausedResumed === 0,
        `a hidden page opens the pause screen, which stays when the page shows again, and resume goes on (${pausedHidden}, ${pausedShown}, ${pausedResumed})`);

    // 5. A tap on the start button starts a match; a drag moves the player.
    const startButton = await waitControl(0);
    await page.touchscreen.tap(startButton[0], startButton[1]);
    await page.waitForTimeout(5000);  // the countdown
    const start = await playerPosition();
    check(start !== null, 'a tap on the start button starts a match with a player');
    const life = await page.evaluate(() => ({ vibrations: window.vibrations.slice(),
        audio: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none' }));
    check(life.vibrations.length > 0, `the start vibrates through navigator.vibrate (${JSON.stringify(life.vibrations)})`);
    check(life.audio === 'running', `the audio runs once the player has touched the page (${life.audio})`);
    await drag([200, 600], [0, -120], 2500);
    const moved = await playerPosition();
    const dist = start && moved ? Math.hypot(moved[0] - start[0], moved[2] - start[2]) : 0;
    check(dist > 1, `a drag moves the player (${dist.toFixed(2)} units)`);
    await page.screenshot({ path: path.join(shots, 'play.png') });

    // Mid-match: frames a second and the game's own cost of a frame.
    const perf = await page.evaluate(() => new Promise((resolve) => {
        const s = window.haulersStats;
        const f0 = s.frames, t0 = performance.now();
        s.frameMs.length = 0;
        setTimeout(() => {
            const ms = s.frameMs.slice().sort((a, b) => a - b);
            resolve({ fps: (s.frames - f0) * 1000 / (performance.now() - t0),
                      mean: ms.reduce((a, b) => a + b, 0) / ms.length, p95: ms[Math.floor(ms.length * 0.95)] });
        }, 4000);
    }));
    figure('frames a second mid-match (405x720, software GL)', perf.fps.toFixed(1), '>= 55');
    figure('main-thread time a frame (mean / p95)', `${perf.mean.toFixed(2)} / ${perf.p95.toFixed(2)} ms`, '<= 3 ms');

    // 6. The match ends on the result page; its continue button leads back to the lobby.
    const cont = await waitControl(1, 150000);
    await page.screenshot({ path: path.join(shots, 'result.png') });
    await page.touchscreen.tap(cont[0], cont[1]);
    const back = await waitControl(0, 30000).then(() => true, () => false);
    check(back, 'the result page leads back to the lobby');
    await page.screenshot({ path: path.join(shots, 'lobby-again.png') });

    // 7. Saves survive a reload (IndexedDB), flushed after the frame that saved.
    const flushes = await page.evaluate(() => window.haulersStats.flushes);
    const saved = await savedPrefs();
    await load();
    const reloaded = await savedPrefs();
    check(flushes > 0 && saved !== null && saved === reloaded,
        `the save survives a reload (${flushes} flushes; ${saved && saved.replace(/\s+/g, ' ')})`);

    // A tab closed right after a save keeps it: the flush starts after the frame that saved, and
    // the tab goes the moment IndexedDB has taken it (how long that takes depends on the machine).
    const flushesBefore = await page.evaluate(() => window.haulersStats.flushes);
    await page.evaluate(() => Module._haulers_test_save_mark(7));
    await page.waitForFunction((n) => window.haulersStats.flushes > n, flushesBefore, { timeout: 10000, polling: 'raf' })
        .catch(() => {});
    await page.close();
    page = watch(await context.newPage());
    await load();
    const kept = await savedPrefs();
    check(kept !== null && /"BrowserTestMark": 7/.test(kept), 'a tab closed right after a save keeps it');

    // 8. Throttled: 9 Mbit/s, 40 ms, no cache.
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40,
        downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 });
    const slowLoad = load();
    await page.waitForTimeout(700);
    const bar = await page.evaluate(() => document.querySelector('#bar > div').style.width);
    await page.screenshot({ path: path.join(shots, 'loading.png') });
    const slow = await slowLoad;
    figure('first game frame, 9 Mbit/s and 40 ms', `${slow.toFixed(0)} ms`, '<= 3500 ms');
    check(/%$/.test(bar), `a loading bar shows the download (${bar} at 0.7 s)`);
    await cdp.detach();
    // Its game would keep drawing next to the next one.
    await context.close();

    // 9. A phone of devicePixelRatio 3: the canvas's pixels are capped at a 720 x 1280 frame.
    const dense = await browser.newContext({ viewport: { width: 405, height: 720 }, deviceScaleFactor: 3,
        isMobile: true, hasTouch: true });
    const densePage = watch(await dense.newPage());
    await densePage.goto(BASE);
    await densePage.waitForFunction(() => window.haulersStats && window.haulersStats.firstFrameMs > 0, null, { timeout: 30000 });
    await densePage.waitForTimeout(1500);
    const denseFigures = await densePage.evaluate(() => new Promise((resolve) => {
        const s = window.haulersStats, f0 = s.frames, t0 = performance.now();
        setTimeout(() => resolve({ w: Module.canvas.width, h: Module.canvas.height,
                                   fps: (s.frames - f0) * 1000 / (performance.now() - t0) }), 3000);
    }));
    await densePage.screenshot({ path: path.join(shots, 'lobby-dpr3.png') });
    await dense.close();
    check(denseFigures.w <= 720 && denseFigures.h <= 1280 && denseFigures.w > 405,
        `at devicePixelRatio 3 the canvas holds ${denseFigures.w} x ${denseFigures.h} pixels (capped at the 720 x 1280 frame)`);
    figure('frames a second in the lobby at devicePixelRatio 3', denseFigures.fps.toFixed(1), 'none: uncapped (1215 x 2160) it fell to 27-40 here');
    check(consoleErrors.length === 0, `no console errors in the whole run ${consoleErrors.join(' | ')}`);

    // 10. A browser without WebGL 2 gets a clear message instead of a blank page.
    const plain = await pw.chromium.launch({ executablePath: chromium, headless: true, args: ['--disable-webgl'] });
    const plainPage = await plain.newPage({ viewport: { width: 405, height: 720 } });
    await plainPage.goto(BASE);
    await plainPage.waitForTimeout(500);
    const said = await plainPage.evaluate(() => getComputedStyle(document.getElementById('message')).display !== 'none' &&
        document.getElementById('message').textContent);
    await plainPage.screenshot({ path: path.join(shots, 'no-webgl2.png') });
    await plain.close();
    check(typeof said === 'string' && said.includes('WebGL 2'), `without WebGL 2 the page says so ("${said}")`);

    // 11. A malformed option in the address is refused by the game's parser, and the page says so.
    const optsContext = await browser.newContext({ viewport: { width: 405, height: 720 }, isMobile: true, hasTouch: true });
    const optsPage = await optsContext.newPage();
    await optsPage.goto(BASE + '?seed=abc');
    const refused = await optsPage.waitForFunction(() => {
        const m = document.getElementById('message');
        return getComputedStyle(m).display !== 'none' && m.textContent;
    }, null, { timeout: 30000 }).then((h) => h.jsonValue(), () => null);
    await optsPage.screenshot({ path: path.join(shots, 'bad-option.png') });
    await optsContext.close();
    check(typeof refused === 'string' && refused.includes('--seed') && refused.includes('expected an unsigned integer'),
        `a malformed option in the address is refused with the parser's words ("${refused}")`);
} catch (e) {
    check(false, `the test ran to its end (${e.message})`);
} finally {
    await browser.close();
    server.kill();
}
console.log('\nfigures:\n  ' + figures.join('\n  '));
console.log(failures.length ? `\n${failures.length} check(s) failed` : '\nall checks passed');
process.exit(failures.length ? 1 : 0);
