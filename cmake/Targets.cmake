# One function per kind of target. All take DEPENDS (targets) and SOURCES (.cpp and .ui files; a header with Q_OBJECT
# is found through the source of the same name).

include(GoogleTest)
enable_testing()

set(VX_INSTALLATION ${PROJECT_BINARY_DIR}/PRAXIMO)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

add_custom_target(installation) # Everything below VX_INSTALLATION.
add_custom_target(benchmarks)
add_dependencies(benchmarks installation)

# ProgramData/ is mirrored into the installation at every build.
add_custom_target(ProgramData ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VX_INSTALLATION}
    COMMAND cp -a --update ${PROJECT_SOURCE_DIR}/ProgramData ${VX_INSTALLATION})
add_dependencies(installation ProgramData)

# The precompiled headers: one for the product, one for the tests.
file(CONFIGURE OUTPUT Empty.cpp CONTENT "")
set(common_headers <algorithm> <functional> <map> <memory> <optional> <unordered_map> <variant> <vector>
    <QApplication> <QAction> <QBoxLayout> <QCheckBox> <QComboBox> <QDateTime> <QDir> <QFormLayout> <QGroupBox>
    <QLabel> <QLineEdit> <QMainWindow> <QMenu> <QPointer> <QPushButton> <QTabWidget> <QTableView>)
add_library(ProductHeaders OBJECT ${PROJECT_BINARY_DIR}/Empty.cpp)
target_link_libraries(ProductHeaders PUBLIC Qt6::Widgets)
target_precompile_headers(ProductHeaders PRIVATE ${common_headers})
add_library(TestHeaders OBJECT ${PROJECT_BINARY_DIR}/Empty.cpp)
target_link_libraries(TestHeaders PUBLIC Qt6::Widgets GTest::gmock)
target_precompile_headers(TestHeaders PRIVATE ${common_headers} <gmock/gmock.h>)

# ccache reads these fingerprints in place of the precompiled headers, which would take it a second per source.
foreach(headers ProductHeaders TestHeaders)
    file(WRITE ${PROJECT_BINARY_DIR}/CMakeFiles/${headers}.dir/cmake_pch.hxx.gch.sum
         "${headers} ${common_headers} ${CMAKE_CXX_COMPILER_VERSION} ${Qt6_VERSION} ${GTest_VERSION}\n")
endforeach()

get_target_property(MOC Qt6::moc LOCATION)
configure_file(${PROJECT_SOURCE_DIR}/cmake/moc.sh.in moc.sh @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
set(CMAKE_AUTOMOC_COMPILER_PREDEFINES OFF)

# What the include walls test reads of each target: its sources, as absolute paths, and the targets it links.
function(_vx_record_walls target sources depends)
    list(TRANSFORM sources PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
    set_property(GLOBAL APPEND PROPERTY VX_WALL_TARGETS ${target})
    set_property(GLOBAL PROPERTY VX_WALL_${target}_SOURCES ${sources})
    set_property(GLOBAL PROPERTY VX_WALL_${target}_DEPENDS ${depends})
endfunction()

# Writes what `_vx_record_walls` has gathered, and the test that checks every target's includes against it.
function(vx_add_include_walls_test)
    get_property(targets GLOBAL PROPERTY VX_WALL_TARGETS)
    set(content "set(VX_WALL_TARGETS ${targets})\n")
    foreach(target ${targets})
        foreach(kind SOURCES DEPENDS)
            get_property(values GLOBAL PROPERTY VX_WALL_${target}_${kind})
            string(APPEND content "set(VX_WALL_${target}_${kind} \"${values}\")\n")
        endforeach()
    endforeach()
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/IncludeWalls.cmake CONTENT "${content}")
    add_test(NAME House.IncludeWalls
             COMMAND ${CMAKE_COMMAND} -DWALLS=${PROJECT_BINARY_DIR}/IncludeWalls.cmake -DROOT=${PROJECT_SOURCE_DIR}
                     -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludeWalls.cmake)
    set_tests_properties(House.IncludeWalls PROPERTIES LABELS House)
endfunction()

function(_vx_set_up target headers)
    cmake_parse_arguments(arg "" "" "DEPENDS;SOURCES" ${ARGN})
    set(forms ${arg_SOURCES})
    list(FILTER forms INCLUDE REGEX "\\.ui$")
    list(FILTER arg_SOURCES EXCLUDE REGEX "\\.ui$")
    qt6_wrap_ui(form_headers ${forms})

    target_sources(${target} PRIVATE ${arg_SOURCES} ${form_headers})
    _vx_record_walls(${target} "${arg_SOURCES}" "${arg_DEPENDS}")
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/Libs ${PROJECT_SOURCE_DIR}
                               ${CMAKE_CURRENT_BINARY_DIR} PUBLIC ${PROJECT_BINARY_DIR}/Generated)
    target_link_libraries(${target} PUBLIC Qt6::Widgets ${arg_DEPENDS})
    target_precompile_headers(${target} REUSE_FROM ${headers})
    set_target_properties(${target} PROPERTIES DEFINE_SYMBOL ""
        AUTOMOC ON AUTOMOC_EXECUTABLE ${PROJECT_BINARY_DIR}/moc.sh AUTOGEN_ORIGIN_DEPENDS OFF)
