lumivault_benchmark(bench_archive SOURCES ${CMAKE_CURRENT_LIST_DIR}/archive.cpp DEPS src_dialogs lumivault_test_folder)
