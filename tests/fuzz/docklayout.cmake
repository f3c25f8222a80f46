lumivault_fuzzer(fuzz_docklayout SOURCES ${CMAKE_CURRENT_LIST_DIR}/docklayout.cpp DEPS outside_ui)
