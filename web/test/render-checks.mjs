// The renderer's checks in the browser test: a lost WebGL context and its restore, the portrait
// frame letterboxed sharp in a landscape window, and the frame rate and main-thread cost of the
// lobby and a match on a throttled CPU (with the render scale the game chose).
//
// Each takes { browser, BASE, check, figure, shots, watch } from page-test.mjs.
import path from 'node:path';

async function waitFirstFrame(page) {
    await page.waitForFunction(() => window.haulersStats && window.haulersStats.firstFrameMs > 0, null, { timeout: 30000 });
}

const renderState = (page) => page.evaluate(() => {
    const p = Module._haulers_render_state();
    const v = HEAPF32.subarray(p >> 2, (p >> 2) + 4);
    return { w: v[0], h: v[1], scale: v[2], lost: v[3] === 1 };
});

// The page's picture as a 9 x 16 grid of mean colours (the browser decodes the screenshot).
async function picture(page, file) {
    const png = await page.screenshot({ path: file });
    return page.evaluate(async (b64) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = 9;
        c.height = 16;
        const g = c.getContext('2d');
        g.imageSmoothingQuality = 'high';
        g.drawImage(img, 0, 0, 9, 16);
        return Array.from(g.getImageData(0, 0, 9, 16).data);
    }, png.toString('base64'));
}
const brightness = (grid) => grid.reduce((s, v, i) => (i % 4 === 3 ? s : s + v), 0) / (grid.length * 0.75);
const difference = (a, b) => a.reduce((s, v, i) => (i % 4 === 3 ? s : s + Math.abs(v - b[i])), 0) / (a.length * 0.75);

// Where to tap a control of the game's pages (see haulers_test_control), once it is ready.
async function tapControl(page, which) {
    const at = await page.waitForFunction((w) => {
        const p = Module._haulers_test_control(w);
        if (!p) return null;
        const v = HEAPF32.subarray(p >> 2, (p >> 2) + 3);
        const r = Module.canvas.getBoundingClientRect();
        return v[2] === 1 ? [r.left + v[0], r.top + v[1]] : null;
    }, which, { timeout: 30000, polling: 100 }).then((h) => h.jsonValue());
    await page.touchscreen.tap(at[0], at[1]);
}

