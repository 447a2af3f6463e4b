# Writes the page's service worker (korvalis-sw.js) from web/sw.js once the page is built: the digest of
# every file of the page, and a version made from them all, so that every build whose files differ is a
# new version and one whose files are the same is not. Run by cmake/Web.cmake as
#   cmake -DPAGE_DIR=<build folder> -DTEMPLATE=<web/sw.js> -DFILES=<name,name,...> -P WebServiceWorker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(entries "")
set(all "")
foreach(name ${FILES})
  if(NOT EXISTS "${PAGE_DIR}/${name}")
    message(FATAL_ERROR "The page's file ${name} is missing from ${PAGE_DIR}.")
  endif()
  file(SHA256 "${PAGE_DIR}/${name}" digest)
  list(APPEND entries "\"${name}\": \"${digest}\"")
  string(APPEND all "${name} ${digest}\n")
endforeach()
string(SHA256 version "${all}")
string(SUBSTRING "${version}" 0 16 KORVALIS_WEB_VERSION)
list(JOIN entries ",\n  " joined)
set(KORVALIS_WEB_FILES "{\n  ${joined}\n}")
configure_file("${TEMPLATE}" "${PAGE_DIR}/korvalis-sw.js.part" @ONLY)
file(RENAME "${PAGE_DIR}/korvalis-sw.js.part" "${PAGE_DIR}/korvalis-sw.js")
