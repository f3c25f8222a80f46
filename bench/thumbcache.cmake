lumivault_benchmark(bench_thumbcache SOURCES ${CMAKE_CURRENT_LIST_DIR}/thumbcache.cpp DEPS src_imaging)
