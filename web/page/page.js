// The page around the game: checks for WebGL 2, shows the download, mounts the saves on
// IndexedDB, loads the navigation library, passes the URL query as options, and carries the
// game's calls to the browser (saves flushed, vibration, the phone's keyboard, page life).
(function () {
    'use strict';
    var canvas = document.getElementById('canvas');
    var loading = document.getElementById('loading');
    var bar = document.querySelector('#bar > div');
    var message = document.getElementById('message');
    var nameInput = document.getElementById('name');

    function showMessage(text) {
        loading.style.display = 'none';
        message.textContent = text;
        message.style.display = 'flex';
    }

    var probe = document.createElement('canvas');
    if (!probe.getContext('webgl2')) {
        showMessage('This game needs WebGL 2, which this browser does not offer. ' +
                    'Please open the page in a current browser (Chrome, Firefox, Safari 15 or later).');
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

    var SAVE_DIR = '/save';
    var stats = { startMs: performance.now(), firstFrameMs: -1, frames: 0, frameMs: [], flushes: 0, ended: -1 };
    window.haulersStats = stats;
    var flushing = false, flushAgain = false;

    function flushSaves() {
        if (flushing) { flushAgain = true; return; }
        flushing = true;
        FS.syncfs(false, function (err) {
            flushing = false;
            stats.flushes++;
            if (err) console.error('haulers: the saves could not be written to IndexedDB: ' + err);
            if (flushAgain) { flushAgain = false; flushSaves(); }
        });
    }

    var page = {
        started: function () { loading.style.display = 'none'; },
        frameDone: function (ms) {
            if (stats.firstFrameMs < 0) stats.firstFrameMs = performance.now();
            stats.frames++;
            stats.frameMs.push(ms);
            if (stats.frameMs.length > 600) stats.frameMs.shift();
        },
        gameEnded: function (code) { stats.ended = code; flushSaves(); },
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
        if (document.hidden) {
            flushSaves();
            // After the game's own listener has queued the hidden event.
            setTimeout(function () { if (Module._haulers_page_hidden) Module._haulers_page_hidden(); }, 0);
        }
    });
    window.addEventListener('pagehide', flushSaves);

    window.Module = {
        canvas: canvas,
        arguments: launchArguments(),
        haulersPage: page,
        print: function (t) { console.log(t); },
        printErr: function (t) {
            if (!firstError && t) firstError = t;
            console.warn(t);
        },
        setStatus: function (text) {
            var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
            if (m) bar.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
        },
        preRun: [function () {
            // The saves live in IndexedDB: mounted on the data folder and read back before main.
            FS.mkdir(SAVE_DIR);
            FS.mount(IDBFS, {}, SAVE_DIR);
            ENV.XDG_DATA_HOME = SAVE_DIR;
            addRunDependency('saves');
            FS.syncfs(true, function (err) {
                if (err) console.error('haulers: the saves could not be read from IndexedDB: ' + err);
                removeRunDependency('saves');
            });
            addRunDependency('navigation');
            import('./nav.mjs').then(function (nav) { return nav.loadNavigation(); }).then(function (api) {
                Module.haulersNav = api;
                removeRunDependency('navigation');
            }, function (err) {
                showMessage('The navigation library could not be loaded: ' + err);
            });
        }],
        onAbort: function (what) { showMessage('The game stopped: ' + what); },
        // main returned without starting the frames (the reason is in the console).
        onExit: function (code) {
            if (code === 2 && firstError) showMessage('The page address holds an option the game does not take: ' + firstError);
            else if (code !== 0) showMessage('The game could not start (exit code ' + code + '); the browser console says why.');
        },
    };

    window.addEventListener('error', function (e) {
        if (stats.firstFrameMs < 0) showMessage('The game could not start: ' + e.message);
    });

    var script = document.createElement('script');
    script.src = 'haulers.js';
    script.async = true;
    document.body.appendChild(script);
})();
