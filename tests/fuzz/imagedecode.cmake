lumivault_fuzzer(fuzz_imagedecode SOURCES ${CMAKE_CURRENT_LIST_DIR}/imagedecode.cpp DEPS platform_imaging)
