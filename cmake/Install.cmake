# What `cmake --install` puts beside the executable.

# The program icon in the hicolor icon theme: the drawn pixel sizes and the
# scalable drawing.
foreach(size 16 22 32 48)
  install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/rsitempolino-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME rsitempolino.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/icons/rsitempolino.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
