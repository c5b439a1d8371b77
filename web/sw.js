// The page's service worker: keeps the page, the module and its content so the game starts with
// no network after the first visit. One cache per build (its name carries a digest of the built
// files, written in at build time), so the module and its content always come from one build.
// A new build's worker waits, as service workers do, until no tab of the old one is open: an
// update takes effect at the next start, never in the middle of a game.
'use strict';

var Cache = 'pasture-@PASTURE_WEB_DIGEST@';
// The fonts change far more rarely than the game, so they have a cache of their own, named after
// a digest of the fonts alone: a new build with the same fonts keeps it, and a player in Chinese
// does not download the font again with every update.
var FontCache = 'pasture-fonts-@PASTURE_WEB_FONTS_DIGEST@';
var Fonts = new URL('fonts/', self.location).href;
// The small files the first visit fetched before this worker ran, and the icons an install
// from a page without the network needs; the module, its content and a language's font are kept
// as they pass through (one download, not two), a font only once its language was used.
var Page = ['./', 'index.html', 'page.css', 'page.js', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(Cache).then(function (cache) { return cache.addAll(Page); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('pasture-') === 0 && name !== Cache && name !== FontCache;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(request.url.indexOf(Fonts) === 0 ? FontCache : Cache).then(function (cache) {
    return cache.match(request, { ignoreSearch: true }).then(function (kept) {
      return kept || fetch(request).then(function (response) {
        if (response.ok) cache.put(request, response.clone());
        return response;
      });
    });
  }));
});
