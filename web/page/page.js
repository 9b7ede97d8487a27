// The page around the game: checks for WebGL 2, downloads the game's files at once (the bar
// counts their bytes), keeps the saves in IndexedDB (or in memory, with a notice, where there is
// none), loads the navigation library, passes the URL query as options, and carries the game's
// calls to the browser (saves flushed, vibration, the phone's keyboard, page life, sound, the
// screen's safe areas, a phone held sideways). Once the game runs, a service worker keeps the
// site for offline play.
(function () {
    'use strict';
    var canvas = document.getElementById('canvas');
    var loading = document.getElementById('loading');
    var bar = document.querySelector('#bar > div');
    var message = document.getElementById('message');
    var notice = document.getElementById('notice');
    var rotate = document.getElementById('rotate');
    var nameInput = document.getElementById('name');

    // The page's own texts follow the browser's language; the game's notices are bilingual.
    var languages = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ''];
    var chinese = /^zh\b/i.test(languages[0] || '');
    var T = chinese ? {
        lang: 'zh-CN',
        loading: '加载中…',
        noWebgl: '这个游戏需要 WebGL 2，而此浏览器不支持。请用新版浏览器（Chrome、Firefox、Safari 15 或更新）打开。',
        download: function (what) { return '游戏文件下载失败（' + what + '）。请检查网络后刷新页面。'; },
        navigation: function (what) { return '导航库加载失败：' + what; },
        stopped: function (what) { return '游戏停止了：' + what; },
        badOption: function (what) { return '页面地址里有游戏不接受的选项：' + what; },
        cannotStart: function (code) { return '游戏无法启动（退出码 ' + code + '），原因见浏览器控制台。'; },
        failed: function (what) { return '游戏无法启动：' + what; },
    } : {
        lang: 'en',
        loading: 'Loading…',
        noWebgl: 'This game needs WebGL 2, which this browser does not offer. ' +
                 'Please open the page in a current browser (Chrome, Firefox, Safari 15 or later).',
        download: function (what) { return 'A file of the game could not be downloaded (' + what + '). Check the connection and reload the page.'; },
        navigation: function (what) { return 'The navigation library could not be loaded: ' + what; },
        stopped: function (what) { return 'The game stopped: ' + what; },
        badOption: function (what) { return 'The page address holds an option the game does not take: ' + what; },
        cannotStart: function (code) { return 'The game could not start (exit code ' + code + '); the browser console says why.'; },
        failed: function (what) { return 'The game could not start: ' + what; },
    };
    var NO_SAVES = '本设备不会保存进度 · Progress will not be kept on this device';
    document.documentElement.lang = T.lang;
    document.getElementById('loading-text').textContent = T.loading;

    var stopped = false;
    function showMessage(text) {
        stopped = true;
        loading.style.display = 'none';
        message.textContent = text;
        message.style.display = 'flex';
    }
    var noticeTimer = 0;
    function showNotice(text, ms) {
        notice.textContent = text;
        notice.style.display = 'block';
        clearTimeout(noticeTimer);
        noticeTimer = setTimeout(function () { notice.style.display = 'none'; }, ms);
    }

    var probe = document.createElement('canvas');
    if (!probe.getContext('webgl2')) {
        showMessage(T.noWebgl);
        return;
    }

    // ?seed=3&autoplay -> --seed=3 --autoplay, read by the game's own option parser (it checks
    // every value and needs no exceptions). Only the options that make sense in a page are
    // passed; the parser refuses a malformed value, and the page then says which.
    var pageOptions = ['seed', 'autoplay', 'sdk-login', 'sdk-test', 'lang'];
    function launchArguments() {
        var args = [];
        new URLSearchParams(location.search).forEach(function (value, key) {
            if (pageOptions.indexOf(key) < 0) {
                console.warn('haulers: the page ignores the option "' + key + '"');
                return;
            }
            args.push(value === '' ? '--' + key : '--' + key + '=' + value);
        });
        return args;
    }
    // The game's first line on its error stream, shown when it cannot start.
    var firstError = '';

    var stats = { startMs: performance.now(), firstFrameMs: -1, frames: 0, frameMs: [], flushes: 0, ended: -1,
                  loadedBytes: 0, totalBytes: 0, barBytes: [], savesInMemory: false, persist: null, swBuild: null };
    window.haulersStats = stats;

    // --- Downloads: everything the first frame waits for, at once; the bar counts the bytes ------
    var SIZES = __HAULERS_SIZES__;
    var received = {};
    Object.keys(SIZES).forEach(function (f) { stats.totalBytes += SIZES[f]; received[f] = 0; });
    function count(file, bytes) {
        received[file] = Math.min(SIZES[file] || 0, received[file] + bytes);
        var sum = 0;
        Object.keys(received).forEach(function (f) { sum += received[f]; });
        stats.loadedBytes = sum;
        if (stats.barBytes.length < 400) stats.barBytes.push([Math.round(performance.now() - stats.startMs), sum]);
        bar.style.width = (stats.totalBytes ? 100 * sum / stats.totalBytes : 0).toFixed(1) + '%';
    }
    function fetchOk(file) {
        return fetch(file, { credentials: 'same-origin' }).then(function (r) {
            if (!r.ok) throw new Error(file + ': HTTP ' + r.status);
            return r;
        });
    }
    // The body, counted as it arrives (decoded bytes, the sizes the page was built with).
    function counted(file, response) {
        if (!response.body || !window.TransformStream) {
            return response.arrayBuffer().then(function (b) { count(file, b.byteLength); return new Response(b); });
        }
        var stream = response.body.pipeThrough(new TransformStream({
            transform: function (chunk, out) { count(file, chunk.byteLength); out.enqueue(chunk); },
        }));
        return Promise.resolve(new Response(stream, { headers: { 'Content-Type': response.headers.get('Content-Type') || '' } }));
    }
    // A wasm file compiled while it downloads.
    function compiled(file) {
        return fetchOk(file).then(function (r) { return counted(file, r); }).then(function (r) {
            if (WebAssembly.compileStreaming) {
                return WebAssembly.compileStreaming(new Response(r.body, { headers: { 'Content-Type': 'application/wasm' } }));
            }
            return r.arrayBuffer().then(function (b) { return WebAssembly.compile(b); });
        });
    }
    function failedDownload(err) {
        if (!stopped) showMessage(T.download(err && err.message ? err.message : String(err)));
    }
    var gameWasm = compiled('haulers.wasm');
    var gameData = fetchOk('haulers.data').then(function (r) { return counted('haulers.data', r); })
        .then(function (r) { return r.arrayBuffer(); });
    var gameScript = fetchOk('haulers.js').then(function (r) { return counted('haulers.js', r); })
        .then(function (r) { return r.text(); });
    var navWasm = compiled('nav/recast-navigation.wasm.wasm');
    var navModules = import('./nav.mjs').then(function (nav) {
        ['nav.mjs', 'nav/core.mjs', 'nav/recast-navigation.wasm.js'].forEach(function (f) { count(f, SIZES[f]); });
        return nav;
    });
    var navigation = Promise.all([navModules, navWasm]).then(function (both) {
        return both[0].loadNavigation({
            instantiateWasm: function (imports, done) {
                WebAssembly.instantiate(both[1], imports).then(function (instance) { done(instance, both[1]); });
                return {};
            },
        });
    });

    // --- Saves: the save folder's files in IndexedDB, in the layout earlier builds kept -------------
    var SAVE_DIR = '/save';
    var saves = window.haulersSaveStore(SAVE_DIR);
    var savesRead = saves.read();  // starts at once, next to the downloads
    savesRead.catch(function () {});  // taken up before the game starts
    var inMemory = false;
    function keepInMemory(why) {
        if (inMemory) return;
        inMemory = true;
        stats.savesInMemory = true;
        console.warn('haulers: the saves stay in memory for this visit (' + why + ')');
        showNotice(NO_SAVES, 8000);
    }
    var flushing = false, flushAgain = false, persistAsked = false;
    function flushSaves() {
        if (inMemory || typeof FS === 'undefined') return;
        if (flushing) { flushAgain = true; return; }
        flushing = true;
        saves.write(FS).then(function () {
            stats.flushes++;
            if (!persistAsked) askPersistence();
        }, function (err) {
            keepInMemory('they could not be written to IndexedDB: ' + err);
        }).then(function () {
            flushing = false;
            if (flushAgain) { flushAgain = false; flushSaves(); }
        });
    }
    // The browser may clear a site's storage when it runs short, unless asked to keep it.
    function askPersistence() {
        persistAsked = true;
        if (!navigator.storage || !navigator.storage.persist) return;
        navigator.storage.persisted().then(function (already) { return already || navigator.storage.persist(); })
            .then(function (granted) { stats.persist = granted; }, function () { stats.persist = false; });
    }

    // --- Sound: browsers start the audio only from a gesture (touchend, pointerup, a key) ----------
    function audioContext() { return window.Module && Module.SDL2 && Module.SDL2.audioContext; }
    function resumeAudio() {
        var ac = audioContext();
        if (ac && ac.state !== 'running' && !document.hidden) ac.resume().catch(function () {});
    }
    ['touchend', 'pointerup', 'keydown', 'click'].forEach(function (type) {
        window.addEventListener(type, resumeAudio, { capture: true, passive: true });
    });

    // --- The screen: safe areas and a phone held sideways -----------------------------------------
    var safeProbe = document.getElementById('safe-probe');
    function sendSafeArea() {
        if (!gameRunning) return;
        var s = getComputedStyle(safeProbe);
        Module._haulers_page_safe_area(parseFloat(s.paddingTop) || 0, parseFloat(s.paddingRight) || 0,
                                       parseFloat(s.paddingBottom) || 0, parseFloat(s.paddingLeft) || 0);
    }
    // A phone (a coarse pointer, a short side under 500 px) in landscape: the game waits.
    var sideways = window.matchMedia('(orientation: landscape) and (max-height: 500px) and (pointer: coarse)');
    var heldSideways = false;
    function checkOrientation() {
        var now = sideways.matches;
        rotate.style.display = now ? 'flex' : 'none';
        if (!gameRunning || now === heldSideways) return;
        heldSideways = now;
        Module._haulers_page_hold(now ? 1 : 0);
    }
    if (sideways.addEventListener) sideways.addEventListener('change', checkOrientation);
    window.addEventListener('resize', function () { checkOrientation(); sendSafeArea(); });
    checkOrientation();

    var gameRunning = false;
    var page = {
        started: function () {
            loading.style.display = 'none';
            gameRunning = true;
            sendSafeArea();
            checkOrientation();
        },
        frameDone: function (ms) {
            if (stats.firstFrameMs < 0) {
                stats.firstFrameMs = performance.now();
                registerWorker();
            }
            stats.frames++;
            stats.frameMs.push(ms);
            if (stats.frameMs.length > 600) stats.frameMs.shift();
        },
        gameEnded: function (code) { stats.ended = code; gameRunning = false; flushSaves(); },
        flushSaves: flushSaves,
        showTextInput: function (left, top, width, height, text, maxCharacters) {
            var r = canvas.getBoundingClientRect();
            nameInput.style.left = (r.left + left) + 'px';
            nameInput.style.top = (r.top + top) + 'px';
            nameInput.style.width = width + 'px';
            nameInput.style.height = height + 'px';
            nameInput.maxLength = maxCharacters * 2;  // code points; the field cuts exactly
            nameInput.value = text;
            nameInput.style.display = 'block';
            nameInput.focus();
        },
        hideTextInput: function () {
            nameInput.style.display = 'none';
            if (document.activeElement === nameInput) nameInput.blur();
        },
    };

    // Typed text reaches the field once composed (a Chinese IME composes before it commits).
    function feedName() { Module.ccall('haulers_text_field_input', null, ['string'], [nameInput.value]); }
    nameInput.addEventListener('input', function (e) { if (!e.isComposing) feedName(); });
    nameInput.addEventListener('compositionend', feedName);
    nameInput.addEventListener('keydown', function (e) {
        e.stopPropagation();
        if (e.key === 'Enter' && !e.isComposing) nameInput.blur();
    });
    nameInput.addEventListener('keyup', function (e) { e.stopPropagation(); });
    nameInput.addEventListener('keypress', function (e) { e.stopPropagation(); });
    nameInput.addEventListener('blur', function () {
        if (nameInput.style.display === 'none') return;
        feedName();
        nameInput.style.display = 'none';
        Module.ccall('haulers_text_field_end', null, [], []);
    });

    document.addEventListener('visibilitychange', function () {
        var ac = audioContext();
        if (document.hidden) {
            flushSaves();
            if (ac && ac.state === 'running') ac.suspend().catch(function () {});
            // After the game's own listener has queued the hidden event.
            setTimeout(function () { if (gameRunning) Module._haulers_page_hidden(); }, 0);
        } else {
            resumeAudio();
        }
    });
    window.addEventListener('pagehide', flushSaves);

    // --- Offline: a service worker keeps this build once the game runs -----------------------------
    function registerWorker() {
        if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
        navigator.serviceWorker.register('sw.js').then(function (reg) {
            // A new build on the server comes with a new sw.js: look for it at every start.
            if (navigator.onLine) reg.update().catch(function () {});
            return navigator.serviceWorker.ready;
        }).then(function (reg) {
            navigator.serviceWorker.addEventListener('message', function (e) {
                if (e.data && e.data.build) stats.swBuild = e.data.build;
            });
            if (reg.active) reg.active.postMessage('build');
        }, function (err) {
            console.warn('haulers: no offline copy of the site (' + err + ')');
        });
    }

    window.Module = {
        canvas: canvas,
        arguments: launchArguments(),
        haulersPage: page,
        print: function (t) { console.log(t); },
        printErr: function (t) {
            if (!firstError && t) firstError = t;
            console.warn(t);
        },
        instantiateWasm: function (imports, done) {
            gameWasm.then(function (module) {
                return WebAssembly.instantiate(module, imports).then(function (instance) { done(instance, module); });
            }).catch(function (err) { showMessage(T.failed(err)); });
            return {};
        },
        getPreloadedPackage: function () { return window.haulersData; },
        preRun: [function () {
            FS.mkdir(SAVE_DIR);
            ENV.XDG_DATA_HOME = SAVE_DIR;
            addRunDependency('saves');
            savesRead.then(function (entries) {
                saves.restore(FS, entries);
            }, function (err) {
                keepInMemory(String(err));
            }).then(function () { removeRunDependency('saves'); });
            addRunDependency('navigation');
            navigation.then(function (api) {
                Module.haulersNav = api;
                removeRunDependency('navigation');
            }, function (err) {
                showMessage(T.navigation(err));
            });
        }],
        onRuntimeInitialized: function () { console.log('haulers ' + Module.ccall('haulers_version', 'string', [], [])); },
        onAbort: function (what) { showMessage(T.stopped(what)); },
        // main returned without starting the frames (the reason is in the console).
        onExit: function (code) {
            if (code === 2 && firstError) showMessage(T.badOption(firstError));
            else if (code !== 0) showMessage(T.cannotStart(code));
        },
    };

    window.addEventListener('error', function (e) {
        if (stats.firstFrameMs < 0) showMessage(T.failed(e.message));
    });

    // The game's script runs once it and its data have arrived (the wasm may still be compiling).
    Promise.all([gameScript, gameData]).then(function (both) {
        window.haulersData = both[1];
        var script = document.createElement('script');
        script.textContent = both[0];
        document.body.appendChild(script);
    }, failedDownload);
    gameWasm.catch(failedDownload);
    navigation.catch(function (err) { if (!stopped) showMessage(T.navigation(err)); });
})();
