lumivault_fuzzer(fuzz_devicethumbnails SOURCES ${CMAKE_CURRENT_LIST_DIR}/devicethumbnails.cpp DEPS src_model)
