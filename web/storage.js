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

  function report(kind, reason) {
    console.warn('storage: ' + (kind === 'unavailable' ? 'progress is kept only in this tab: ' : 'could not save: ') + reason);
    if (Module.pastureStorageProblem) Module.pastureStorageProblem(kind, reason);
  }
  // The file system's own error says little ("cannot read 'transaction'"): ask the browser once
  // more, directly, and put its refusal in words.
  function whyUnavailable(done) {
    var request;
    try {
      request = indexedDB.open('pasture-storage-check');
    } catch (error) {
      done(refusal(error));
      return;
    }
    request.onsuccess = function () {
      request.result.close();
      indexedDB.deleteDatabase('pasture-storage-check');
      done('the browser opens its storage but could not read the game\'s folder from it');
    };
    request.onerror = function () { done(refusal(request.error)); };
  }
  function refusal(error) {
    var name = error && error.name;
    if (name === 'SecurityError') return 'the browser does not allow this site to store data (site data is blocked, or the page is not served from a secure address)';
    if (name === 'InvalidStateError') return 'the browser keeps no storage in this window (a private window)';
    if (name === 'QuotaExceededError') return 'the browser\'s storage for this site is full';
    return 'the browser refused its storage (' + (name || 'no reason given') + ')';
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
      if (error) report('save', error.name === 'QuotaExceededError' ? 'the browser\'s storage for this site is full' : String(error));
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
    report('unavailable', 'this browser offers no storage (IndexedDB) to this page');
    return;
  }
  FS.mount(IDBFS, {}, folder);
  addRunDependency('pasture-data');
  FS.syncfs(true, function (error) {
    if (error) {
      persistent = false;
      whyUnavailable(function (reason) { report('unavailable', reason); });
    }
    removeRunDependency('pasture-data');
  });
});
