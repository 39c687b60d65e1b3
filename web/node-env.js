// Under node the programs see the process's environment, as native ones do.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (var name in process.env) ENV[name] = process.env[name];
});

// Here the data folder is the disk itself, where each file replaced costs many frames: saves wait
// in memory up to a quarter second, as the page's do before IndexedDB, and all go at a quit, a
// background or the end of a run.
Module['zibbetWriteBehindMs'] = 250;
