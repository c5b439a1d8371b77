// The page around the game's module: the loading bar while the module and its content download,
// notices (storage unavailable, a failed start), a pause while the tab is hidden, and one playing
// tab at a time. Loads pasture.js, which reads `Module`, once this tab may play.
//
// One tab at a time: each tab writes the whole data folder, so two playing tabs would overwrite
// each other's progress. The playing tab holds the Web Lock "pasture-game". Another tab finds it
// taken and offers to play there instead; taking over asks the holder (BroadcastChannel
// "pasture") to stop its game, copy its data folder to storage one last time and release the
// lock, and only then loads the module, which reads the folder.
(function () {
  'use strict';

  var texts = {
    en: {
      storage: 'This browser does not let the game keep data (a private window?). You can play, but the farm is lost when the tab closes. Tap to hide.',
      save: 'The game could not save to this browser\'s storage; it will keep trying.',
      fatal: 'The game could not start: ',
      elsewhere: 'The game is open in another tab.',
      handedOver: 'The game is now played in another tab.',
      playHere: 'Play here instead',
      takingOver: 'The other tab is saving the farm…',
    },
    'zh-cn': {
      storage: '此浏览器不允许游戏保存数据（无痕窗口？）。可以继续游戏，但关闭标签页后农场进度将丢失。点按即可隐藏。',
      save: '游戏无法保存到此浏览器的存储中，将继续重试。',
      fatal: '游戏无法启动：',
      elsewhere: '游戏已在另一个标签页中打开。',
      handedOver: '游戏现已在另一个标签页中进行。',
      playHere: '改在这里玩',
      takingOver: '另一个标签页正在保存农场…',
    },
    'zh-tw': {
      storage: '此瀏覽器不允許遊戲儲存資料（無痕視窗？）。可以繼續遊戲，但關閉分頁後農場進度將遺失。點按即可隱藏。',
      save: '遊戲無法儲存到此瀏覽器的儲存空間，將繼續重試。',
      fatal: '遊戲無法啟動：',
      elsewhere: '遊戲已在另一個分頁中開啟。',
      handedOver: '遊戲現已在另一個分頁中進行。',
      playHere: '改在這裡玩',
      takingOver: '另一個分頁正在儲存農場…',
    },
  };
  function language() {
    var code = (navigator.language || 'en').toLowerCase();
    if (/^zh-(tw|hk|mo|hant)/.test(code)) return 'zh-tw';
    if (code.indexOf('zh') === 0) return 'zh-cn';
    return 'en';
  }
  var text = texts[language()];

  var canvas = document.getElementById('canvas');
  var loading = document.getElementById('loading');
  var fill = document.getElementById('loading-fill');
  var notice = document.getElementById('notice');
  var elsewhere = document.getElementById('elsewhere');
  var elsewhereText = document.getElementById('elsewhere-text');
  var playHere = document.getElementById('elsewhere-play');

  var fontWait = '';  // the words of the notice shown while a font downloads
  function showNotice(message, seconds) {
    notice.textContent = message;
    notice.hidden = false;
    if (seconds) setTimeout(function () { notice.hidden = true; }, seconds * 1000);
  }
  function setProgress(fraction) {
    var percent = Math.round(Math.max(0, Math.min(1, fraction)) * 100);
    fill.style.width = percent + '%';
    loading.setAttribute('aria-valuenow', String(percent));
  }

  // The canvas gets the pixels the picture shows: its 540x960 design size times the device's
  // scale, and that scale no higher than 2 (past it a phone shows no difference, while a machine
  // without a graphics card draws every pixel more on its CPU). SDL sizes the canvas by
  // devicePixelRatio, so the page answers SDL with the ratio the picture needs.
  var DesignWidth = 540;
  var DesignHeight = 960;
  var MaxScale = 2;
  var deviceRatio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  if (deviceRatio && deviceRatio.get && deviceRatio.configurable) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () {
        var device = deviceRatio.get.call(window) || 1;
        var fit = Math.min(window.innerWidth / DesignWidth, window.innerHeight / DesignHeight) || 1;
        return Math.min(device, Math.min(device, MaxScale) / fit);
      },
    });
  }

  // SDL starts the sound at the player's first tap or key, as browsers demand.
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // A hidden tab stops the game and its sound; both go on where they were when it is shown.
  var audioWasRunning = false;
  var handedOver = false;  // another tab took the game over; this one never plays again
  document.addEventListener('visibilitychange', function () {
    if (!Module.pauseMainLoop || handedOver) return;
    var context = audioContext();
    if (document.hidden) {
      // A hidden tab may be closed without another word: what the game holds is stored now.
      if (Module.pastureFlushData) Module.pastureFlushData();
      Module.pauseMainLoop();
      audioWasRunning = !!context && context.state === 'running';
      if (audioWasRunning) context.suspend();
    } else {
      Module.resumeMainLoop();
      if (audioWasRunning) context.resume();
    }
  });

  notice.addEventListener('click', function () { notice.hidden = true; });
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  canvas.addEventListener('webglcontextlost', function (event) {
    event.preventDefault();
    showNotice(text.fatal + 'WebGL context lost');
  });

  // The game logs "[info] ...", "[warning] ..." and "[error] ..." to its error stream; each goes
  // to the console at its own level. Lines without a tag (the toolchain's) are warnings.
  var levels = { info: console.info, warning: console.warn, error: console.error };
  function consoleLine(line) {
    var tagged = /^\[(info|warning|error)\] ([\s\S]*)$/.exec(line);
    if (tagged) levels[tagged[1]].call(console, tagged[2]);
    else console.warn(line);
  }

  window.Module = {
    canvas: canvas,
    // The toolchain reports the content download as "... (done/total)".
    setStatus: function (status) {
      var parts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(status || '');
      if (parts) setProgress(Number(parts[1]) / Number(parts[2]));
    },
    onRuntimeInitialized: function () {
      setProgress(1);
      loading.classList.add('done');
      canvas.focus();
    },
    print: function (line) { console.log(line); },
    printErr: consoleLine,
    pastureStorageProblem: function (kind) {
      showNotice(kind === 'unavailable' ? text.storage : text.save, kind === 'unavailable' ? 0 : 8);
    },
    pastureNotice: function (message) { showNotice(message, 10); },
    // Shown while a language's font downloads; '' takes it away unless another notice replaced it.
    pastureFontWait: function (message) {
      if (message) {
        fontWait = message;
        showNotice(message);
      } else if (!notice.hidden && notice.textContent === fontWait) {
        notice.hidden = true;
      }
    },
    pastureBrowserLanguage: language,
    pastureFatal: function (message) {
      loading.classList.remove('done');
      showNotice(text.fatal + message);
    },
  };
  window.addEventListener('error', function (event) {
    if (loading.classList.contains('done')) return;
    showNotice(text.fatal + (event.message || 'script error'));
  });

  var LockName = 'pasture-game';
  var TakeOver = 'take-over';
  var TakeOverKey = 'pasture-take-over';  // set across the reload of a tab that played before
  var channel = null;
  var release = null;  // ends the lock request's promise, which releases the lock
  var moduleLoaded = false;

  // Resolves once the service worker (sw.js) controls the page, or none will: the module and its
  // content then come through it, which keeps them for a start without the network.
  var workerReady = new Promise(function (resolve) {
    if (!('serviceWorker' in navigator) || navigator.serviceWorker.controller) {
      resolve();
      return;
    }
    navigator.serviceWorker.addEventListener('controllerchange', resolve);
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      // A worker already active that does not control this page (a forced reload) stays out of it.
      if (!registration.installing && !registration.waiting) resolve();
    }, function (error) {
      console.info('page: plays without keeping the page offline: ' + error.message);
      resolve();
    });
  });

  function loadModule() {
    moduleLoaded = true;
    workerReady.then(function () {
      var script = document.createElement('script');
      script.src = 'pasture.js';
      script.async = true;
      document.body.appendChild(script);
    });
  }
  function holdAndPlay() {
    elsewhere.hidden = true;
    loading.hidden = false;
    loadModule();
    return new Promise(function (resolve) { release = resolve; });
  }
  function offerToPlayHere(message) {
    elsewhereText.textContent = message;
    playHere.textContent = text.playHere;
    playHere.hidden = false;
    loading.hidden = true;
    elsewhere.hidden = false;
  }
  function takeOver() {
    // A module that ran here holds a farm older than the other tab's: start afresh from storage.
    if (moduleLoaded) {
      sessionStorage.setItem(TakeOverKey, '1');
      location.reload();
      return;
    }
    elsewhereText.textContent = text.takingOver;
    playHere.hidden = true;
    // Queued before the holder can hear the request, so no third tab slips in between.
    navigator.locks.request(LockName, holdAndPlay);
    channel.postMessage(TakeOver);
  }
  // Stops the game, lets no more writes start, and resolves once the last copy is in storage.
  function handOver() {
    handedOver = true;
    Module.pastureHandedOver = true;
    if (Module.pauseMainLoop) Module.pauseMainLoop();
    var context = audioContext();
    if (context && context.state === 'running') context.suspend();
    offerToPlayHere(text.handedOver);
    return Module.pastureFlushData ? Module.pastureFlushData() : Promise.resolve();
  }

  playHere.addEventListener('click', takeOver);
  // Without Web Locks (an insecure origin, an old browser) each tab plays on its own, as before.
  if (!navigator.locks || !window.BroadcastChannel) {
    loadModule();
    return;
  }
  channel = new BroadcastChannel('pasture');
  channel.onmessage = function (event) {
    if (event.data !== TakeOver || !release) return;
    var done = release;
    release = null;
    handOver().then(done, done);
  };
  if (sessionStorage.getItem(TakeOverKey)) {
    sessionStorage.removeItem(TakeOverKey);
    takeOver();
    return;
  }
  navigator.locks.request(LockName, { ifAvailable: true }, function (lock) {
    if (!lock) {
      offerToPlayHere(text.elsewhere);
      return undefined;
    }
    return holdAndPlay();
  });
})();
