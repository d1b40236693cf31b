# Installs the build into a scratch prefix and checks that the desktop finds the application:
# the executable, the web view module where the installed executable looks for it, its desktop
# entry, the AppStream file and the icons.
# cmake -DBUILD_DIR=… -DPREFIX=… -DMODULE=<libdir>/quillbrook/<module> -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${status}")
endif()
foreach(path
    bin/quillbrook
    ${MODULE}
    share/applications/dev.quillbrook.Quillbrook.desktop
    share/metainfo/dev.quillbrook.Quillbrook.metainfo.xml
    share/icons/hicolor/scalable/apps/dev.quillbrook.Quillbrook.svg
    share/icons/hicolor/256x256/apps/dev.quillbrook.Quillbrook.png)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(READ ${PREFIX}/share/icons/hicolor/scalable/apps/dev.quillbrook.Quillbrook.svg svg)
if(NOT svg MATCHES "<svg" OR NOT svg MATCHES "<path")
  message(FATAL_ERROR "the icon holds no drawing")
endif()
file(REMOVE_RECURSE ${PREFIX})
