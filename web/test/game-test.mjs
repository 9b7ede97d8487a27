// The game in the page, played as a phone player would: the navigation mesh, the name field, a
// hidden page, the start, steering with one finger while a second one taps pause, the match's
// end and the way back to the lobby, saves across reloads and closed tabs, a dense screen, no
// WebGL 2 and a malformed option.
import path from 'node:path';
import { PHONE, check, figure, watch, load, waitControl, paused, playerPosition, Touchscreen } from './lib.mjs';

const wait = (ms) => new Promise((r) => setTimeout(r, ms));

export async function runGame({ pw, browser, chromium, base, shots }) {
    const context = await browser.newContext(PHONE);
    // navigator.vibrate records its pulses (a desktop browser has no vibrator to feel).
    await context.addInitScript(() => {
        window.vibrations = [];
        navigator.vibrate = (ms) => { window.vibrations.push(ms); return true; };
    });
    const errors = [];
    let page = watch(await context.newPage(), errors);
    const savedPrefs = () => page.evaluate(() => {
        try { return FS.readFile('/save/haulers/prefs.json', { encoding: 'utf8' }); } catch (e) { return null; }
    });

    // Loads, lobby drawn, console clean.
    const first = await load(page, base);
    figure('first game frame, localhost', `${first.toFixed(0)} ms`, '<= 1500 ms');
    await wait(1500);
    await page.screenshot({ path: path.join(shots, 'lobby.png') });
    check(errors.length === 0, `the page loads without console errors ${errors.join(' | ')}`);

    // The navigation mesh of the web build keeps a path clear of an obstacle.
    const nav = await page.evaluate(() => {
        const p = Module._haulers_test_navigation();
        return Array.from(HEAPF32.subarray(p >> 2, (p >> 2) + 4));
    });
    check(nav[0] === 2 && nav[1] >= 3 && nav[2] >= nav[3] * 0.8,
        `a path around a 4 x 4 box is complete and keeps clear of it (status ${nav[0]}, ${nav[1]} corners, clearance ${nav[2].toFixed(2)}, agent radius ${nav[3]})`);

    // The name field opens the phone's keyboard (a DOM input over it) and takes a Chinese name.
    // The page's address carries an option, read by the game's parser as on the command line.
    await load(page, base + '?seed=3');
    const name = await waitControl(page, 2);
    await page.touchscreen.tap(...name.at);
    await wait(500);
    const focused = await page.evaluate(() => document.activeElement && document.activeElement.id === 'name');
    await page.keyboard.insertText('小明');
    await page.keyboard.press('Enter');
    await wait(500);
    const typed = await page.evaluate(() => Module.ccall('haulers_test_name', 'string', [], []));
    check(focused && typed === '小明', `a tap on the name field opens the keyboard and the name reaches the game ("${typed}")`);
    await page.screenshot({ path: path.join(shots, 'name.png') });

    // A hidden page pauses the game as a focus loss does: the pause screen opens and stays when
    // the page is shown again, and its resume button lets the game go on.
    const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    await wait(300);
    const pausedHidden = await paused(page);
    await setHidden(false);
    await wait(300);
    const pausedShown = await paused(page);
    await page.screenshot({ path: path.join(shots, 'paused.png') });
    const resume = await waitControl(page, 3);
    await page.touchscreen.tap(...resume.at);
    await wait(300);
    const pausedResumed = await paused(page);
    check(pausedHidden === 1 && pausedShown === 1 && pausedResumed === 0,
        `a hidden page opens the pause screen, which stays when the page shows again, and resume goes on (${pausedHidden}, ${pausedShown}, ${pausedResumed})`);

    // A tap on the start button starts a match; a drag moves the player.
    const startButton = await waitControl(page, 0);
    await page.touchscreen.tap(...startButton.at);
    const pauseButton = await waitControl(page, 4, 10000);
    await wait(4000);  // the countdown
    const start = await playerPosition(page);
    check(start !== null, 'a tap on the start button starts a match with a player');
    const vibrations = await page.evaluate(() => window.vibrations.slice());
    check(vibrations.length > 0, `the start vibrates through navigator.vibrate (${JSON.stringify(vibrations)})`);

    // Two fingers: the first steers up; a second one comes down elsewhere and slides the other
    // way, and the player keeps going the first finger's way; then a third taps pause while the
    // first still steers.
    const fingers = await Touchscreen.of(context, page);
    await fingers.start(1, 200, 600);
    for (let i = 1; i <= 6; ++i) { await wait(50); await fingers.move(1, 200, 600 - 20 * i); }
    await wait(600);
    const p0 = await playerPosition(page);
    await wait(500);
    const p1 = await playerPosition(page);
    await fingers.start(2, 300, 450);
    for (let i = 1; i <= 6; ++i) { await wait(50); await fingers.move(2, 300, 450 + 25 * i); }
    await wait(500);
    const p2 = await playerPosition(page);
    await fingers.end(2);
    const d1 = [p1[0] - p0[0], p1[2] - p0[2]], d2 = [p2[0] - p1[0], p2[2] - p1[2]];
    const cos = (d1[0] * d2[0] + d1[1] * d2[1]) / (Math.hypot(...d1) * Math.hypot(...d2) || 1);
    check(Math.hypot(...d1) > 0.5 && cos > 0.8,
        `the stick stays with the finger that started it while a second one slides (${Math.hypot(...d1).toFixed(2)} units, direction kept ${cos.toFixed(2)})`);
    await fingers.tap(pauseButton.at[0], pauseButton.at[1], 3);
    await wait(300);
    const pausedBySecond = await paused(page);
    const heldSound = await page.evaluate(() => Module._haulers_test_sound_held());
    await fingers.end(1);
    await page.screenshot({ path: path.join(shots, 'two-fingers-paused.png') });
    check(pausedBySecond === 1 && heldSound === 1,
        `a second finger taps pause while the first steers; the sound holds under the pause screen (${pausedBySecond}, ${heldSound})`);
    const resumeAgain = await waitControl(page, 3);
    await fingers.tap(...resumeAgain.at);
    await wait(300);
    check(await paused(page) === 0 && await page.evaluate(() => Module._haulers_test_sound_held()) === 0,
        'resume lets the match and its sound go on');

    // One finger alone.
    const before = await playerPosition(page);
    await fingers.start(1, 200, 600);
    for (let i = 1; i <= 10; ++i) { await wait(50); await fingers.move(1, 200 - 12 * i, 600); }
    await wait(1500);
    await fingers.end(1);
    const moved = await playerPosition(page);
    const dist = before && moved ? Math.hypot(moved[0] - before[0], moved[2] - before[2]) : 0;
    check(dist > 1, `a drag moves the player (${dist.toFixed(2)} units)`);
    await page.screenshot({ path: path.join(shots, 'play.png') });
    await fingers.detach();

    // Mid-match: frames a second and the game's own cost of a frame.
    const perf = await page.evaluate(() => new Promise((resolve) => {
        const s = window.haulersStats;
        const f0 = s.frames, t0 = performance.now();
        s.frameMs.length = 0;
        setTimeout(() => {
            const ms = s.frameMs.slice().sort((a, b) => a - b);
            resolve({ fps: (s.frames - f0) * 1000 / (performance.now() - t0),
                      mean: ms.reduce((a, b) => a + b, 0) / ms.length, p95: ms[Math.floor(ms.length * 0.95)] });
        }, 3000);
    }));
    figure('frames a second mid-match (405x720, software GL)', perf.fps.toFixed(1), '>= 55');
    figure('main-thread time a frame (mean / p95)', `${perf.mean.toFixed(2)} / ${perf.p95.toFixed(2)} ms`, '<= 3 ms');

    // The match ends on the result page; its continue button leads back to the lobby.
    const cont = await waitControl(page, 1, 150000);
    await page.screenshot({ path: path.join(shots, 'result.png') });
    await page.touchscreen.tap(...cont.at);
    const back = await waitControl(page, 0, 30000).then(() => true, () => false);
    check(back, 'the result page leads back to the lobby');
    await page.screenshot({ path: path.join(shots, 'lobby-again.png') });

    // Saves survive a reload (IndexedDB), flushed after the frame that saved; the page asked the
    // browser to keep its storage.
    const flushes = await page.evaluate(() => window.haulersStats.flushes);
    const persist = await page.evaluate(() => window.haulersStats.persist);
    const saved = await savedPrefs();
    await load(page, base);
    const reloaded = await savedPrefs();
    check(flushes > 0 && saved !== null && saved === reloaded,
        `the save survives a reload (${flushes} flushes; ${saved && saved.replace(/\s+/g, ' ')})`);
    check(persist !== null, `after the first save the page asked for persistent storage (answer: ${persist})`);

    // A tab closed right after a save keeps it: the flush starts after the frame that saved, and
    // the tab goes the moment IndexedDB has taken it.
    const flushesBefore = await page.evaluate(() => window.haulersStats.flushes);
    await page.evaluate(() => Module._haulers_test_save_mark(7));
    await page.waitForFunction((n) => window.haulersStats.flushes > n, flushesBefore, { timeout: 10000, polling: 'raf' })
        .catch(() => {});
    await page.close();
    page = watch(await context.newPage(), errors);
    await load(page, base);
    const kept = await savedPrefs();
    check(kept !== null && /"BrowserTestMark": 7/.test(kept), 'a tab closed right after a save keeps it');
    check(errors.length === 0, `no console errors in the whole game run ${errors.join(' | ')}`);
    await context.close();

    // A phone of devicePixelRatio 3: the canvas's pixels are capped at a 720 x 1280 frame.
    const dense = await browser.newContext({ ...PHONE, deviceScaleFactor: 3 });
    const densePage = watch(await dense.newPage(), errors);
    await load(densePage, base);
    await wait(1500);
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

    // A browser without WebGL 2 gets a clear message instead of a blank page.
    const plain = await pw.chromium.launch({ executablePath: chromium, headless: true, args: ['--disable-webgl'] });
    const plainPage = await plain.newPage({ viewport: { width: 405, height: 720 }, locale: 'en-US' });
    await plainPage.goto(base);
    await wait(500);
    const said = await plainPage.evaluate(() => getComputedStyle(document.getElementById('message')).display !== 'none' &&
        document.getElementById('message').textContent);
    await plainPage.screenshot({ path: path.join(shots, 'no-webgl2.png') });
    await plain.close();
    check(typeof said === 'string' && said.includes('WebGL 2'), `without WebGL 2 the page says so ("${said}")`);

    // A malformed option in the address is refused by the game's parser, and the page says so.
    const optsContext = await browser.newContext({ ...PHONE, locale: 'en-US' });
    const optsPage = await optsContext.newPage();
    await optsPage.goto(base + '?seed=abc');
    const refused = await optsPage.waitForFunction(() => {
        const m = document.getElementById('message');
        return getComputedStyle(m).display !== 'none' && m.textContent;
    }, null, { timeout: 30000 }).then((h) => h.jsonValue(), () => null);
    await optsPage.screenshot({ path: path.join(shots, 'bad-option.png') });
    await optsContext.close();
    check(typeof refused === 'string' && refused.includes('--seed') && refused.includes('expected an unsigned integer'),
        `a malformed option in the address is refused with the parser's words ("${refused}")`);
}
