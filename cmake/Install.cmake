include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

install(TARGETS zolvy EXPORT Zolvy INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/include/zolvy ${PROJECT_BINARY_DIR}/include/zolvy TYPE INCLUDE
        FILES_MATCHING PATTERN *.h)

# Both packages bring a host the flags of the libraries whose headers ours include (cmake/Dependencies.cmake).
string(JOIN " " public_requires ${public_modules})

set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Zolvy)
install(EXPORT Zolvy NAMESPACE Zolvy:: FILE ZolvyTargets.cmake DESTINATION ${package_folder})
configure_file(${CMAKE_CURRENT_LIST_DIR}/ZolvyConfig.cmake.in ZolvyConfig.cmake @ONLY)
write_basic_package_version_file(ZolvyConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/ZolvyConfig.cmake ${PROJECT_BINARY_DIR}/ZolvyConfigVersion.cmake
        DESTINATION ${package_folder})

# The pkg-config file finds its folders from its own place, so that `cmake --install --prefix` can choose any.
file(RELATIVE_PATH pkgconfig_to_include ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(${CMAKE_CURRENT_LIST_DIR}/zolvy.pc.in zolvy.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/zolvy.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
