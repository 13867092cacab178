# The settings window: its notebook, the seven pages and the header and footer option dialogs.
add_library(kapo_reader_settings STATIC
  SettingsWindow.cpp SettingsNotebook.cpp SettingsPage.cpp
  FormatPage.cpp SignaturePage.cpp FilesPage.cpp TitleListPage.cpp DirectoryPage.cpp
  HeaderPage.cpp FooterPage.cpp HeaderOptionDialog.cpp FooterOptionDialog.cpp)
target_include_directories(kapo_reader_settings PUBLIC ${PROJECT_SOURCE_DIR})
kapo_cp932(kapo_reader_settings)
target_link_libraries(kapo_reader_settings PUBLIC kapo_reader_core kapo_iclui kapo_resources)

foreach(test settings_window settings_pages settings_options)
  kapo_test(reader_${test}_test SOURCES tests/${test}_test.cpp tests/settings_fixture.cpp
    LIBS kapo_reader_settings kapo_pm_automation CP932)
endforeach()
