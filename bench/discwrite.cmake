lumivault_benchmark(bench_discwrite SOURCES ${CMAKE_CURRENT_LIST_DIR}/discwrite.cpp DEPS src_dialogs lumivault_test_folder)
