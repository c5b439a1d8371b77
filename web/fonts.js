// Each language's font comes with the language. The content package holds only the Latin font,
// so a player in English never downloads the Chinese one (more than half of a first visit). Runs
// inside the module: the game tells Module.pastureUseLanguage(code, waiting) every language it
// uses. A language whose font is not there yet has it fetched from fonts/ beside the page, the
// page showing `waiting` meanwhile (Module.pastureFontWait), and written into the content's
// fonts folder, where the game's font finder (FontFinderBundled.cpp, which holds the same
// table) looks; the game then draws its texts anew (pasture_fonts_arrived). A
// fetch that fails is reported to the game (pasture_font_failed), which says so and shows
// English meanwhile; the next start or change of language tries again.
// The language of the last visit (or the browser's, at a first one) is fetched before the game
// starts, beside the content, so its first frame already has its font. The service worker keeps
// what was fetched, for play without the network.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var Fonts = { 'zh-cn': 'wqy-microhei.ttc', 'zh-tw': 'wqy-microhei.ttc' };
  var Folder = '/assets/fonts/';
  var LanguageKey = 'pasture-language';
  var fetches = {};  // file -> promise of '' (written) or the reason it is not

  function remembered() {
    try {
      return localStorage.getItem(LanguageKey);
    } catch (error) {
      return null;  // storage blocked: the browser's language is the best guess
    }
  }
  function remember(code) {
    try {
      localStorage.setItem(LanguageKey, code);
    } catch (error) {
      // Only the guess of the next start is lost.
    }
  }

  function fetchFont(file) {
    if (!fetches[file]) {
      fetches[file] = fetch('fonts/' + file).then(function (response) {
        if (!response.ok) return 'the server answered ' + response.status;
        return response.arrayBuffer().then(function (bytes) {
          FS.writeFile(Folder + file, new Uint8Array(bytes));
          return '';
        });
      }).catch(function (error) {
        return 'the download failed (' + (error && error.message || 'no network') + ')';
      });
    }
    return fetches[file];
  }

  Module.pastureUseLanguage = function (code, waiting) {
    remember(code);
    var file = Fonts[code];
    if (!file || FS.analyzePath(Folder + file).exists) return;
    Module.pastureFontWait(waiting);
    fetchFont(file).then(function (failure) {
      Module.pastureFontWait('');
      if (!failure) {
        Module._pasture_fonts_arrived();
        return;
      }
      delete fetches[file];  // asked again, it is fetched again
      Module.ccall('pasture_font_failed', null, ['string', 'string'], [code, 'fonts/' + file + ': ' + failure]);
    });
  };

  var first = Fonts[remembered() || (Module.pastureBrowserLanguage ? Module.pastureBrowserLanguage() : 'en')];
  if (!first) return;
  addRunDependency('pasture-font');
  // A failure here is told once the game asks for the language.
  fetchFont(first).then(function () { removeRunDependency('pasture-font'); });
});
