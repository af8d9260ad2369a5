# The Linux program: the core on Qt 6 Widgets for windows, timers and the
# tray, X11 for input, stacking and the XEmbed tray, a Wayland module for the
# compositor's idle notifications and window list, POSIX files for the store,
# libcanberra for the desktop's sounds.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets DBus)
find_package(X11 REQUIRED)
find_package(PkgConfig REQUIRED)
# SYNC, to have the input poll's answers made just before the tick.
pkg_check_modules(XCB_SYNC REQUIRED IMPORTED_TARGET xcb-sync)
# The desktop's sound theme for the break's sounds.
pkg_check_modules(CANBERRA REQUIRED IMPORTED_TARGET libcanberra)
set(CMAKE_AUTOMOC ON)
set(CMAKE_AUTORCC ON)
file(GLOB_RECURSE ADAPTER_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/adapters/qt/*.cpp ${CMAKE_SOURCE_DIR}/adapters/qt/*.h
  ${CMAKE_SOURCE_DIR}/adapters/x11/*.cpp
  ${CMAKE_SOURCE_DIR}/adapters/wayland/*.cpp
  ${CMAKE_SOURCE_DIR}/adapters/posix/*.cpp
  ${CMAKE_SOURCE_DIR}/adapters/activity/*.cpp
  ${CMAKE_SOURCE_DIR}/adapters/canberra/*.cpp)
# The Wayland client code is a module of its own, loaded only on a Wayland
# session: an X11 session maps no libwayland-client. The module's folder is
# the build folder for a build that runs from there (the tests), else the
# package's private library folder.
include(${CMAKE_SOURCE_DIR}/cmake/WaylandProtocols.cmake)
set(WAYLAND_CLIENT_SOURCES
  ${CMAKE_SOURCE_DIR}/adapters/wayland/WaylandIdleSource.cpp
  ${CMAKE_SOURCE_DIR}/adapters/wayland/WindowListProbe.cpp
  ${CMAKE_SOURCE_DIR}/adapters/wayland/ForeignToplevelProbe.cpp
  ${CMAKE_SOURCE_DIR}/adapters/wayland/LayerShell.cpp
  ${CMAKE_SOURCE_DIR}/adapters/wayland/PlasmaWindowProbe.cpp
  ${CMAKE_SOURCE_DIR}/adapters/wayland/ActivationToken.cpp)
list(REMOVE_ITEM ADAPTER_SOURCES ${WAYLAND_CLIENT_SOURCES}
  ${CMAKE_SOURCE_DIR}/adapters/wayland/WaylandEntries.cpp)
wayland_protocol(WAYLAND_CLIENT_SOURCES ${EXT_IDLE_NOTIFY_XML} ext-idle-notify-v1)
wayland_protocol(WAYLAND_CLIENT_SOURCES ${KDE_IDLE_XML} kde-idle)
wayland_protocol(WAYLAND_CLIENT_SOURCES
  ${CMAKE_SOURCE_DIR}/adapters/wayland/protocols/foreign-toplevel.xml foreign-toplevel)
wayland_protocol(WAYLAND_CLIENT_SOURCES
  ${CMAKE_SOURCE_DIR}/adapters/wayland/protocols/layer-shell.xml layer-shell)
wayland_protocol(WAYLAND_CLIENT_SOURCES ${XDG_OUTPUT_XML} xdg-output)
wayland_protocol(WAYLAND_CLIENT_SOURCES ${XDG_SHELL_XML} xdg-shell)
wayland_protocol(WAYLAND_CLIENT_SOURCES ${PLASMA_WINDOW_MANAGEMENT_XML} plasma-window-management)
wayland_protocol(WAYLAND_CLIENT_SOURCES
  ${WAYLAND_PROTOCOLS_DIR}/staging/xdg-activation/xdg-activation-v1.xml xdg-activation)
add_library(tempolino_wayland STATIC ${WAYLAND_CLIENT_SOURCES})
target_include_directories(tempolino_wayland PUBLIC ${CMAKE_SOURCE_DIR} ${WAYLAND_GENERATED_DIR})
pkg_check_modules(WAYLAND_CURSOR REQUIRED IMPORTED_TARGET wayland-cursor)
pkg_check_modules(XKBCOMMON REQUIRED IMPORTED_TARGET xkbcommon)
target_link_libraries(tempolino_wayland PUBLIC Qt6::Core PkgConfig::WAYLAND_CLIENT
  PkgConfig::WAYLAND_CURSOR PkgConfig::XKBCOMMON)
add_library(rsitempolino_wayland MODULE ${CMAKE_SOURCE_DIR}/adapters/wayland/WaylandEntries.cpp
  ${CMAKE_SOURCE_DIR}/adapters/activity/IdleActivity.cpp)
target_link_libraries(rsitempolino_wayland PRIVATE tempolino_wayland)
# Only the entry function is exported.
set_target_properties(tempolino_wayland rsitempolino_wayland PROPERTIES
  CXX_VISIBILITY_PRESET hidden C_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
set_target_properties(rsitempolino_wayland PROPERTIES PREFIX "" OUTPUT_NAME wayland SUFFIX .so
  LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set(TEMPOLINO_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/rsitempolino)
option(TEMPOLINO_RUN_FROM_BUILD_TREE
  "The program loads its Wayland module from the build folder (off: from the installed one)"
  ${TEMPOLINO_BUILD_TESTS})
if(TEMPOLINO_RUN_FROM_BUILD_TREE)
  set(TEMPOLINO_MODULE_DIR ${CMAKE_BINARY_DIR})
else()
  set(TEMPOLINO_MODULE_DIR ${CMAKE_INSTALL_PREFIX}/${TEMPOLINO_PRIVATE_LIBDIR})
endif()
install(TARGETS rsitempolino_wayland LIBRARY DESTINATION ${TEMPOLINO_PRIVATE_LIBDIR})

file(GLOB ADAPTER_RESOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/adapters/qt/*.qrc)
add_library(tempolino_adapters STATIC ${ADAPTER_SOURCES} ${ADAPTER_RESOURCES})
target_link_libraries(tempolino_adapters PUBLIC tempolino_core Qt6::Widgets Qt6::DBus
  X11::X11 X11::X11_xcb X11::xcb X11::xcb_xfixes X11::Xi PkgConfig::XCB_SYNC PkgConfig::CANBERRA
  ${CMAKE_DL_LIBS})
if(TEMPOLINO_RUN_FROM_BUILD_TREE)
  # Beside the program: the build folder, or a test's copy of the program.
  set(TEMPOLINO_MODULE_DEFINITIONS "TEMPOLINO_WAYLAND_MODULE_BESIDE_PROGRAM=1")
endif()
list(APPEND TEMPOLINO_MODULE_DEFINITIONS
     "TEMPOLINO_WAYLAND_MODULE=\"${TEMPOLINO_MODULE_DIR}/wayland.so\"")
set_source_files_properties(${CMAKE_SOURCE_DIR}/adapters/wayland/WaylandModule.cpp PROPERTIES
  COMPILE_DEFINITIONS "${TEMPOLINO_MODULE_DEFINITIONS}")
# The installed documents, found from the program's own folder: the same
# relative path under any prefix. A program run from the build folder finds
# the README beside it.
file(RELATIVE_PATH TEMPOLINO_DOC_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DOCDIR})
file(RELATIVE_PATH TEMPOLINO_LOCALE_FROM_BIN ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LOCALEDIR})
set_source_files_properties(${CMAKE_SOURCE_DIR}/adapters/qt/QtRuntime.cpp PROPERTIES
  COMPILE_DEFINITIONS "TEMPOLINO_DOC_FROM_BIN=\"${TEMPOLINO_DOC_FROM_BIN}\";TEMPOLINO_LOCALE_FROM_BIN=\"${TEMPOLINO_LOCALE_FROM_BIN}\"")
configure_file(${CMAKE_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/README.md COPYONLY)
# Whatever runs the adapters finds the module built.
add_dependencies(tempolino_adapters rsitempolino_wayland)

file(GLOB APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/app/*.cpp)
add_executable(rsitempolino ${APP_SOURCES})
target_link_libraries(rsitempolino PRIVATE tempolino_adapters)
add_dependencies(rsitempolino catalogues)
install(TARGETS rsitempolino RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
include(${CMAKE_SOURCE_DIR}/cmake/Install.cmake OPTIONAL)
include(${CMAKE_SOURCE_DIR}/cmake/Packaging.cmake)