// A phone drops the WebGL context when the page goes to the background: the game holds as on a
// focus loss (the pause screen opens), draws nothing meanwhile, and on restore builds its GL
// objects again; the picture returns as it was (the paused lobby, as a hidden page leaves it),
// and resume lets the game go on.
export async function checkContextLoss({ browser, BASE, check, shots, watch }) {
    const context = await browser.newContext({ viewport: { width: 405, height: 720 }, isMobile: true, hasTouch: true });
    const page = watch(await context.newPage());
    const setHidden = (hidden) => page.evaluate((h) => {
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
        document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    try {
        await page.goto(BASE);
        await waitFirstFrame(page);
        await page.waitForTimeout(1000);
        // The picture to come back to: the lobby under the pause screen, as a hidden page leaves it.
        await setHidden(true);
        await page.waitForTimeout(300);
        await setHidden(false);
        await page.waitForTimeout(700);
        const before = await picture(page, path.join(shots, 'context-before.png'));
        await tapControl(page, 3);
        await page.waitForTimeout(500);
        const pausedBefore = await page.evaluate(() => Module._haulers_test_paused());

        await page.evaluate(() => {
            window.loseContext = Module.canvas.getContext('webgl2').getExtension('WEBGL_lose_context');
            window.loseContext.loseContext();
        });
        await page.waitForTimeout(500);
        const lost = await renderState(page);
        const pausedLost = await page.evaluate(() => Module._haulers_test_paused());
        await page.evaluate(() => window.loseContext.restoreContext());
        await page.waitForTimeout(1000);
        const back = await renderState(page);
        const after = await picture(page, path.join(shots, 'context-restored.png'));
        check(pausedBefore === 0 && lost.lost && pausedLost === 1,
            `a lost WebGL context holds the game as a focus loss does (lost ${lost.lost}, paused ${pausedBefore} -> ${pausedLost})`);
        const d = difference(before, after);
        check(!back.lost && brightness(after) > 40 && d < 20,
            `after the context is restored the picture returns (brightness ${brightness(after).toFixed(0)}, mean difference from before the loss ${d.toFixed(1)} levels of 255)`);
        await tapControl(page, 3);
        await page.waitForTimeout(300);
        const frames0 = await page.evaluate(() => window.haulersStats.frames);
        await page.waitForTimeout(500);
        const goesOn = await page.evaluate((f) => window.haulersStats.frames > f && Module._haulers_test_paused() === 0, frames0);
        check(goesOn, 'after the restore, resume lets the game go on');
    } finally {
        await context.close();
    }
}

// A desktop browser in landscape: the portrait frame at the window's full height between bars,
// drawn at the size it takes there (not drawn elsewhere and stretched).
export async function checkLandscape({ browser, BASE, check, shots, watch }) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = watch(await context.newPage());
    try {
        await page.goto(BASE);
        await waitFirstFrame(page);
        // The lobby (the start-up screen before it fills the window).
        await page.waitForFunction(() => Module._haulers_test_control(0) !== 0, null, { timeout: 30000, polling: 100 });
        await page.waitForTimeout(1000);
        const s = await renderState(page);
        const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
        const grid = await picture(page, path.join(shots, 'landscape.png'));
        // The grid's outer columns are bars; its middle column the frame.
        const column = (x) => brightness(grid.filter((_, i) => Math.floor(i / 4) % 9 === x));
        // Its place in the window; a slow machine may draw it at a lower render scale meanwhile.
        const place = [Math.round(s.w / s.scale), Math.round(s.h / s.scale)];
        const portrait = Math.abs(place[0] - canvas[1] * 9 / 16) <= 2 && Math.abs(place[1] - canvas[1]) <= 2;
        check(portrait && column(0) < 5 && column(8) < 5 && column(4) > 40,
            `landscape ${canvas[0]} x ${canvas[1]}: the portrait frame in a ${place[0]} x ${place[1]} place (full height, black bars at the sides), drawn at ${s.w} x ${s.h} (render scale ${s.scale.toFixed(2)})`);
    } finally {
        await context.close();
    }
}

// The lobby and a match on a CPU throttled 4x and 6x: frames a second, the game's main-thread time a
// frame (mean), and the render scale the game settled on.
export async function measureThrottled({ browser, BASE, figure, watch }) {
    const context = await browser.newContext({ viewport: { width: 405, height: 720 }, isMobile: true, hasTouch: true });
    const page = watch(await context.newPage());
    const cdp = await context.newCDPSession(page);
    const measure = async (where, rate, target) => {
        await cdp.send('Emulation.setCPUThrottlingRate', { rate });
        await page.waitForTimeout(3000);
        const m = await page.evaluate(() => new Promise((resolve) => {
            const s = window.haulersStats;
            const f0 = s.frames, t0 = performance.now();
            s.frameMs.length = 0;
            setTimeout(() => {
                const ms = s.frameMs;
                resolve({ fps: (s.frames - f0) * 1000 / (performance.now() - t0), mean: ms.reduce((a, b) => a + b, 0) / ms.length });
            }, 4000);
        }));
        const s = await renderState(page);
        figure(`${where} at ${rate}x CPU throttling: fps / main thread`, `${m.fps.toFixed(1)} / ${m.mean.toFixed(2)} ms (render scale ${s.scale.toFixed(2)})`, target);
    };
    try {
        await page.goto(BASE);
        await waitFirstFrame(page);
        await measure('lobby', 4, '>= 55 fps, <= 6 ms');
        await measure('lobby', 6, '>= 50 fps');
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
        // The start button, then the countdown; the bots play the match.
        const start = await page.waitForFunction(() => {
            const p = Module._haulers_test_control(0);
            if (!p) return null;
            const v = HEAPF32.subarray(p >> 2, (p >> 2) + 3);
            const r = Module.canvas.getBoundingClientRect();
            return v[2] === 1 ? [r.left + v[0], r.top + v[1]] : null;
        }, null, { timeout: 30000, polling: 100 }).then((h) => h.jsonValue());
        await page.touchscreen.tap(start[0], start[1]);
        await page.waitForTimeout(5000);
        await measure('match', 4, '>= 55 fps, <= 6 ms');
        await measure('match', 6, '>= 50 fps');
    } finally {
        await cdp.detach().catch(() => {});
        await context.close();
    }
}
