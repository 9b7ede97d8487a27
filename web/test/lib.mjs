// What the parts of the browser test share: the local server, the checks and figures, page loads,
// the game's test hooks and fingers on the touch screen.
import { spawn } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const PHONE = { viewport: { width: 405, height: 720 }, isMobile: true, hasTouch: true };

const failures = [];
const figures = [];
export const check = (ok, what) => { console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`); if (!ok) failures.push(what); };
export const figure = (name, value, target) => { figures.push(`${name.padEnd(52)} ${value}   (target ${target})`); };
export function report() {
    console.log('\nfigures:\n  ' + figures.join('\n  '));
    console.log(failures.length ? `\n${failures.length} check(s) failed` : '\nall checks passed');
    return failures.length;
}

// web/tools/serve.py on a free port over `dir`; resolves to { base, stop }.
export async function serve(dir) {
    const port = 8000 + Math.floor(Math.random() * 900);
    const server = spawn('/usr/bin/python3', [path.join(path.dirname(fileURLToPath(import.meta.url)), '../tools/serve.py'),
        '--dir', dir, '--port', String(port)], { stdio: ['ignore', 'pipe', 'inherit'] });
    await new Promise((resolve) => server.stdout.once('data', resolve));
    return { base: `http://127.0.0.1:${port}/`, stop: () => server.kill() };
}

// Console errors of a page (and its uncaught exceptions), collected into `into`.
export function watch(p, into) {
    p.on('console', (m) => { if (m.type() === 'error') into.push(m.text()); });
    p.on('pageerror', (e) => into.push(e.message));
    return p;
}

// Loads `url` and waits for the game's first frame; its time from the page's start (ms).
export async function load(page, url, timeout = 30000) {
    await page.goto(url);
    return firstFrame(page, timeout);
}
export async function firstFrame(page, timeout = 30000) {
    await page.waitForFunction(() => window.haulersStats && window.haulersStats.firstFrameMs > 0, null, { timeout });
    return page.evaluate(() => window.haulersStats.firstFrameMs - window.haulersStats.startMs);
}

// Runs `fn` in the page every 200 ms until it gives something truthy (promises awaited).
export async function poll(page, fn, arg, timeout = 30000) {
    const until = Date.now() + timeout;
    for (;;) {
        const v = await page.evaluate(fn, arg).catch(() => null);
        if (v) return v;
        if (Date.now() > until) throw new Error('timed out waiting in the page');
        await new Promise((r) => setTimeout(r, 200));
    }
}

// Waits until a control of the game's pages is ready to be tapped (see src/web/BrowserTestHooks.cpp):
// { at: [x, y], rect: [left, top, right, bottom] } in the page's CSS pixels.
export async function waitControl(page, which, timeout = 30000) {
    const handle = await page.waitForFunction((w) => {
        const p = Module._haulers_test_control(w);
        if (!p) return null;
        const v = HEAPF32.subarray(p >> 2, (p >> 2) + 7);
        const r = Module.canvas.getBoundingClientRect();
        return v[2] === 1 ? { at: [r.left + v[0], r.top + v[1]], rect: [r.left + v[3], r.top + v[4], r.left + v[5], r.top + v[6]] } : null;
    }, which, { timeout, polling: 100 });
    return handle.jsonValue();
}
export const paused = (page) => page.evaluate(() => Module._haulers_test_paused());
export const playerPosition = (page) => page.evaluate(() => {
    const p = Module._haulers_test_player_position();
    return p ? Array.from(HEAPF32.subarray(p >> 2, (p >> 2) + 3)) : null;
});

// Fingers on the touch screen, sent as the browser's own touch events (no script gesture flag).
export class Touchscreen {
    constructor(cdp) { this.cdp = cdp; this.down = new Map(); }
    static async of(context, page) { return new Touchscreen(await context.newCDPSession(page)); }
    points() { return [...this.down].map(([id, [x, y]]) => ({ id, x, y })); }
    async start(id, x, y) {
        this.down.set(id, [x, y]);
        await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: this.points() });
    }
    async move(id, x, y) {
        this.down.set(id, [x, y]);
        await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: this.points() });
    }
    // One finger up: the touch end names it (the others stay down); the last one ends the sequence.
    async end(id) {
        const [x, y] = this.down.get(id);
        this.down.delete(id);
        await this.cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd',
            touchPoints: this.down.size ? [{ id, x, y }] : [] });
    }
    async tap(x, y, id = 9) {
        await this.start(id, x, y);
        await new Promise((r) => setTimeout(r, 60));
        await this.end(id);
    }
    // A script run in the page without the gesture flag that playwright's own evaluate carries.
    async eval(expression) {
        const r = await this.cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
        if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.text}`);
        return r.result.value;
    }
    async waitFor(expression, timeout = 30000) {
        const until = Date.now() + timeout;
        for (;;) {
            const v = await this.eval(expression).catch(() => null);
            if (v) return v;
            if (Date.now() > until) throw new Error(`timed out waiting for ${expression}`);
            await new Promise((r) => setTimeout(r, 100));
        }
    }
    detach() { return this.cdp.detach(); }
}

// The network of a slow phone link (CDP on the page; the service worker's own requests are not
// slowed by it).
export async function throttle(context, page, mbits, latencyMs) {
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: latencyMs,
        downloadThroughput: mbits * 1e6 / 8, uploadThroughput: mbits * 1e6 / 8 });
    return cdp;
}
