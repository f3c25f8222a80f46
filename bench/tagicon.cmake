lumivault_benchmark(bench_tagicon SOURCES ${CMAKE_CURRENT_LIST_DIR}/tagicon.cpp DEPS src_dialogs src_views)
