# Installs the build into a fresh folder and checks that every file stands in its place.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${STAGE}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
set(expected
  bin/orbalon
  share/applications/net.orbalon.orbalon.desktop
  share/metainfo/net.orbalon.orbalon.metainfo.xml
  share/icons/hicolor/scalable/apps/net.orbalon.orbalon.svg
  share/doc/orbalon/copyright
  share/doc/orbalon/changelog.gz)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/net.orbalon.orbalon.png)
endforeach()
foreach(path ${expected})
  if(NOT EXISTS ${STAGE}/${path})
    message(FATAL_ERROR "missing: ${path}")
  endif()
endforeach()
list(LENGTH expected count)
message(STATUS "all ${count} files in place")
