// The game's calls into the page (declared in src/platform/web/PageBridge.h). The page itself
// (shell.html, page.js) provides Module.haulersPage and Module.haulersNav before main runs.
mergeInto(LibraryManager.library, {
    // The window's pixel ratio, as SDL asks for it: the device's, but no more than puts 720 x 1280
    // pixels in the portrait frame (devicePixelRatio 3 costs software rendering a third of its
    // frame rate, for a picture drawn at 720 x 1280 anyway).
    emscripten_get_device_pixel_ratio__proxy: 'sync',
    emscripten_get_device_pixel_ratio__sig: 'd',
    emscripten_get_device_pixel_ratio: function () {
        var dpr = window.devicePixelRatio || 1.0;
        var r = Module.canvas.getBoundingClientRect();
        var frameWidth = Math.min(r.width, r.height * 9 / 16);
        if (!(frameWidth > 0)) return dpr;
        return Math.max(1.0, Math.min(dpr, 720 / frameWidth));
    },
    haulers_page_started: function () {
        Module.haulersPage.started();
    },
    haulers_page_frame_done: function (ms) {
        Module.haulersPage.frameDone(ms);
    },
    haulers_page_game_ended: function (code) {
        Module.haulersPage.gameEnded(code);
    },
    // One IndexedDB flush at a time; a flush asked for meanwhile runs when it is done.
    haulers_page_flush_saves: function () {
        Module.haulersPage.flushSaves();
    },
    // Browsers refuse (and log an error) before the player has touched the page.
    haulers_page_vibrate: function (ms) {
        if (!navigator.vibrate) return;
        if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
        navigator.vibrate(ms);
    },
    haulers_page_show_text_input: function (left, top, width, height, text, maxCharacters) {
        Module.haulersPage.showTextInput(left, top, width, height, UTF8ToString(text), maxCharacters);
    },
    haulers_page_hide_text_input: function () {
        Module.haulersPage.hideTextInput();
    },
    haulers_nav_bake: function (input, count) {
        return Module.haulersNav.bake(HEAPF32.subarray(input >> 2, (input >> 2) + count));
    },
    haulers_nav_free: function () {
        Module.haulersNav.free();
    },
    haulers_nav_nearest: function (q, out) {
        var p = Module.haulersNav.nearest(HEAPF32.subarray(q >> 2, (q >> 2) + 6));
        if (!p) return 0;
        HEAPF32[out >> 2] = p.x;
        HEAPF32[(out >> 2) + 1] = p.y;
        HEAPF32[(out >> 2) + 2] = p.z;
        return 1;
    },
    haulers_nav_path: function (q, out, maxCorners, partial) {
        var r = Module.haulersNav.path(HEAPF32.subarray(q >> 2, (q >> 2) + 9), maxCorners);
        if (!r) return 0;
        var n = Math.min(r.corners.length / 3, maxCorners);
        for (var i = 0; i < n * 3; ++i) HEAPF32[(out >> 2) + i] = r.corners[i];
        HEAP32[partial >> 2] = r.partial ? 1 : 0;
        return n;
    },
});
