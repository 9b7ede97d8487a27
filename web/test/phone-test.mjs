// What a phone does that a desktop does not: sound that starts only from a real tap, a browser
// without (or with a broken) IndexedDB, the phone turned sideways, and a notch.
import path from 'node:path';
import { PHONE, check, watch, load, waitControl, paused, playerPosition, Touchscreen } from './lib.mjs';

const wait = (ms) => new Promise((r) => setTimeout(r, ms));

// Taps sent as touch events, and every look into the page made without a gesture flag: the
// audio must start from the taps themselves (at their touchend), as on a phone.
async function sound({ browser, base, shots }) {
    const context = await browser.newContext(PHONE);
    const errors = [];
    const page = watch(await context.newPage(), errors);
    const fingers = await Touchscreen.of(context, page);
    await page.goto(base);
    await fingers.waitFor('window.haulersStats && window.haulersStats.firstFrameMs > 0');
    const control = (which) => fingers.waitFor(`(() => { const p = Module._haulers_test_control(${which}); if (!p) return null;
        const v = HEAPF32.subarray(p >> 2, (p >> 2) + 3); const r = Module.canvas.getBoundingClientRect();
        return v[2] === 1 ? [r.left + v[0], r.top + v[1]] : null; })()`);
    const state = () => fingers.eval('Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"');
    const activeBefore = await fingers.eval('navigator.userActivation.hasBeenActive');
    const before = await state();
    await fingers.tap(200, 300);  // the arena, the first tap
    await wait(300);
    const afterTap = await state();
    const start = await control(0);
    await fingers.tap(...start);
    await wait(1500);
    const playing = await state();
    check(!activeBefore && before !== 'running' && afterTap === 'running' && playing === 'running',
        `the sound starts at the first real tap (no gesture before: ${!activeBefore}; ${before} -> ${afterTap}, after start ${playing})`);
    await fingers.eval(`Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'))`);
    await wait(300);
    const hidden = await state();
    await fingers.eval(`Object.defineProperty(document, 'hidden', { configurable: true, get: () => false });
        document.dispatchEvent(new Event('visibilitychange'))`);
    await wait(300);
    const shown = await state();
    check(hidden === 'suspended' && shown === 'running', `the sound stops while the page is hidden (${hidden}, then ${shown})`);
    await page.screenshot({ path: path.join(shots, 'sound.png') });
    check(errors.length === 0, `the sound run leaves the console clean ${errors.join(' | ')}`);
    await fingers.detach();
    await context.close();
}

// No IndexedDB, or one that fails: the game starts and plays on saves kept in memory, and says
// that progress will not be kept.
async function storage({ browser, base, shots }) {
    const cases = [
        ['no IndexedDB', () => { Object.defineProperty(window, 'indexedDB', { configurable: true, value: undefined }); }],
        ['an IndexedDB that fails to open', () => {
            const failing = { open() {
                const req = {};
                setTimeout(() => { req.error = new DOMException('storage is off', 'UnknownError'); if (req.onerror) req.onerror({ preventDefault() {} }); }, 10);
                return req;
            } };
            Object.defineProperty(window, 'indexedDB', { configurable: true, value: failing });
        }],
    ];
    for (const [what, script] of cases) {
        const context = await browser.newContext(PHONE);
        await context.addInitScript(script);
        const errors = [];
        const page = watch(await context.newPage(), errors);
        const ok = await load(page, base).then(() => true, () => false);
        const shown = ok && await page.evaluate(() => {
            const n = document.getElementById('notice');
            return getComputedStyle(n).display !== 'none' && n.textContent;
        });
        let played = false;
        if (ok) {
            const startButton = await waitControl(page, 0);
            await page.touchscreen.tap(...startButton.at);
            await wait(4500);
            played = (await playerPosition(page)) !== null;
            await page.evaluate(() => Module._haulers_test_save_mark(3));
            await wait(300);
        }
        const inMemory = ok && await page.evaluate(() => window.haulersStats.savesInMemory &&
            /"BrowserTestMark": 3/.test(FS.readFile('/save/haulers/prefs.json', { encoding: 'utf8' })));
        await page.screenshot({ path: path.join(shots, `storage-${what.split(' ').pop()}.png`) });
        check(ok && played && inMemory && errors.length === 0 && typeof shown === 'string' && shown.includes('Progress will not be kept'),
            `with ${what} the game starts, plays and saves in memory under a notice ("${shown}") ${errors.join(' | ')}`);
        await context.close();
    }
}

