# Wayland protocol code generated with wayland-scanner at build time.
#   wayland_protocol(<out-var> <xml> <basename>)
# appends the generated client header and interface code to <out-var>;
#   wayland_protocol(<out-var> <xml> <basename> SERVER)
# appends only the server header (the interface code is the same for both
# sides and lives with the client code). Headers go to ${WAYLAND_GENERATED_DIR}.
enable_language(C)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_check_modules(WAYLAND_SERVER REQUIRED IMPORTED_TARGET wayland-server)
pkg_get_variable(WAYLAND_SCANNER wayland-scanner wayland_scanner)
pkg_get_variable(WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
find_package(PlasmaWaylandProtocols REQUIRED)
if(NOT WAYLAND_SCANNER)
  message(FATAL_ERROR "wayland-scanner not found (libwayland-dev)")
endif()
set(WAYLAND_GENERATED_DIR ${CMAKE_BINARY_DIR}/wayland-protocols)
file(MAKE_DIRECTORY ${WAYLAND_GENERATED_DIR})

set(EXT_IDLE_NOTIFY_XML ${WAYLAND_PROTOCOLS_DIR}/staging/ext-idle-notify/ext-idle-notify-v1.xml)
set(KDE_IDLE_XML ${PLASMA_WAYLAND_PROTOCOLS_DIR}/idle.xml)
set(PLASMA_WINDOW_MANAGEMENT_XML ${PLASMA_WAYLAND_PROTOCOLS_DIR}/plasma-window-management.xml)
set(XDG_SHELL_XML ${WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml)
set(XDG_OUTPUT_XML ${WAYLAND_PROTOCOLS_DIR}/unstable/xdg-output/xdg-output-unstable-v1.xml)

function(wayland_protocol out xml base)
  cmake_parse_arguments(ARG "SERVER" "" "" ${ARGN})
  if(ARG_SERVER)
    set(side server)
  else()
    set(side client)
  endif()
  set(header ${WAYLAND_GENERATED_DIR}/${base}-${side}.h)
  set(code ${WAYLAND_GENERATED_DIR}/${base}-protocol.c)
  add_custom_command(OUTPUT ${header}
    COMMAND ${WAYLAND_SCANNER} ${side}-header ${xml} ${header}
    DEPENDS ${xml} VERBATIM)
  if(ARG_SERVER)
    set(${out} ${${out}} ${header} PARENT_SCOPE)
    return()
  endif()
  add_custom_command(OUTPUT ${code}
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${code}
    DEPENDS ${xml} VERBATIM)
  set(${out} ${${out}} ${header} ${code} PARENT_SCOPE)
endfunction()
