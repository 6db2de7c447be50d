// The browser's half of app/WebPage.cpp: the save's folder kept in IndexedDB, the log at its
// levels, and the calls that the page (index.html) answers through the Module object.
mergeInto(LibraryManager.library, {
  $pitchlifeSave: {
    dir: '', loaded: false, busy: false, again: false, stopped: false, asked: false,
    // Files written but not yet known to be in IndexedDB: path -> true.
    pending: {}, putting: 0,
  },

  // SDL sizes the canvas to 1 x 1 and back as it makes its window, to find out whether the
  // page's CSS sizes it (ours always does); each change of size makes WebGL allocate its drawing
  // buffer again, some milliseconds at a phone's resolution. The probe leaves the game's canvas
  // as it is, and a size the canvas already has is not set again: the page gives it its size
  // before it makes the context (index.html), so the window's start resizes nothing.
  emscripten_set_canvas_element_size__deps: ['$findCanvasEventTarget'],
  emscripten_set_canvas_element_size: function (target, width, height) {
    var canvas = findCanvasEventTarget(target);
    if (!canvas) return {{{ cDefine('EMSCRIPTEN_RESULT_UNKNOWN_TARGET') }}};
    if (width === 1 && height === 1 && canvas === Module['canvas']) return {{{ cDefine('EMSCRIPTEN_RESULT_SUCCESS') }}};
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    return {{{ cDefine('EMSCRIPTEN_RESULT_SUCCESS') }}};
  },

  // The folder is read from IndexedDB once the page lets the game have the career (one tab
  // at a time: Module.pitchlifeReady, see index.html); until then the game waits.
  pitchlife_mount_save__deps: ['$FS', '$IDBFS', '$pitchlifeSave', '$pitchlifeFlush', 'emscripten_pause_main_loop'],
  pitchlife_mount_save: function (dirPtr) {
    var s = pitchlifeSave;
    s.dir = UTF8ToString(dirPtr);
    try {
      FS.mkdir(s.dir);
    } catch (e) {
      // already there
    }
    FS.mount(IDBFS, {}, s.dir);
    Module['saveState'] = 'loading';
    // Another tab took the career over: this one stops, and writes nothing more.
    Module['pitchlifeStop'] = function () {
      s.stopped = true;
      _emscripten_pause_main_loop();
    };
    var loaded = function () {
      s.loaded = true;
      Module['saveState'] = 'idle';
    };
    var load = function () {
      if (s.stopped) return;
      // The page read the records early (index.html); they go into the folder as IDBFS would
      // put them, folders before their files.
      Promise.resolve(Module['pitchlifeStored']).then(function (entries) {
        if (entries) {
          try {
            entries.sort(function (a, b) { return a[0] < b[0] ? -1 : a[0] > b[0] ? 1 : 0; });
            entries.forEach(function (e) {
              if (e[0] === s.dir || e[0].indexOf(s.dir + '/') === 0) {
                IDBFS.storeLocalEntry(e[0], e[1], function (err) { if (err) throw err; });
              }
            });
            return loaded();
          } catch (err) {
            // read again below
          }
        }
        FS.syncfs(true, function (e) {
          if (e) console.warn('The saved career could not be read from this browser (' + e + '); it is kept for this visit only.');
          loaded();
        });
      });
    };
    Promise.resolve(Module['pitchlifeReady']).then(load);
    // A phone may end a hidden page without another word: what is not in IndexedDB yet goes now.
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') pitchlifeFlush();
    });
    window.addEventListener('pagehide', pitchlifeFlush);
  },

  pitchlife_save_loaded__deps: ['$pitchlifeSave'],
  pitchlife_save_loaded: function () {
    return pitchlifeSave.loaded ? 1 : 0;
  },

  // Writes the pending files to IndexedDB in one transaction, started at once.
  $pitchlifeFlush__deps: ['$FS', '$IDBFS', '$pitchlifeSave', '$pitchlifeIdle'],
  $pitchlifeFlush: function () {
    var s = pitchlifeSave;
    var paths = Object.keys(s.pending);
    if (s.stopped || !s.loaded || !paths.length) return;
    var mount = FS.lookupPath(s.dir).node.mount;
    s.putting++;
    var done = function (e) {
      if (e) console.warn('The career could not be stored in this browser (' + e + ').');
      else paths.forEach(function (p) { delete s.pending[p]; });
      s.putting--;
      pitchlifeIdle();
    };
    IDBFS.getDB(mount.mountpoint, function (e, db) {
      if (e) return done(e);
      var tx;
      try {
        tx = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (err) {
        return done(err);
      }
      var store = tx.objectStore(IDBFS.DB_STORE_NAME);
      paths.forEach(function (p) {
        IDBFS.loadLocalEntry(p, function (err, entry) {
          // Gone again (moved aside): the full copy after this one removes it there too.
          if (!err) IDBFS.storeRemoteEntry(store, p, entry, function () {});
        });
      });
      tx.oncomplete = function () { done(null); };
      tx.onerror = tx.onabort = function (ev) {
        done(tx.error || 'aborted');
        ev.preventDefault();
      };
    });
  },

  $pitchlifeIdle__deps: ['$pitchlifeSave'],
  $pitchlifeIdle: function () {
    var s = pitchlifeSave;
    Module['saveState'] = s.busy || s.putting ? 'saving' : 'idle';
  },

  // A file was replaced. It is written to IndexedDB in this very task (so a page closed the
  // moment after still has it), then the whole folder is brought in line (files moved aside,
  // removed). A write during a full copy asks for one more after it; copies never overlap.
  pitchlife_persist__deps: ['$FS', '$pitchlifeSave', '$pitchlifeFlush', '$pitchlifeIdle'],
  pitchlife_persist: function (pathPtr) {
    var s = pitchlifeSave;
    if (s.stopped) return;
    var path = UTF8ToString(pathPtr);
    s.pending[path] = true;
    pitchlifeFlush();
    // Once there is a career, the browser is asked to keep it (and not evict it when short of space).
    if (!s.asked && /savefile\.gd$/.test(path) && navigator.storage && navigator.storage.persist) {
      s.asked = true;
      navigator.storage.persist().then(function (kept) {
        Module['storageKept'] = kept ? 1 : 2;
      }, function () {
        Module['storageKept'] = 2;
      });
    }
    if (s.busy) {
      s.again = true;
      return;
    }
    s.busy = true;
    pitchlifeIdle();
    var done = function (e) {
      if (e) console.warn('The career could not be stored in this browser (' + e + ').');
      if (s.again && !s.stopped) {
        s.again = false;
        FS.syncfs(false, done);
        return;
      }
      s.busy = false;
      pitchlifeIdle();
    };
    FS.syncfs(false, done);
  },

  // 0 not known yet, 1 the browser keeps the career for good, 2 it may clear it when short of space.
  pitchlife_storage_kept: function () {
    return Module['storageKept'] || 0;
  },

  // SDL's log lines, at their level (SDL_LOG_PRIORITY_*: 1 verbose .. 6 critical).
  pitchlife_log: function (priority, textPtr) {
    var text = UTF8ToString(textPtr);
    if (priority >= 5) console.error(text);
    else if (priority === 4) console.warn(text);
    else if (priority <= 2) console.debug(text);
    else console.info(text);
  },

  // The game's own pages (privacy.html) in this tab, whose pagehide stores what is pending;
  // other addresses in a new tab that cannot reach back into this one.
  pitchlife_open_url: function (urlPtr, sameTab) {
    var url = UTF8ToString(urlPtr);
    if (sameTab) {
      location.assign(url);
      return 1;
    }
    window.open(url, '_blank', 'noopener'); // answers null with noopener, opened or not
    return 1;
  },

  // The save file handed out as a download.
  pitchlife_download: function (namePtr, data, size) {
    try {
      var blob = new Blob([HEAPU8.slice(data, data + size)], { type: 'application/octet-stream' });
      var a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = UTF8ToString(namePtr);
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
      return 1;
    } catch (e) {
      console.warn('The download could not start: ' + e);
      return 0;
    }
  },

  // The browser's file picker (the tap that asked is still a user gesture for it); the answer
  // goes to pitchlifeFilePicked: the bytes, or nothing.
  pitchlife_pick_file__deps: ['malloc', 'free'],
  pitchlife_pick_file: function () {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.gd,application/octet-stream';
    var answered = false;
    var answer = function (bytes, ok) {
      if (answered) return;
      answered = true;
      var p = 0;
      if (bytes) {
        p = _malloc(Math.max(1, bytes.length));
        HEAPU8.set(bytes, p);
      }
      Module['_pitchlifeFilePicked'](p, bytes ? bytes.length : 0, ok ? 1 : 0);
      if (p) _free(p);
    };
    input.addEventListener('change', function () {
      var file = input.files && input.files[0];
      if (!file) return answer(null, false);
      // Far larger than a career: not read at all.
      if (file.size > (16 << 20)) return answer(null, true);
      file.arrayBuffer().then(function (b) { answer(new Uint8Array(b), true); }, function () { answer(null, true); });
    });
    input.addEventListener('cancel', function () { answer(null, false); });
    input.click();
  },

  pitchlife_show_keyboard: function (on) {
    if (Module['onKeyboard']) Module['onKeyboard'](!!on);
  },

  // Once, at the page's first touch, click or key, before the game sees it: the game's
  // sound opens there (app/WebPage.cpp), so the tap that follows can already be heard.
  pitchlife_on_first_gesture: function () {
    var kinds = ['pointerdown', 'touchstart', 'mousedown', 'keydown'];
    var first = function () {
      kinds.forEach(function (k) { window.removeEventListener(k, first, true); });
      Module['_pitchlifeFirstGesture']();
    };
    kinds.forEach(function (k) { window.addEventListener(k, first, true); });
  },

  pitchlife_frame_presented: function () {
    if (Module['onFramePresented']) Module['onFramePresented']();
  },
});
