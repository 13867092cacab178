# The program's windows: the text-window base, the tool bars, the main, message and reply
# windows and their dialogs; the program kapo with its help file; their tests.
add_library(kapo_reader_windows STATIC
  ToolBar.cpp TextWindow.cpp TextFile.cpp MainWindow.cpp MessageWindow.cpp ReplyWindow.cpp
  MessageInfoDialog.cpp ProductInfoDialog.cpp SplashWindow.cpp Program.cpp)
target_include_directories(kapo_reader_windows PUBLIC ${PROJECT_SOURCE_DIR})
kapo_cp932(kapo_reader_windows)
target_link_libraries(kapo_reader_windows PUBLIC kapo_reader_core kapo_iclui kapobbs kapo_print
  kapo_reader_settings kapo_reader_document)

add_executable(kapo main.cpp)
target_link_libraries(kapo PRIVATE kapo_reader_windows)
kapo_cp932(kapo)

# The help library is looked for beside the executable: the program's and the tests' folders.
set(kapo_help_source ${PROJECT_SOURCE_DIR}/resources/KAPO.HLP)
foreach(dir ${CMAKE_CURRENT_BINARY_DIR} ${PROJECT_BINARY_DIR}/tests)
  configure_file(${kapo_help_source} ${dir}/KAPO.HLP COPYONLY)
endforeach()

# Window tests share a fixture that builds the program's objects as the entry function does.
add_library(kapo_reader_window_testing STATIC tests/window_fixture.cpp)
target_link_libraries(kapo_reader_window_testing PUBLIC kapo_reader_windows kapo_pm_automation GTest::gtest)
kapo_cp932(kapo_reader_window_testing)
target_compile_definitions(kapo_reader_window_testing PRIVATE KAPO_SAMPLES_DIR="${PROJECT_SOURCE_DIR}/samples")
foreach(test window_shell_test window_pictures_test window_pointer_focus_test window_reply_test window_message_test window_main_test window_text_test)
  # They open logs, whose load and split run on workers.
  kapo_test(reader_${test} SOURCES tests/${test}.cpp LIBS kapo_reader_window_testing LABELS threads CP932)
endforeach()
# Focus after a real click needs real input: an X server of its own and xdotool, when present.
find_program(KAPO_XVFB_RUN xvfb-run)
find_program(KAPO_XDOTOOL xdotool)
if(KAPO_XVFB_RUN AND KAPO_XDOTOOL)
  add_test(NAME reader_window_pointer_focus_under_x
    COMMAND ${KAPO_XVFB_RUN} -a -s "-screen 0 1280x900x24"
      env QT_QPA_PLATFORM=xcb $<TARGET_FILE:reader_window_pointer_focus_test>)
  set_tests_properties(reader_window_pointer_focus_under_x PROPERTIES TIMEOUT 120)
endif()

add_executable(kapo_sample_settings tools/sample_settings.cpp)
target_link_libraries(kapo_sample_settings PRIVATE kapo_reader_core)

# Installed: the program beside its library, the help library in the data folder the help
# manager searches. The texts need a Japanese font: Debian's fonts-ipafont-gothic.
include(GNUInstallDirs)
set_target_properties(kapo PROPERTIES INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
install(TARGETS kapo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kapobbs LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(FILES ${kapo_help_source} DESTINATION ${CMAKE_INSTALL_DATADIR}/kapo)
install(CODE "message(STATUS \"KAPO needs the Japanese font IPAGothic (Debian package fonts-ipafont-gothic) and Qt 6 Widgets and Print Support (qt6-base)\")")
