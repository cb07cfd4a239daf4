# The header-only target RecordClasses: "VXRO/Classes.h", generated from the one list of record classes. It is written
# while configuring, which a change to the list repeats, so it is there before anything is compiled.

set(VX_RECORD_CLASSES ${PROJECT_SOURCE_DIR}/Libs/AddIn/Interface/RecordClasses.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VX_RECORD_CLASSES})

block()
    file(STRINGS ${VX_RECORD_CLASSES} classes REGEX "^[0-9]")
    set(enumerators "")
    foreach(class IN LISTS classes)
        string(REGEX MATCH "^([0-9]+) C?([A-Za-z0-9_]+)" matched "${class}")
        string(APPEND enumerators "    k${CMAKE_MATCH_2} = ${CMAKE_MATCH_1},\n")
        math(EXPR count "${CMAKE_MATCH_1} + 1")
    endforeach()

    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Generated/VXRO/Classes.h @ONLY CONTENT [[
// Generated from RecordClasses.txt.
#pragma once

namespace VXRO {

/// The numbers of the data database's record and container classes.
enum EClass : int {
@enumerators@};

/// One more than the highest number.
inline constexpr int kClassCount = @count@;

} // namespace VXRO
]])
endblock()

add_library(RecordClasses INTERFACE)
target_include_directories(RecordClasses INTERFACE ${PROJECT_BINARY_DIR}/Generated)
