# Writes the page's service worker with a digest of the built page in its cache name, so every
# build that changes a file the page serves gets a cache of its own.
#   -DPAGE=<folder served>  -DTEMPLATE=<web/sw.js>  -DFONTS=<the fonts fetched later, split by |>
string(REPLACE "|" ";" fonts "${FONTS}")
set(digests "")
foreach(name index.html page.css page.js manifest.webmanifest icon.svg icon-192.png icon-512.png pasture.js pasture.wasm pasture.data ${fonts})
  file(SHA256 "${PAGE}/${name}" digest)
  string(APPEND digests "${digest}")
endforeach()
string(SHA256 PASTURE_WEB_DIGEST "${digests}")
string(SUBSTRING "${PASTURE_WEB_DIGEST}" 0 16 PASTURE_WEB_DIGEST)
configure_file("${TEMPLATE}" "${PAGE}/sw.js" @ONLY)
