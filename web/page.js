// The page around the game's module: the loading bar while the module and its content download,
// notices (storage unavailable, a failed start), and a pause while the tab is hidden. Loaded before pasture.js, which reads `Module`.
(function () {
  'use strict';

  var texts = {
    en: {
      storage: 'This browser does not let the game keep data (a private window?). You can play, but the farm is lost when the tab closes. Tap to hide.',
      save: 'The game could not save to this browser\'s storage; it will keep trying.',
      fatal: 'The game could not start: ',
    },
    'zh-cn': {
      storage: '此浏览器不允许游戏保存数据（无痕窗口？）。可以继续游戏，但关闭标签页后农场进度将丢失。点按即可隐藏。',
      save: '游戏无法保存到此浏览器的存储中，将继续重试。',
      fatal: '游戏无法启动：',
    },
    'zh-tw': {
      storage: '此瀏覽器不允許遊戲儲存資料（無痕視窗？）。可以繼續遊戲，但關閉分頁後農場進度將遺失。點按即可隱藏。',
      save: '遊戲無法儲存到此瀏覽器的儲存空間，將繼續重試。',
      fatal: '遊戲無法啟動：',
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

  // SDL starts the sound at the player's first tap or key, as browsers demand.
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  // A hidden tab stops the game and its sound; both go on where they were when it is shown.
  var audioWasRunning = false;
  document.addEventListener('visibilitychange', function () {
    if (!Module.pauseMainLoop) return;
    var context = audioContext();
    if (document.hidden) {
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
    printErr: function (line) { console.warn(line); },
    pastureStorageProblem: function (kind) {
      showNotice(kind === 'unavailable' ? text.storage : text.save, kind === 'unavailable' ? 0 : 8);
    },
    pastureFatal: function (message) {
      loading.classList.remove('done');
      showNotice(text.fatal + message);
    },
  };
  window.addEventListener('error', function (event) {
    if (loading.classList.contains('done')) return;
    showNotice(text.fatal + (event.message || 'script error'));
  });
})();