// A phone held sideways: the game waits under a notice. In a match the pause screen opens and
// stays when the phone is turned back, as when the player leaves.
async function landscape({ browser, base, shots }) {
    const context = await browser.newContext({ ...PHONE, viewport: { width: 844, height: 390 } });
    const errors = [];
    const page = watch(await context.newPage(), errors);
    await load(page, base);
    await wait(500);
    const notice = () => page.evaluate(() => {
        const n = document.getElementById('rotate');
        return getComputedStyle(n).display !== 'none' && n.innerText.replace(/\s+/g, ' ').trim();
    });
    const upright = () => page.setViewportSize({ width: 390, height: 844 }).then(() => wait(500));
    const sideways = () => page.setViewportSize({ width: 844, height: 390 }).then(() => wait(500));
    const atLoad = [await notice(), await paused(page)];
    await page.screenshot({ path: path.join(shots, 'landscape.png') });
    await upright();
    const lobby = [await notice(), await paused(page)];
    const startButton = await waitControl(page, 0);
    await page.touchscreen.tap(...startButton.at);
    await waitControl(page, 4, 10000);
    await sideways();
    const inMatch = [await notice(), await paused(page)];
    await upright();
    const back = [await notice(), await paused(page)];
    const resume = await waitControl(page, 3, 5000).catch(() => null);
    if (resume) await page.touchscreen.tap(...resume.at);
    await wait(300);
    const goesOn = await paused(page);
    const said = (n) => typeof n === 'string' && n.includes('Rotate to portrait');
    check(said(atLoad[0]) && atLoad[1] === 1 && lobby[0] === false && lobby[1] === 0 && said(inMatch[0]) && inMatch[1] === 1 &&
          back[0] === false && back[1] === 1 && resume && goesOn === 0,
        `a phone in landscape waits under "${atLoad[0]}" (at load ${atLoad[1]}, upright ${lobby}; mid-match ${inMatch[1]}, ` +
        `upright again the pause screen stays ${back[1]}, resume goes on ${goesOn})`);
    check(errors.length === 0, `landscape leaves the console clean ${errors.join(' | ')}`);
    await context.close();
}

// A notch and a home bar (the browser's safe-area insets): the HUD's controls keep inside them.
async function safeAreas({ browser, base, shots }) {
    const insets = { top: 0, right: 40, bottom: 34, left: 40 };
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    const emulated = await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets }).then(() => true, () => false);
    await load(page, base);
    if (!emulated) await page.evaluate((i) => Module._haulers_page_safe_area(i.top, i.right, i.bottom, i.left), insets);
    const startButton = await waitControl(page, 0);
    await page.touchscreen.tap(...startButton.at);
    const pause = await waitControl(page, 4, 10000);
    await page.screenshot({ path: path.join(shots, 'safe-area.png') });
    const [left, top, right, bottom] = pause.rect;
    check(right <= 405 - insets.right + 0.5 && top >= insets.top && left >= insets.left && bottom <= 720 - insets.bottom,
        `the pause button keeps inside the safe area (${emulated ? 'env(safe-area-inset-*) emulated' : 'insets sent to the game'}: ` +
        `${left.toFixed(0)}..${right.toFixed(0)} x ${top.toFixed(0)}..${bottom.toFixed(0)})`);
    await context.close();
}

// The page's own texts follow the browser's language.
async function language({ browser, base }) {
    const said = [];
    for (const locale of ['zh-CN', 'en-US']) {
        const context = await browser.newContext({ ...PHONE, locale });
        const page = await context.newPage();
        await page.goto(base);
        said.push(await page.evaluate(() => [document.documentElement.lang, document.getElementById('loading-text').textContent]));
        await context.close();
    }
    check(said[0][0] === 'zh-CN' && said[0][1] === '加载中…' && said[1][0] === 'en' && said[1][1] === 'Loading…',
        `the page speaks the browser's language (${said.map((s) => s.join(' ')).join('; ')})`);
}

export async function runPhone(env) {
    await language(env);
    await sound(env);
    await storage(env);
    await landscape(env);
    await safeAreas(env);
}
