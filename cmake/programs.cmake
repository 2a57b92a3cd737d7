# Where each program and its files go, in the build folder and once installed. The programs look
# for their files from their own folder, so these places and those lookups go together:
#   bin/<program>                        the program
#   share/<program>/help/index.html      its manual (help/<program>/ beside the program in a build)
#   share/scadella/Scadella.mdb          the reminder program's empty database (beside it in a build)
# The desktop's files carry the program's id, org.example.contabilita.<program>: the launcher,
# its AppStream metadata and the icon, which the windows show too. Qt's own Italian texts come
# from the system (Debian's qt6-translations-l10n), not from here.

set(KIT_DESKTOP_DIR ${PROJECT_SOURCE_DIR}/desktop)
set(KIT_APP_ID_PREFIX org.example.contabilita)

# kit_program(<program> WINDOWS <library> [HELP <folder>]): installs the program and its desktop
# files, compiles its icon into the library of its windows and, given a manual, puts the manual
# beside the program and in the installation.
function(kit_program program)
  cmake_parse_arguments(ARG "" "WINDOWS;HELP" "" ${ARGN})
  set(id ${KIT_APP_ID_PREFIX}.${program})
  set(icon ${KIT_DESKTOP_DIR}/icons/${program}.svg)
  qt_add_resources(${ARG_WINDOWS} ${program}_icon PREFIX /icons BASE ${KIT_DESKTOP_DIR}/icons
                   FILES ${icon})

  install(TARGETS ${program} RUNTIME DESTINATION bin)
  install(FILES ${KIT_DESKTOP_DIR}/${id}.desktop DESTINATION share/applications)
  install(FILES ${KIT_DESKTOP_DIR}/${id}.metainfo.xml DESTINATION share/metainfo)
  install(FILES ${icon} DESTINATION share/icons/hicolor/scalable/apps RENAME ${id}.svg)

  if(ARG_HELP)
    add_custom_target(${program}_help
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${ARG_HELP} $<TARGET_FILE_DIR:${program}>/help/${program}
      COMMENT "Guida in linea di ${program}")
    add_dependencies(${program} ${program}_help)
    install(DIRECTORY ${ARG_HELP}/ DESTINATION share/${program}/help)
  endif()
endfunction()
