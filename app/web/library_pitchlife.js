// The browser's half of app/WebPage.cpp: the save's folder kept in IndexedDB, and the calls
// that the page (index.html) answers through the Module object.
mergeInto(LibraryManager.library, {
  $pitchlifeSave: { loaded: false, busy: false, again: false },

  pitchlife_mount_save__deps: ['$FS', '$IDBFS', '$pitchlifeSave'],
  pitchlife_mount_save: function (dirPtr) {
    var dir = UTF8ToString(dirPtr);
    try {
      FS.mkdir(dir);
    } catch (e) {
      // already there
    }
    FS.mount(IDBFS, {}, dir);
    Module['saveState'] = 'loading';
    FS.syncfs(true, function (e) {
      if (e) console.warn('The saved career could not be read from this browser (' + e + '); it is kept for this visit only.');
      pitchlifeSave.loaded = true;
      Module['saveState'] = 'idle';
    });
  },

  pitchlife_save_loaded__deps: ['$pitchlifeSave'],
  pitchlife_save_loaded: function () {
    return pitchlifeSave.loaded ? 1 : 0;
  },

  // Copies the folder to IndexedDB. A write during a copy asks for one more copy after it,
  // so the last write always reaches the storage and copies never overlap.
  pitchlife_persist__deps: ['$FS', '$pitchlifeSave'],
  pitchlife_persist: function () {
    var s = pitchlifeSave;
    if (s.busy) {
      s.again = true;
      return;
    }
    s.busy = true;
    Module['saveState'] = 'saving';
    var done = function (e) {
      if (e) console.warn('The career could not be stored in this browser (' + e + ').');
      if (s.again) {
        s.again = false;
        FS.syncfs(false, done);
        return;
      }
      s.busy = false;
      Module['saveState'] = 'idle';
    };
    FS.syncfs(false, done);
  },

  pitchlife_show_keyboard: function (on) {
    if (Module['onKeyboard']) Module['onKeyboard'](!!on);
  },

  pitchlife_frame_presented: function () {
    if (Module['onFramePresented']) Module['onFramePresented']();
  },
});
