// Runs in the page before the game's main: the data folder (saves, preferences, logs) is mounted on
// the browser's IndexedDB store and loaded from it, so the game starts with what an earlier visit
// saved. A browser that refuses the store (private window, no quota) still plays: the folder then
// lives in memory only, and the game shows a tip.
Module.quadraceDataDir = '/quadrace';
Module.quadraceTimes = Module.quadraceTimes || {};
Module.quadraceStorage = {
  ok: true,
  error: '',
  syncing: false,
  again: false,
  flushes: 0,
  fail: function (err) {
    this.ok = false;
    this.error = String((err && err.message) || err);
    console.warn('Quadrace: the browser store refused the game data: ' + this.error);
  },
  // Copies the folder's changes to the store; asked again while a copy runs, it copies once more
  // after that one.
  flush: function () {
    if (!this.ok) return;
    if (this.syncing) {
      this.again = true;
      return;
    }
    this.syncing = true;
    var self = this;
    FS.syncfs(false, function (err) {
      self.syncing = false;
      if (err) {
        self.fail(err);
        return;
      }
      self.flushes++;
      if (self.again) {
        self.again = false;
        self.flush();
      }
    });
  },
  // True once every change asked for has reached the store.
  idle: function () {
    return !this.syncing && !this.again;
  }
};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = Module.quadraceDataDir;
  var storage = Module.quadraceStorage;
  FS.mkdir(dir);
  try {
    if (typeof indexedDB === 'undefined' || !indexedDB) throw new Error('no IndexedDB');
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    storage.fail(e);
    return;
  }
  addRunDependency('quadrace-data');
  FS.syncfs(true, function (err) {
    if (err) storage.fail(err);
    removeRunDependency('quadrace-data');
  });
});
