# Shared build rules of every module.

if(KAPO_SANITIZE)
  add_compile_options(-fsanitize=${KAPO_SANITIZE} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${KAPO_SANITIZE})
endif()

add_compile_options(-Wall -Wextra)

# Program text is Shift-JIS: sources are UTF-8 and every narrow literal becomes code page 932.
# Only GCC can do this; clang-based tools drop the flags through their own configuration.
function(kapo_cp932 target)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -finput-charset=UTF-8 -fexec-charset=CP932)
  endif()
endfunction()

# kapo_test(NAME SOURCES src... LIBS lib... [LABELS label...] [CP932])
# One GoogleTest executable on the shared test main (testing/), its cases registered with CTest
# one by one. The label "threads" also puts it in the target threads_tests, which the
# ThreadSanitizer build runs.
function(kapo_test name)
  cmake_parse_arguments(T "CP932" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} kapo_test_main)
  if(T_CP932)
    kapo_cp932(${name})
  endif()
  if("threads" IN_LIST T_LABELS)
    set_property(GLOBAL APPEND PROPERTY KAPO_THREAD_TESTS ${name})
  endif()
  set(properties TIMEOUT 300)
  if(T_LABELS)
    list(APPEND properties LABELS "${T_LABELS}")
  endif()
  if(KAPO_SANITIZE MATCHES "thread")
    list(APPEND properties ENVIRONMENT
      "TSAN_OPTIONS=halt_on_error=1 second_deadlock_stack=1 suppressions=${PROJECT_SOURCE_DIR}/scripts/tsan.supp")
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES ${properties}
    DISCOVERY_TIMEOUT 60)
endfunction()
