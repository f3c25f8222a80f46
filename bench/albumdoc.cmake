lumivault_benchmark(bench_albumdoc SOURCES ${CMAKE_CURRENT_LIST_DIR}/albumdoc.cpp DEPS src_model lumivault_test_tag_icons)
