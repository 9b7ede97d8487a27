// The browser test of the page: Debian's chromium (software WebGL) driven by playwright-core, as
// a phone held in portrait (405 x 720, touch), with the autoplay rule of a phone (sound only after
// a real gesture). The site is served from a scratch copy (web/tools/serve.py), so that a new
// build can replace it mid-test; the web archive is unpacked under /games/haulers/ of the same
// server. Screenshots go to SHOTS_DIR; the figures are printed at the end. WEB_TEST_PARTS (a
// comma-separated list of site, archive, phone, render, game) runs only some of the parts.
//
//   node web/test/page-test.mjs SITE_DIR NPM_DIR SHOTS_DIR ARCHIVE STAGE_DIR
import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import os from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { check, figure, report, serve, watch } from './lib.mjs';
import { runGame } from './game-test.mjs';
import { runPhone } from './phone-test.mjs';
import { runSite, runArchive } from './site-test.mjs';
import { checkContextLoss, checkLandscape, measureThrottled } from './render-checks.mjs';

const [site, npmDir, shots, archive, stage] = process.argv.slice(2);
if (!stage) {
    console.error('usage: node web/test/page-test.mjs SITE_DIR NPM_DIR SHOTS_DIR ARCHIVE STAGE_DIR');
    process.exit(2);
}
const began = Date.now();
const pw = await import(pathToFileURL(path.resolve(npmDir, 'node_modules/playwright-core/index.mjs')).href);
mkdirSync(shots, { recursive: true });
const scratch = mkdtempSync(path.join(os.tmpdir(), 'haulers-page-test-'));
const root = path.join(scratch, 'root');
cpSync(site, root, { recursive: true });
const server = await serve(root);

const chromium = execFileSync('sh', ['-c', 'command -v chromium']).toString().trim();
const browser = await pw.chromium.launch({
    executablePath: chromium, headless: true,
    args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
           '--autoplay-policy=document-user-activation-required'],
});
const env = { pw, browser, chromium, base: server.base, root, stage, archive, shots };
try {
    const files = JSON.parse(readFileSync(path.join(site, 'files.json'), 'utf8')).files;
    const gz = (f) => gzipSync(readFileSync(path.join(site, files[f])), { level: 9 }).length;
    const all = Object.keys(files).filter((f) => f !== 'files.json').reduce((sum, f) => sum + gz(f), 0);
    figure('wasm, gz', `${(gz('haulers.wasm') / 1e6).toFixed(3)} MB (+ navigation ${(gz('nav/recast-navigation.wasm.wasm') / 1e6).toFixed(3)} MB)`, '<= 1 MB');
    figure('data, gz', `${(gz('haulers.data') / 1e6).toFixed(3)} MB`, '<= 0.5 MB');
    figure('the whole site, gz', `${(all / 1e6).toFixed(3)} MB`, 'none');
    // WEB_TEST_PARTS=site,phone runs only those parts (while working on them).
    const parts = (process.env.WEB_TEST_PARTS || 'site,archive,phone,render,game').split(',');
    if (parts.includes('site')) await runSite(env);
    if (parts.includes('archive')) await runArchive(env);
    if (parts.includes('phone')) await runPhone(env);
    if (parts.includes('render')) {
        // The renderer: a lost context restored, landscape letterboxed, throttled frame rates.
        const renderErrors = [];
        const renderEnv = { browser, BASE: server.base, check, figure, shots, watch: (p) => watch(p, renderErrors) };
        await checkContextLoss(renderEnv);
        await checkLandscape(renderEnv);
        await measureThrottled(renderEnv);
    }
    if (parts.includes('game')) await runGame(env);
} catch (e) {
    check(false, `the test ran to its end (${e.stack || e.message})`);
} finally {
    await browser.close();
    server.stop();
    rmSync(scratch, { recursive: true, force: true });
}
figure('the browser test', `${((Date.now() - began) / 1000).toFixed(0)} s`, 'within CI\'s time');
process.exit(report() ? 1 : 0);
