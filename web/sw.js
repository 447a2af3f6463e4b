// Korvalis: the page's service worker (copied beside the page as korvalis-sw.js, with the version and
// the files filled in at build time by cmake/Web.cmake).
//
// It keeps every file of one version of the page in a cache of that version, and serves the page from
// it, so that the game starts without the network after one visit. A file is kept only when its bytes
// are the ones this version was built with (SHA-256), so a host caught in the middle of an update never
// leaves a cache of two versions: the install fails and is tried again at the next visit. A new version
// is fetched in the background and waits until the page asks for it («Доступна новая версия —
// обновить»); only then does it take over, the old version's cache goes, and the page reloads whole.
// The save is not here: it lives in IndexedDB, which no version of the page clears.
"use strict";

var VERSION = "@KORVALIS_WEB_VERSION@";
var FILES = @KORVALIS_WEB_FILES@;  // name -> SHA-256 of its bytes, in hexadecimal
var CACHE = "korvalis-" + VERSION;

function hex(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function (b) { return (b < 16 ? "0" : "") + b.toString(16); }).join("");
}

// One file of this version, asked of the host afresh (the browser's own copy stands if the host says it
// is current) and checked against its digest.
function fetchChecked(cache, name) {
  return fetch(new Request(name, { cache: "no-cache" })).then(function (response) {
    if (!response.ok) throw new Error(name + ": " + response.status);
    var headers = new Headers(response.headers);
    return response.arrayBuffer().then(function (body) {
      return crypto.subtle.digest("SHA-256", body).then(function (digest) {
        if (hex(digest) !== FILES[name]) throw new Error(name + " is not the file of version " + VERSION);
        headers.delete("Content-Encoding");
        headers.delete("Content-Length");
        return cache.put(name, new Response(body, { status: 200, headers: headers }));
      });
    });
  });
}

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(Object.keys(FILES).map(function (name) { return fetchChecked(cache, name); }));
  }).catch(function (error) {
    return caches.delete(CACHE).then(function () { throw error; });
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) { return /^korvalis-/.test(name) && name !== CACHE; })
      .map(function (name) { return caches.delete(name); }));
  }).then(function () { return self.clients.claim(); }));
});

// The page asks for the waiting version once the player has chosen to update.
self.addEventListener("message", function (event) {
  if (event.data && event.data.type === "korvalis-update") self.skipWaiting();
});

self.addEventListener("fetch", function (event) {
  var request = event.request;
  if (request.method !== "GET") return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  var scope = new URL(self.registration.scope).pathname;
  if (url.pathname.indexOf(scope) !== 0) return;
  var name = url.pathname.slice(scope.length) || "korvalis.html";
  if (!Object.prototype.hasOwnProperty.call(FILES, name)) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name).then(function (kept) { return kept || fetch(request); });
  }));
});
