find_package(OpenSSL REQUIRED)
lumivault_fuzzer(fuzz_uploadreplies
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/uploadreplies.cpp ${CMAKE_SOURCE_DIR}/tests/support/ScriptedHttpServer.cpp
  DEPS src_actions OpenSSL::SSL OpenSSL::Crypto Threads::Threads)
