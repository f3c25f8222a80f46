lumivault_fuzzer(fuzz_xmldom SOURCES ${CMAKE_CURRENT_LIST_DIR}/xmldom.cpp DEPS platform_xml)
