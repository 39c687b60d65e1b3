// The data folder lives in IndexedDB: read back before the game starts, written back a moment after
// each save and whenever the page is hidden.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // The page is the game's display.
  ENV['SDL_VIDEODRIVER'] = 'emscripten';
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  Module['addRunDependency']('zibbet-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('zibbet: the saved game could not be read back', error);
    Module['removeRunDependency']('zibbet-data');
  });
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
});
Module['arguments'] = ['--data-dir', '/data'];

(function () {
  var timer = null;
  var syncing = false;
  var again = false;
  function sync() {
    timer = null;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      Module['zibbetLastSync'] = error ? 'failed' : 'ok';
      if (error) console.error('zibbet: the game could not be kept in this browser', error);
      if (again) {
        again = false;
        sync();
      }
    });
  }
  // One write to IndexedDB for a burst of saves, at most 250 ms after the first.
  Module['zibbetPersistSoon'] = function () {
    if (timer === null) timer = setTimeout(sync, 250);
  };
  Module['zibbetPersistNow'] = function () {
    if (timer !== null) clearTimeout(timer);
    sync();
  };
  // The game's background writes its saves; they are kept at once, as the page may be gone next.
  function hidden(isHidden) {
    if (Module['calledRun'] && Module['_zibbet_page_hidden']) Module['_zibbet_page_hidden'](isHidden ? 1 : 0);
    if (isHidden) Module['zibbetPersistNow']();
  }
  document.addEventListener('visibilitychange', function () { hidden(document.visibilityState === 'hidden'); });
  window.addEventListener('pagehide', function () { hidden(true); });
})();

// SDL asks for this when it opens the sound device: browsers keep sound off until the player first
// taps or types, so the device is resumed then.
function autoResumeAudioContext(context) {
  var events = ['pointerdown', 'touchend', 'keydown'];
  function resume() {
    if (context.state !== 'running') context.resume();
    events.forEach(function (name) { document.removeEventListener(name, resume, true); });
  }
  events.forEach(function (name) { document.addEventListener(name, resume, true); });
}

// SDL's event and audio code calls back into the game through dynCall, which this emscripten leaves
// out unless asked: the table of the game's functions answers the same.
function dynCall(signature, pointer, args) {
  var entry = typeof getWasmTableEntry === 'function' ? getWasmTableEntry(pointer) : wasmTable.get(pointer);
  return entry.apply(null, args || []);
}
