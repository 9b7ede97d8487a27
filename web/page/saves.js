// The save folder (the game's data folder in the page) kept in IndexedDB: read once before the
// game starts, written whole after each frame that saved. The records keep the layout the
// earlier builds wrote (database "/save", store "FILE_DATA", one record per folder and file under
// its full path, version 21), so their saves are read. Every failure (no IndexedDB, one that
// refuses to open, a write that fails) comes back as a rejected promise naming what failed.
window.haulersSaveStore = function (root) {
    'use strict';
    var DB_VERSION = 21;
    var STORE = 'FILE_DATA';
    var OPEN_SECONDS = 5;
    var dbPromise = null;
    var stored = {};  // the keys in the database after the last read or write

    function failure(what, e) {
        return new Error(what + ': ' + ((e && (e.message || e.name)) || 'no reason given'));
    }

    function open() {
        if (dbPromise) return dbPromise;
        dbPromise = new Promise(function (resolve, reject) {
            var idb = null;
            try { idb = window.indexedDB; } catch (e) { idb = null; }
            if (!idb) { reject(new Error('this browser offers no IndexedDB')); return; }
            var req;
            try { req = idb.open(root, DB_VERSION); } catch (e) { reject(failure('IndexedDB refused to open', e)); return; }
            var timer = setTimeout(function () {
                reject(new Error('IndexedDB did not open within ' + OPEN_SECONDS + ' s'));
            }, OPEN_SECONDS * 1000);
            req.onupgradeneeded = function () {
                var db = req.result;
                var store = db.objectStoreNames.contains(STORE) ? req.transaction.objectStore(STORE) : db.createObjectStore(STORE);
                if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', { unique: false });
            };
            req.onsuccess = function () { clearTimeout(timer); resolve(req.result); };
            req.onerror = function (e) {
                clearTimeout(timer);
                if (e && e.preventDefault) e.preventDefault();
                reject(failure('IndexedDB could not open', req.error));
            };
        });
        return dbPromise;
    }

    function transaction(db, mode, fill) {
        return new Promise(function (resolve, reject) {
            var tx;
            try {
                tx = db.transaction([STORE], mode);
            } catch (e) {
                reject(failure('IndexedDB refused a transaction', e));
                return;
            }
            var result = fill(tx.objectStore(STORE));
            tx.oncomplete = function () { resolve(result); };
            tx.onerror = function (e) { if (e && e.preventDefault) e.preventDefault(); };
            tx.onabort = function () { reject(failure(mode === 'readonly' ? 'IndexedDB could not be read' : 'IndexedDB could not keep the saves', tx.error)); };
        });
    }

    // Every record: [path, {timestamp, mode, contents?}].
    function read() {
        return open().then(function (db) {
            return transaction(db, 'readonly', function (store) {
                var entries = [];
                var cursor = store.openCursor();
                cursor.onsuccess = function () {
                    var c = cursor.result;
                    if (!c) return;
                    entries.push([c.key, c.value]);
                    c.continue();
                };
                return entries;
            });
        }).then(function (entries) {
            entries.forEach(function (e) { stored[e[0]] = true; });
            return entries;
        });
    }

    // Writes the records into the file system, folders before their files; a record outside the
    // save folder or with a ".." in its path is left alone.
    function restore(FS, entries) {
        entries.slice().sort(function (a, b) { return String(a[0]) < String(b[0]) ? -1 : 1; }).forEach(function (e) {
            var path = e[0], v = e[1];
            if (typeof path !== 'string' || path.indexOf(root + '/') !== 0 || path.split('/').indexOf('..') >= 0 || !v) return;
            try {
                if (FS.isDir(v.mode)) {
                    FS.mkdirTree(path);
                } else if (FS.isFile(v.mode) && v.contents) {
                    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
                    FS.writeFile(path, new Uint8Array(v.contents));
                }
            } catch (err) {
                console.warn('haulers: the saved file ' + path + ' could not be restored (' + err + ')');
            }
        });
    }

    function walk(FS, path, out) {
        FS.readdir(path).forEach(function (name) {
            if (name === '.' || name === '..') return;
            var p = path + '/' + name;
            var st = FS.stat(p);
            if (FS.isDir(st.mode)) {
                out[p] = { timestamp: st.mtime, mode: st.mode };
                walk(FS, p, out);
            } else if (FS.isFile(st.mode)) {
                out[p] = { timestamp: st.mtime, mode: st.mode, contents: FS.readFile(p) };
            }
        });
    }

    // The folder as it is now, in one transaction: every file put, every vanished one deleted.
    function write(FS) {
        var now = {};
        try {
            walk(FS, root, now);
        } catch (e) {
            return Promise.reject(failure('the save folder could not be read', e));
        }
        return open().then(function (db) {
            return transaction(db, 'readwrite', function (store) {
                Object.keys(now).forEach(function (k) { store.put(now[k], k); });
                Object.keys(stored).forEach(function (k) { if (!(k in now)) store.delete(k); });
            });
        }).then(function () {
            stored = {};
            Object.keys(now).forEach(function (k) { stored[k] = true; });
        });
    }

    return { read: read, restore: restore, write: write };
};
