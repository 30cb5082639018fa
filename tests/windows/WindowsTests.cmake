# The core's tests built for Windows and run under Wine (the toolchain's emulator). Each program
# is one CTest entry: a Wine start per test case would cost more than the cases themselves.

# Debian has no GoogleTest built for MinGW; its sources are packaged, so build them here.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

add_library(velloran_test_support STATIC support/Samples.cpp support/MediaSamples.cpp)
target_link_libraries(velloran_test_support PUBLIC velloran_core)
target_include_directories(velloran_test_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
velloran_set_options(velloran_test_support)

function(velloran_add_tests name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE velloran_test_support gmock gtest gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  velloran_set_options(${name})
  add_test(NAME windows.${name} COMMAND ${name})
  set_tests_properties(windows.${name} PROPERTIES
    ENVIRONMENT "VELLORAN_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data")
endfunction()

# The model's tests that need no fork, signals or POSIX permissions.
velloran_add_tests(model_tests
  model/PrimitivesTest.cpp
  model/StreamTest.cpp
  model/ActionTest.cpp
  model/FormStreamTest.cpp
  model/KindRecordTest.cpp
  model/LimitsTest.cpp
  model/ObjectStreamTest.cpp
  model/ObjectTreeTest.cpp
)
target_link_libraries(model_tests PRIVATE velloran_cli)

# What the Win32 file calls do with names, folders and failed writes.
velloran_add_tests(windows_file_tests windows/FileSystemTest.cpp)

# The painters, the anti-aliased text and the rich text reader, with text through GDI: the same
# tests as on Linux, where they need no POSIX calls of their own.
velloran_add_tests(gfx_tests gfx/CanvasTest.cpp gfx/PaintBudgetTest.cpp
  gfx/TextRenderTest.cpp)
velloran_add_tests(render_tests
  objects/render/BalloonTest.cpp
  objects/render/ButtonsTest.cpp
  objects/render/CaptionTextTest.cpp
  objects/render/FadeTest.cpp
  objects/render/FormPaintTest.cpp
  objects/render/FramesTest.cpp
  objects/render/GradientTest.cpp
  objects/render/NoteTest.cpp
  objects/render/PanelBackTest.cpp
  objects/render/ShapeTest.cpp
)
velloran_add_tests(aatext_tests
  objects/aatext/AABlendTest.cpp
  objects/aatext/AAControlTest.cpp
  objects/aatext/AAEffectTest.cpp
  objects/aatext/AAFontTest.cpp
  objects/aatext/AALabelTest.cpp
  objects/aatext/AAMaskTest.cpp
  objects/aatext/AAParamTest.cpp
  objects/aatext/AATextTest.cpp
  objects/aatext/TextLabelsTest.cpp
)
velloran_add_tests(rtf_tests
  objects/rtf/CodePagesTest.cpp
  objects/rtf/RichDocumentTest.cpp
  objects/rtf/RtfReaderTest.cpp
  objects/rtf/RtfWriterTest.cpp
)

# Pictures through the imaging component against what the Linux build decodes from the same
# files; the Makefile writes them with make_references before these run.
velloran_add_tests(picture_agreement_tests windows/PictureAgreementTest.cpp)
set_property(TEST windows.picture_agreement_tests APPEND PROPERTY
  ENVIRONMENT "VELLORAN_PICTURE_REFERENCES=${CMAKE_BINARY_DIR}/references/pictures")

# Text through GDI against the lines the Linux build draws through FreeType.
velloran_add_tests(text_agreement_tests windows/TextAgreementTest.cpp)
set_property(TEST windows.text_agreement_tests APPEND PROPERTY
  ENVIRONMENT "VELLORAN_TEXT_REFERENCES=${CMAKE_BINARY_DIR}/references/text")

# The program the Windows player's end-to-end check has a menu start.
add_executable(record_arguments windows/RecordArguments.cpp)
target_link_options(record_arguments PRIVATE -municode)
velloran_set_options(record_arguments)

# The player's logic that needs no window: the action engine, placement, the login check, the
# media objects' logic, the slide list and the sound channels.
velloran_add_tests(player_tests
  player/ActionEngineTest.cpp
  player/FormPlacementTest.cpp
  player/LoginCheckTest.cpp
)
# The alignment, scroll box and splitter layout that the Win32 player does itself.
velloran_add_tests(layout_tests objects/controls/AlignLayoutTest.cpp
  ${PROJECT_SOURCE_DIR}/src/objects/controls/AlignLayout.cpp)
velloran_add_tests(media_tests
  objects/media/MediaPlayerLogicTest.cpp
  objects/media/SlideShowListTest.cpp
  objects/media/SoundChannelsTest.cpp
)

# The shell, the known folders and the module's path on the system.
velloran_add_tests(app_services_tests windows/AppServicesTest.cpp)
add_dependencies(app_services_tests record_arguments)
set_property(TEST windows.app_services_tests APPEND PROPERTY
  ENVIRONMENT "VELLORAN_RECORD_ARGUMENTS=$<TARGET_FILE:record_arguments>")
