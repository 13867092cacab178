# --- log document: LogDocument with its load and split workers, the progress, service and header
# selection dialogs, and BBSProfile's header choice over them ---
add_library(kapo_reader_document STATIC
  ${CMAKE_CURRENT_SOURCE_DIR}/LogDocument.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ProgressDialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/BBSSelectDialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/HeaderSelectDialog.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/HeaderChoice.cpp)
kapo_cp932(kapo_reader_document)
# The windows it tells, disables and owns its dialogs by are handed to it by the program: it
# links nothing of the program's windows, settings window or printing.
target_link_libraries(kapo_reader_document PUBLIC kapo_reader_core kapo_iclui)

add_library(kapo_reader_document_testing STATIC ${CMAKE_CURRENT_SOURCE_DIR}/tests/document_fixture.cpp)
target_link_libraries(kapo_reader_document_testing PUBLIC kapo_reader_document GTest::gtest
  kapo_pm_automation)
kapo_cp932(kapo_reader_document_testing)
target_compile_definitions(kapo_reader_document_testing PUBLIC KAPO_SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples")

kapo_test(reader_document_dialogs_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/document_dialogs_test.cpp
  LIBS kapo_reader_document_testing CP932)
# The workers' tests run threads: ThreadSanitizer runs them too.
foreach(test load split large)
  kapo_test(reader_document_${test}_test SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/document_${test}_test.cpp
    LIBS kapo_reader_document_testing LABELS threads CP932)
endforeach()
# The records that a split of the generated large log gives, kept as a fixture.
target_compile_definitions(reader_document_large_test PRIVATE
  KAPO_SPLIT_FIXTURE="${CMAKE_CURRENT_SOURCE_DIR}/tests/data/split_records.txt")