endfunction()

function(_vx_install target folder)
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${VX_INSTALLATION}/${folder} LIBRARY_OUTPUT_DIRECTORY ${VX_INSTALLATION}/${folder}
        BUILD_WITH_INSTALL_RPATH ON INSTALL_RPATH "$ORIGIN/../Lib")
    add_dependencies(${target} ProgramData)
    add_dependencies(installation ${target})
endfunction()

# A shared library in Lib/.
function(vx_add_library name)
    add_library(${name} SHARED)
    _vx_set_up(${name} ProductHeaders ${ARGN})
    _vx_install(${name} Lib)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME VX_${name})
endfunction()

# A library that is linked into each of its users, so that each has its own copy of the library's state.
function(vx_add_static_library name)
    add_library(${name} STATIC)
    _vx_set_up(${name} ProductHeaders ${ARGN})
endfunction()

# Both of the above from one compilation: <name> in Lib/ for programs, and <name>_Static for add-ins.
function(vx_add_twin_library name)
    cmake_parse_arguments(arg "" "" "DEPENDS;SOURCES" ${ARGN})
    add_library(${name}_Objects OBJECT)
    _vx_set_up(${name}_Objects ProductHeaders ${ARGN})
    add_library(${name} SHARED $<TARGET_OBJECTS:${name}_Objects>)
    add_library(${name}_Static STATIC $<TARGET_OBJECTS:${name}_Objects>)
    foreach(twin ${name} ${name}_Static)
        target_link_libraries(${twin} PUBLIC Qt6::Widgets ${arg_DEPENDS})
        _vx_record_walls(${twin} "" "${name}_Objects")
    endforeach()
    _vx_install(${name} Lib)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME VX_${name})
endfunction()

# Sets up a program or add-in with its version record, to which PRODUCT and DESCRIPTION give their texts.
function(_vx_set_up_deliverable target file_name folder)
    cmake_parse_arguments(PARSE_ARGV 3 arg "" "PRODUCT;DESCRIPTION;FOLDER" "DEPENDS;SOURCES;EXPORTS")
    if(NOT arg_PRODUCT)
        set(arg_PRODUCT "${PROJECT_NAME} [${target}]") # An add-in takes its short name from the brackets.
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionRecord.cpp.in ${target}_VersionRecord.cpp @ONLY)
    set(record ${CMAKE_CURRENT_BINARY_DIR}/${target}_VersionRecord.cpp)
    set_source_files_properties(${record} PROPERTIES SKIP_PRECOMPILE_HEADERS ON SKIP_AUTOGEN ON)
    _vx_set_up(${target} ProductHeaders DEPENDS ${arg_DEPENDS} SOURCES ${arg_SOURCES} ${record})
    _vx_install(${target} ${folder})
endfunction()

# A program in Bin/. Also takes PRODUCT and DESCRIPTION.
function(vx_add_program name)
    add_executable(${name})
    _vx_set_up_deliverable(${name} ${name} Bin ${ARGN})
endfunction()

# The add-in AddIns/AddIn_<name>.so. Also takes PRODUCT, DESCRIPTION and EXPORTS (FUNDA and FUNDA_RO unless given;
# C++ names as patterns such as JCPP::*). Nothing else is exported, so that the add-in keeps its own copy of the state
# of each static library. The folders Data/ and Docs/ beside the build file go to AddIns/AddIn_<name>/. FOLDER names
# another place than AddIns.
function(vx_add_addin name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PRODUCT;DESCRIPTION;FOLDER" "DEPENDS;SOURCES;EXPORTS")
    if(NOT arg_FOLDER)
        set(arg_FOLDER AddIns)
    endif()
    add_library(${name} MODULE)
    _vx_set_up_deliverable(${name} AddIn_${name}.so ${arg_FOLDER} PRODUCT "${arg_PRODUCT}"
                           DESCRIPTION "${arg_DESCRIPTION}" DEPENDS ${arg_DEPENDS} SOURCES ${arg_SOURCES})
    set_target_properties(${name} PROPERTIES PREFIX AddIn_)

    file(GLOB data_folders CONFIGURE_DEPENDS Data Docs)
    if(data_folders)
        set(own_folder ${VX_INSTALLATION}/${arg_FOLDER}/AddIn_${name})
        add_custom_target(${name}_Data
            COMMAND ${CMAKE_COMMAND} -E make_directory ${own_folder}
            COMMAND cp -a --update ${data_folders} ${own_folder})
        add_dependencies(${name} ${name}_Data)
    endif()

    if(NOT arg_EXPORTS)
        set(arg_EXPORTS FUNDA FUNDA_RO)
    endif()
    list(TRANSFORM arg_EXPORTS REPLACE "^(.*::.*)$" "extern \"C++\" { \\1 }")
    list(JOIN arg_EXPORTS "; " exports)
    string(REPLACE " }" "; }" exports "${exports}")
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
    file(CONFIGURE OUTPUT ${script} CONTENT "{ global: ${exports}; VX_VersionRecord; local: *; };\n")
    target_link_options(${name} PRIVATE LINKER:--version-script=${script})
    set_target_properties(${name} PROPERTIES LINK_DEPENDS ${script})
endfunction()

# A shared library for outside programs, lib<VX_name>.so in Bin/: no Qt, and nothing visible but the C names of
# EXPORTS (patterns such as Java_*). Once loaded it stays, since threads of its own may outlive an unloading.
function(vx_add_client_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS;SOURCES;EXPORTS")
    add_library(${name} SHARED ${arg_SOURCES})
    _vx_record_walls(${name} "${arg_SOURCES}" "${arg_DEPENDS}")
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${arg_DEPENDS})
    # The sanitizers' runtimes would have to come first in every program that loads it.
    target_compile_options(${name} PRIVATE -fno-sanitize=all)
    list(JOIN arg_EXPORTS "; " exports)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${name}.exports)
    file(CONFIGURE OUTPUT ${script} CONTENT "{ global: ${exports}; local: *; };\n")
    target_link_options(${name} PRIVATE -fno-sanitize=all LINKER:--version-script=${script} LINKER:-z,nodelete)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME VX_${name} LINK_DEPENDS ${script}
                          CXX_VISIBILITY_PRESET hidden)
    _vx_install(${name} Bin)
