# Writes the page's service worker with the digest of the page's files in it, so that each build whose
# files differ is a new worker to the browser. Run as cmake -DSOURCE=... -DPAGE=... -P this file.
set(digests "")
foreach(file index.html zibbet.js zibbet.wasm zibbet.data manifest.webmanifest icon.png NanumGothic.ttf)
  file(SHA256 "${PAGE}/${file}" digest)
  string(APPEND digests "${file} ${digest}\n")
endforeach()
string(SHA256 digest "${digests}")
string(SUBSTRING "${digest}" 0 16 digest)
file(READ "${SOURCE}" worker)
string(REPLACE "@PAGE_DIGEST@" "${digest}" worker "${worker}")
file(WRITE "${PAGE}/service-worker.js" "${worker}")
