lumivault_benchmark(bench_itemsadded SOURCES ${CMAKE_CURRENT_LIST_DIR}/itemsadded.cpp DEPS src_views)
