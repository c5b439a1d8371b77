// The game's data folder in the browser's persistent storage. Runs inside the module, before
// main: mounts IndexedDB at /data, fills it from the last visit, and copies it back whenever the
// game reports a write (Module.pastureSyncData, called after every preferences commit and every
// save-file write). Copies never overlap: a write during a copy schedules one more copy after it.
// A tab that handed the game over to another (page.js) starts no copy after its last one.
// Storage that cannot be opened (a private window, blocked site data) leaves /data in memory:
// the game plays on and the page says that progress will not be kept.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var folder = '/data';
  var persistent = true;
  var copying = false;
  var again = false;
  var idle = [];  // resolvers waiting for the copies to end

  function report(kind, error) {
    console.warn('storage: ' + kind + ': ' + error);
    if (Module.pastureStorageProblem) Module.pastureStorageProblem(kind, String(error));
  }
  function settle() {
    var waiting = idle;
    idle = [];
    waiting.forEach(function (resolve) { resolve(); });
  }
  function copy() {
    if (!persistent) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      // A failed copy (a full quota) is reported and tried again at the next write.
      if (error) report('save', error);
      if (again) {
        again = false;
        copy();
      } else {
        settle();
      }
    });
  }

  // No copy starts once another tab took the game over (page.js sets the flag).
  Module.pastureSyncData = function () {
    if (!Module.pastureHandedOver) copy();
  };
  // Commits the game's pending writes and copies the folder as it is now; resolves once that
  // copy, and every copy before it, is stored.
  Module.pastureFlushData = function () {
    if (runtimeInitialized) Module._pasture_commit();
    copy();
    return Module.pastureSyncIdle();
  };
  // Resolves once every write so far has reached the browser's storage.
  Module.pastureSyncIdle = function () {
    return new Promise(function (resolve) {
      if (!copying) resolve();
      else idle.push(resolve);
    });
  };
  Module.pastureStoragePersistent = function () { return persistent; };

  FS.mkdir(folder);
  // Without IndexedDB at all the file system's own check would end the program, so it is not asked.
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    persistent = false;
    report('unavailable', 'this browser has no IndexedDB');
    return;
  }
  FS.mount(IDBFS, {}, folder);
  addRunDependency('pasture-data');
  FS.syncfs(true, function (error) {
    if (error) {
      persistent = false;
      report('unavailable', error);
    }
    removeRunDependency('pasture-data');
  });
});
