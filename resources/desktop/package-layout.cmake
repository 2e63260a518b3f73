# Run by CPack over the staged package, before it is packed. The client stays in its own folder
# under /opt (bin/ beside qml/); the desktop looks for menu entries, icons and metainfo in
# /usr/share only, so they move there, and /usr/bin/kelotuvoclient starts the client from a
# terminal.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
set(prefix "${CPACK_PACKAGING_INSTALL_PREFIX}")
file(MAKE_DIRECTORY "${root}/usr/share" "${root}/usr/bin")
foreach(folder applications icons metainfo)
  file(RENAME "${root}${prefix}/share/${folder}" "${root}/usr/share/${folder}")
endforeach()
file(GLOB left "${root}${prefix}/share/*")
if(NOT left)
  file(REMOVE_RECURSE "${root}${prefix}/share")
endif()
file(CREATE_LINK "${prefix}/bin/KeloTuvoClient" "${root}/usr/bin/kelotuvoclient" SYMBOLIC)
