# Copies the page's files and its generated HTML into the site folder beside the built module and
# icons, and writes site-files.js, which the service worker reads: the list of every file and a
# cache name made from their contents, so that each build with a change gets a cache of its own.
# Usage: cmake -DSOURCE=<src/web/site> -DSITE=<site dir> -DPAGE=<generated index.html>
#              -P make_site.cmake
cmake_minimum_required(VERSION 3.25)
set(pages style.css core.js page.js manifest.webmanifest)
file(COPY_FILE ${SOURCE}/sw.js ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(COPY_FILE ${PAGE} ${SITE}/index.html ONLY_IF_DIFFERENT)
foreach(file IN LISTS pages)
    file(COPY_FILE ${SOURCE}/${file} ${SITE}/${file} ONLY_IF_DIFFERENT)
endforeach()
set(files index.html ${pages} varguna.js varguna.wasm icon-192.png icon-512.png)
set(digests "")
set(list "")
foreach(file IN LISTS files)
    if(NOT EXISTS ${SITE}/${file})
        message(FATAL_ERROR "make_site: ${SITE}/${file} is missing")
    endif()
    file(SHA256 ${SITE}/${file} digest)
    string(APPEND digests "${file} ${digest}\n")
    string(APPEND list "    './${file}',\n")
endforeach()
file(SHA256 ${SOURCE}/sw.js digest)
string(APPEND digests "sw.js ${digest}\n")
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 build)
file(CONFIGURE OUTPUT ${SITE}/site-files.js CONTENT
"// Written when the site is built: the service worker's cache name and the files it keeps.
self.vargunaSite = {
  cacheName: 'varguna-${build}',
  files: [
    './',
${list}  ],
};
")
