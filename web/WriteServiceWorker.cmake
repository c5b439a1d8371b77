# Writes the page's service worker with a digest of the built page in its cache name, so every
# build that changes a file the page serves gets a cache of its own, and one of the fonts fetched
# later in the name of their cache, which builds with the same fonts share.
#   -DPAGE=<folder served>  -DTEMPLATE=<web/sw.js>  -DFONTS=<the fonts fetched later, split by |>
function(digest_of out)
  set(digests "")
  foreach(name IN LISTS ARGN)
    file(SHA256 "${PAGE}/${name}" digest)
    string(APPEND digests "${digest}")
  endforeach()
  string(SHA256 whole "${digests}")
  string(SUBSTRING "${whole}" 0 16 whole)
  set(${out} "${whole}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" fonts "${FONTS}")
digest_of(PASTURE_WEB_DIGEST index.html page.css page.js manifest.webmanifest icon.svg icon-192.png icon-512.png
          pasture.js pasture.wasm pasture.data)
digest_of(PASTURE_WEB_FONTS_DIGEST ${fonts})
configure_file("${TEMPLATE}" "${PAGE}/sw.js" @ONLY)
