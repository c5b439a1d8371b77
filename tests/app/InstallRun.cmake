# Installs the build into a fresh prefix, then runs the installed program headless from another
# folder: it must start on its installed content, without --assets.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P InstallRun.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "install failed (${rc}): ${err}")
endif()
foreach(file games/pasture share/games/pasture/assets/scenes/Game.json share/applications/farm.pasture.Pasture.desktop
             share/doc/pasture/copyright share/doc/pasture/changelog.gz share/man/man6/pasture.6.gz
             share/metainfo/farm.pasture.Pasture.metainfo.xml
             share/icons/hicolor/scalable/apps/farm.pasture.Pasture.svg
             share/icons/hicolor/48x48/apps/farm.pasture.Pasture.png
             share/icons/hicolor/256x256/apps/farm.pasture.Pasture.png)
  if(NOT EXISTS "${PREFIX}/${file}")
    message(FATAL_ERROR "the install holds no ${file}")
  endif()
endforeach()

# The menu entry and the software-centre metadata as the desktop and the software centre read them.
execute_process(COMMAND desktop-file-validate "${PREFIX}/share/applications/farm.pasture.Pasture.desktop"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
  message(FATAL_ERROR "the menu entry is not valid (${rc}):\n${out}${err}")
endif()
execute_process(COMMAND appstreamcli validate --no-net "${PREFIX}/share/metainfo/farm.pasture.Pasture.metainfo.xml"
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the software-centre metadata is not valid (${rc}):\n${out}${err}")
endif()

file(MAKE_DIRECTORY "${PREFIX}/elsewhere")
execute_process(COMMAND "${PREFIX}/games/pasture" --headless --seconds 3 --data-dir "${PREFIX}/data"
                WORKING_DIRECTORY "${PREFIX}/elsewhere" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the installed program exited ${rc}:\n${out}\n${err}")
endif()
if(NOT err MATCHES "content from ${PREFIX}/share/games/pasture/assets")
  message(FATAL_ERROR "the installed program did not use its installed content:\n${err}")
endif()
if(NOT out MATCHES "ran 3.0 s of game time")
  message(FATAL_ERROR "unexpected summary: ${out}")
endif()
execute_process(COMMAND "${PREFIX}/games/pasture" --version RESULT_VARIABLE rc OUTPUT_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out MATCHES "^pasture [0-9]+\\.[0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "--version printed '${out}' (exit ${rc})")
endif()
