find_path(TURBOJPEG_INCLUDE_DIR turbojpeg.h REQUIRED)
find_library(TURBOJPEG_LIBRARY turbojpeg REQUIRED)
lumivault_benchmark(bench_imageloader SOURCES ${CMAKE_CURRENT_LIST_DIR}/imageloader.cpp DEPS src_imaging ${TURBOJPEG_LIBRARY})
target_include_directories(bench_imageloader PRIVATE ${TURBOJPEG_INCLUDE_DIR})
