# The outside libraries, each as one target.

find_package(Qt6 6.4 REQUIRED COMPONENTS Widgets Network PrintSupport DBus Test)
find_package(GTest REQUIRED)
find_package(fmt REQUIRED)
find_package(PkgConfig REQUIRED)

foreach(package jsoncpp libsodium libsystemd libzip)
    pkg_check_modules(${package} REQUIRED IMPORTED_TARGET GLOBAL ${package})
    add_library(${package} ALIAS PkgConfig::${package})
endforeach()

# The ZIP library is loaded by its shared-object name when a support package is written, not with every add-in: it
# draws in the cryptography library, and an add-in's library would load both at each start.
list(GET libzip_LINK_LIBRARIES 0 libzip_file)
execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${libzip_file} OUTPUT_VARIABLE libzip_headers COMMAND_ERROR_IS_FATAL ANY)
if(NOT libzip_headers MATCHES "SONAME +([^\n]+)")
    message(FATAL_ERROR "${libzip_file} names no shared object.")
endif()
add_library(ZipOnDemand INTERFACE)
target_include_directories(ZipOnDemand INTERFACE ${libzip_INCLUDE_DIRS})
target_compile_definitions(ZipOnDemand INTERFACE VX_ZIP_LIBRARY="${CMAKE_MATCH_1}")

find_library(FIREBIRD_LIBRARY fbclient REQUIRED)
add_library(Firebird INTERFACE)
target_link_libraries(Firebird INTERFACE ${FIREBIRD_LIBRARY})
# The engine's character sets beyond the few built in, which the engine looks for below its root folder.
get_filename_component(firebird_libdir ${FIREBIRD_LIBRARY} DIRECTORY)
find_path(FIREBIRD_INTL_DIR libfbintl.so PATHS ${firebird_libdir}/firebird/3.0/intl ${firebird_libdir}/../intl
          NO_DEFAULT_PATH REQUIRED)
target_compile_definitions(Firebird INTERFACE VX_FIREBIRD_INTL_DIR="${FIREBIRD_INTL_DIR}")

find_library(ZINT_LIBRARY zint REQUIRED)
add_library(Zint INTERFACE)
target_link_libraries(Zint INTERFACE ${ZINT_LIBRARY})

# The JDK, for the client library's Java exports and the Java callers of the tests.
find_package(Java REQUIRED COMPONENTS Development)
get_filename_component(javac ${Java_JAVAC_EXECUTABLE} REALPATH)
get_filename_component(jdk ${javac}/../.. ABSOLUTE)
find_path(JNI_INCLUDE_DIR jni.h PATHS ${jdk}/include NO_DEFAULT_PATH REQUIRED)
add_library(JNI INTERFACE)
target_include_directories(JNI INTERFACE ${JNI_INCLUDE_DIR} ${JNI_INCLUDE_DIR}/linux)
