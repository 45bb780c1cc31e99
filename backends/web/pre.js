// Runs inside the module before main: writes the downloaded assets into /assets and opens the data
// folder /data on the browser's IndexedDB. The page sets Module.playmapAssets, a promise of
// [path, bytes] pairs.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  addRunDependency('playmap-assets');
  Module.playmapAssets.then(function(files) {
    files.forEach(function(file) {
      FS.mkdirTree(file[0].substring(0, file[0].lastIndexOf('/')));
      FS.writeFile(file[0], file[1], {canOwn: true});
    });
    removeRunDependency('playmap-assets');
  }, function(e) {
    console.error('Playmap: the game files could not be downloaded: ' + e);
  });

  FS.mkdir('/data');
  Module.playmapPersistent = false;
  var refused = function(why) {
    console.warn('Playmap: the browser refuses storage (' + why + '); the game plays, but nothing is kept after the page closes');
  };
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, '/data');
  } catch (e) {
    refused(e);
    return;
  }
  addRunDependency('playmap-data');
  var done = false;
  var finish = function(err) {
    if (done) return;
    done = true;
    if (err) refused(err); else Module.playmapPersistent = true;
    removeRunDependency('playmap-data');
  };
  FS.syncfs(true, finish);
  setTimeout(function() { finish('IndexedDB did not answer'); }, 5000);
});
