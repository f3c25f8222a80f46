lumivault_fuzzer(fuzz_restoreset SOURCES ${CMAKE_CURRENT_LIST_DIR}/restoreset.cpp DEPS src_model)
