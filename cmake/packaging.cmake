# Installation (cmake --install) and the Debian package (cpack -G DEB).
# The layout is fixed, not taken from GNUInstallDirs: trox looks for its data files in
# ../share/trox beside its binary, so bin/ and share/trox/ must stay siblings.
install(TARGETS trox trox-batch polydiv RUNTIME DESTINATION bin)
install(FILES
  ${CMAKE_BINARY_DIR}/src/app/trox.hlp
  ${CMAKE_BINARY_DIR}/src/app/trox.pic
  ${CMAKE_BINARY_DIR}/src/app/trox.blc
  DESTINATION share/trox)
install(FILES
  ${PROJECT_SOURCE_DIR}/docs/man/trox.1
  ${PROJECT_SOURCE_DIR}/docs/man/trox-batch.1
  ${PROJECT_SOURCE_DIR}/docs/man/polydiv.1
  DESTINATION share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "TROX: ${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Block diagrams of control systems drawn and simulated at the\n\
keyboard (trox), the same engine from the command line with parameter sweeps\n\
(trox-batch), and polynomial division into a series (polydiv).")
set(CPACK_PACKAGE_CONTACT "TROX developers <trox@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The library packages (SDL2, libpng, the C++ runtime) come from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Python package, when built: its interpreter and numpy, matplotlib for the plots.
get_property(CPACK_DEBIAN_PACKAGE_RECOMMENDS GLOBAL PROPERTY TROX_PACKAGE_RECOMMENDS)
get_property(CPACK_DEBIAN_PACKAGE_SUGGESTS GLOBAL PROPERTY TROX_PACKAGE_SUGGESTS)
include(CPack)
