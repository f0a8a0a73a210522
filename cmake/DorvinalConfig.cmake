# find_package(Dorvinal) gives the target Dorvinal::dorvinal and the function dorvinal_export_hooks.
include(${CMAKE_CURRENT_LIST_DIR}/DorvinalTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ExportHooks.cmake)
