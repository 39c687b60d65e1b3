// The data folder lives in IndexedDB; the game starts once it has been read back.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  Module['addRunDependency']('zibbet-data');
  FS.syncfs(true, function (error) {
    if (error) console.error('zibbet: the saved game could not be read back', error);
    Module['removeRunDependency']('zibbet-data');
  });
});
Module['arguments'] = ['--data-dir', '/data'];
