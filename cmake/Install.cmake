# The library, the headers that a host needs, and the package for find_package(Dorvinal).
include(CMakePackageConfigHelpers)

set(header_dir ${CMAKE_INSTALL_INCLUDEDIR}/dorvinal)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/Dorvinal)

install(TARGETS dorvinal EXPORT DorvinalTargets INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES src/engine/KORDVDorvinal.h src/engine/KORDVDorvinalOptions.h src/engine/CInterfaces.h
              src/engine/run.h DESTINATION ${header_dir}/engine)
install(FILES src/run/host.h src/run/settings.h DESTINATION ${header_dir}/run)
install(FILES src/base/table.h src/base/text.h src/base/type_code.h DESTINATION ${header_dir}/base)

write_basic_package_version_file(DorvinalConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(EXPORT DorvinalTargets NAMESPACE Dorvinal:: DESTINATION ${package_dir})
install(FILES cmake/DorvinalConfig.cmake cmake/ExportHooks.cmake
              ${PROJECT_BINARY_DIR}/DorvinalConfigVersion.cmake DESTINATION ${package_dir})
