// Runs inside the module before the game starts: the player's folder (where SDL_GetPrefPath
// points) lives in IndexedDB and is read back before main runs.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('rollmerge-storage');
  FS.syncfs(true, function (err) {
    if (err) console.warn('rollmerge: the saved data could not be read: ' + err);
    removeRunDependency('rollmerge-storage');
  });
});

// Writes the player's folder back to IndexedDB; a request while one runs is done after it.
Module['rollmergeSync'] = (function () {
  var running = false, again = false;
  function sync() {
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('rollmerge: the data could not be stored: ' + err);
      if (again) { again = false; sync(); }
    });
  }
  return sync;
})();
