find_package(JPEG REQUIRED)
lumivault_benchmark(bench_imageloader SOURCES ${CMAKE_CURRENT_LIST_DIR}/imageloader.cpp DEPS src_imaging JPEG::JPEG)
