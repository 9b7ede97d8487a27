// The site as a web host serves it: validators and cache lifetimes, the manifest and its icons,
// a first visit and a repeat visit over a slow phone link, an offline reload, a new build taking
// the old one's place at the next visit, and the archive served from a sub-path.
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, readFileSync, rmSync, appendFileSync } from 'node:fs';
import path from 'node:path';
import { PHONE, check, figure, watch, load, firstFrame, poll, throttle } from './lib.mjs';

const wait = (ms) => new Promise((r) => setTimeout(r, ms));
const filesOf = (site) => JSON.parse(readFileSync(path.join(site, 'files.json'), 'utf8')).files;

async function headers(base, files) {
    const get = (f, h = {}) => fetch(base + f, { headers: { 'Accept-Encoding': 'gzip', ...h } });
    const page = await get('');
    const again = await get('', { 'If-None-Match': page.headers.get('etag') });
    const wasm = await get(files['haulers.wasm']);
    const wasmAgain = await get(files['haulers.wasm'], { 'If-Modified-Since': wasm.headers.get('last-modified') });
    check(page.status === 200 && page.headers.get('cache-control') === 'no-cache' && again.status === 304 &&
          wasm.headers.get('content-encoding') === 'gzip' && wasm.headers.get('vary') === 'Accept-Encoding' &&
          /immutable/.test(wasm.headers.get('cache-control')) && wasmAgain.status === 304,
        `the server revalidates the page (${page.headers.get('cache-control')}, then ${again.status}) and keeps the ` +
        `versioned files (${wasm.headers.get('cache-control')}; ${wasm.headers.get('content-encoding')}, Vary ${wasm.headers.get('vary')}, then ${wasmAgain.status})`);
    const manifest = await (await get(files['manifest.webmanifest'])).json();
    const sizes = [];
    for (const icon of manifest.icons) {
        const png = Buffer.from(await (await get(icon.src)).arrayBuffer());
        sizes.push(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)} ${icon.purpose}`);
    }
    check(manifest.display === 'standalone' && manifest.orientation === 'portrait' && manifest.theme_color &&
          sizes.join() === '192x192 any,512x512 any,512x512 maskable',
        `the manifest is installable: ${manifest.display}, ${manifest.orientation}, icons ${sizes.join(', ')}`);
}

// The build the page's worker holds, once it is in charge.
const workerBuild = (page) => poll(page, () => navigator.serviceWorker.controller &&
    caches.keys().then((k) => k.filter((n) => n.startsWith('haulers-')).join()));

export async function runSite({ browser, base, root, stage, shots }) {
    const site = root;
    const files = filesOf(site);
    await headers(base, files);

    // A first visit and a repeat one over 1.6 Mbit/s and 150 ms.
    const context = await browser.newContext(PHONE);
    const errors = [];
    const page = watch(await context.newPage(), errors);
    const cdp = await throttle(context, page, 1.6, 150);
    const loading = page.goto(base);
    await wait(2500);
    const midway = await page.evaluate(() => ({ width: document.querySelector('#bar > div').style.width, ...window.haulersStats }));
    await page.screenshot({ path: path.join(shots, 'loading.png') });
    await loading;
    const cold = await firstFrame(page, 60000);
    const bar = await page.evaluate(() => {
        const s = window.haulersStats;
        const started = performance.getEntriesByType('resource').filter((e) => /\.(wasm|data)$/.test(e.name));
        const firstEnd = Math.min(...started.map((e) => e.responseEnd));
        return { total: s.totalBytes, loaded: s.loadedBytes, samples: s.barBytes.length,
                 parallel: started.length === 3 && started.every((e) => e.startTime < firstEnd) };
    });
    figure('first game frame, 1.6 Mbit/s and 150 ms', `${cold.toFixed(0)} ms`, '<= 6000 ms (8200 before)');
    check(bar.parallel, 'the game\'s wasm, its data and the navigation library download side by side');
    check(midway.loadedBytes > 0 && midway.loadedBytes < bar.total && bar.loaded === bar.total && bar.samples > 10,
        `the bar counts the bytes of every file it waits for (${midway.width} at 2.5 s: ${midway.loadedBytes} of ${bar.total} bytes; all ${bar.loaded} at the first frame)`);
    const build1 = await workerBuild(page);
    await page.reload();
    const repeat = await firstFrame(page, 30000);
    const fromWorker = await page.evaluate(() => performance.getEntriesByType('resource')
        .filter((e) => /\.(wasm|data)$/.test(e.name)).every((e) => e.transferSize === 0));
    // The worker asks the network for the page itself (a 304 here); CDP does not slow the worker's
    // own requests, so a real link adds about one round trip (150 ms) to this figure.
    figure('repeat visit, 1.6 Mbit/s and 150 ms (+1 round trip)', `${repeat.toFixed(0)} ms`, '<= 1500 ms');
    check(fromWorker, `a repeat visit takes the big files from the kept copy (${build1})`);
    await cdp.detach();

    // Offline: the kept build loads and plays.
    await context.setOffline(true);
    const offline = await page.reload().then(() => firstFrame(page, 30000)).then((ms) => ms, () => -1);
    await page.screenshot({ path: path.join(shots, 'offline.png') });
    check(offline > 0, `offline, a reload starts the kept build (${offline.toFixed(0)} ms to the first frame)`);
    await context.setOffline(false);

    // A new build on the server: the next visit runs it, and its worker replaces the kept one.
    const stage2 = path.join(path.dirname(root), 'stage2');
    rmSync(stage2, { recursive: true, force: true });
    cpSync(stage, stage2, { recursive: true });
    appendFileSync(path.join(stage2, 'page.css'), '\n/* the next build */\n');
    const built = path.join(path.dirname(root), 'site2');
    execFileSync('/usr/bin/python3', [path.join(import.meta.dirname, '../tools/site.py'), stage2, built, 'next']);
    rmSync(site, { recursive: true, force: true });
    cpSync(built, site, { recursive: true });
    const css2 = filesOf(site)['page.css'];
    await page.reload();
    await firstFrame(page, 30000);
    const cssNow = await page.evaluate(() => document.querySelector('link[rel=stylesheet]').getAttribute('href'));
    const build2 = await poll(page, (old) => caches.keys().then((k) => {
        const ours = k.filter((n) => n.startsWith('haulers-'));
        return ours.length === 1 && ours[0] !== old && ours[0];
    }), build1).catch(() => null);
    await context.setOffline(true);
    await page.reload();
    await firstFrame(page, 30000).catch(() => -1);
    const cssOffline = await page.evaluate(() => document.querySelector('link[rel=stylesheet]').getAttribute('href'));
    await context.setOffline(false);
    check(cssNow === css2 && build2 && cssOffline === css2,
        `the next visit after a new build runs it (${cssNow}) and its worker keeps it in place of the old one (${build1} -> ${build2}, offline ${cssOffline})`);
    check(errors.length === 0, `no console errors over the slow, repeat, offline and updated visits ${errors.join(' | ')}`);
    await context.close();
}

// The archive unpacked under /games/haulers/ of the same host.
export async function runArchive({ browser, base, root, archive, shots }) {
    const dir = path.join(root, 'games', 'haulers');
    mkdirSync(dir, { recursive: true });
    execFileSync('tar', ['-xzf', archive, '-C', dir, '--strip-components=1']);
    const context = await browser.newContext(PHONE);
    const errors = [];
    const page = watch(await context.newPage(), errors);
    const requested = [];
    page.on('request', (r) => requested.push(new URL(r.url()).pathname));
    const ms = await load(page, base + 'games/haulers/').catch(() => -1);
    await wait(500);
    await page.screenshot({ path: path.join(shots, 'sub-path.png') });
    const outside = requested.filter((p) => !p.startsWith('/games/haulers/'));
    check(ms > 0 && outside.length === 0 && errors.length === 0,
        `the archive ${path.basename(archive)} runs from /games/haulers/ (${ms.toFixed(0)} ms; ${requested.length} requests, none outside: ${outside.join(' ')}) ${errors.join(' | ')}`);
    await context.close();
}
