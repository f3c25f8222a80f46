lumivault_fuzzer(fuzz_mediaclip SOURCES ${CMAKE_CURRENT_LIST_DIR}/mediaclip.cpp DEPS platform_media)