endfunction()

# Code that tests or benchmarks share.
function(vx_add_test_library name)
    add_library(${name} STATIC)
    _vx_set_up(${name} TestHeaders DEPENDS GTest::gmock ${ARGN})
endfunction()

# The test program Test_<name>. Each of its tests runs in a process of its own, under the label <name> and those
# given after LABELS; those labelled stress run alone. A TIMEOUT in seconds replaces the preset's for its long runs.
function(vx_add_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "LABELS;DEPENDS;SOURCES")
    add_executable(Test_${name})
    _vx_set_up(Test_${name} TestHeaders DEPENDS TestMain ${arg_DEPENDS} SOURCES ${arg_SOURCES})
    add_dependencies(Test_${name} ProgramData)
    gtest_discover_tests(Test_${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         TEST_PREFIX ${name}. PROPERTIES LABELS ${name})
    # A list does not pass through the discovery's properties, so a script of its own sets them once the tests are
    # known.
    if(arg_LABELS OR arg_TIMEOUT)
        set(properties "LABELS [==[${name};${arg_LABELS}]==]")
        if(arg_TIMEOUT)
            string(APPEND properties " TIMEOUT ${arg_TIMEOUT}")
        endif()
        # The stress tests start many programs at once: beside other tests they would starve those of time.
        if("stress" IN_LIST arg_LABELS)
            string(APPEND properties " RUN_SERIAL TRUE")
        endif()
        set(script ${CMAKE_CURRENT_BINARY_DIR}/Test_${name}_properties.cmake)
        file(WRITE ${script} "set_tests_properties(\${Test_${name}_TESTS} PROPERTIES ${properties})\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${script})
    endif()
endfunction()

# The benchmark program Bench_<name>, which only ./bench builds.
function(vx_add_benchmark name)
    add_executable(Bench_${name} EXCLUDE_FROM_ALL)
    _vx_set_up(Bench_${name} TestHeaders DEPENDS BenchMain ${ARGN})
    set_target_properties(Bench_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/benchmarks)
    add_dependencies(benchmarks Bench_${name})
endfunction()

# The libFuzzer program Fuzz_<name>, which only the preset fuzz builds (as part of the target fuzzers), and the test Fuzz.<name> that runs one bounded
# round of it (a long one with VX_STRESS=1). Its seeds are the files in corpus/<name> beside the build file and in the
# folders SEEDS of the project; what it adds to them stays in the build folder.
function(vx_add_fuzzer name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "DEPENDS;SOURCES;SEEDS")
    add_executable(Fuzz_${name})
    add_dependencies(fuzzers Fuzz_${name})
    _vx_set_up(Fuzz_${name} ProductHeaders DEPENDS ${arg_DEPENDS} SOURCES ${arg_SOURCES})
    target_link_options(Fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set(corpus ${CMAKE_CURRENT_BINARY_DIR}/corpus/${name})
    file(MAKE_DIRECTORY ${corpus})
    set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${name})
    list(TRANSFORM arg_SEEDS PREPEND ${PROJECT_SOURCE_DIR}/)
    add_test(NAME Fuzz.${name} COMMAND ${PROJECT_SOURCE_DIR}/fuzz/run.sh $<TARGET_FILE:Fuzz_${name}>
                                       -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}- ${corpus} ${seeds} ${arg_SEEDS})
    set_tests_properties(Fuzz.${name} PROPERTIES LABELS Fuzz ENVIRONMENT
        "QT_QPA_PLATFORM=offscreen;QT_NO_GLIB=1;ASAN_OPTIONS=detect_odr_violation=0:leak_check_at_exit=0;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:use_tls=0:print_suppressions=0")
endfunction()
