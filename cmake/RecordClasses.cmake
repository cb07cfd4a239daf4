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

# "VXRO/ColumnNames.h", every column name of the data database once, is written at build time from its definitions by
# the engine itself (Libs/AddIn/Framework/CMakeLists.txt). The typed classes' accessors take their names from it.
file(GLOB VX_DATA_DEFINITIONS ${PROJECT_SOURCE_DIR}/ProgramData/DBDef/Data/*)

# The typed record classes, from the same list: for the add-ins "VXRO/AwClasses.h" and its source, one class for each
# record and container class, with the members that RecordMembers.txt names; for the host "VXRO/Records.h" and its
# source, one `RO::ARecord` class for each record class, with those members and the host's own of
# Libs/Model/RecordMembers.txt. Both are derived as the list says.
set(VX_RECORD_MEMBERS ${PROJECT_SOURCE_DIR}/Libs/AddIn/Framework/RecordMembers.txt)
set(VX_HOST_RECORD_MEMBERS ${PROJECT_SOURCE_DIR}/Libs/Model/RecordMembers.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${VX_RECORD_MEMBERS} ${VX_HOST_RECORD_MEMBERS})

block()
    set(accessor_text "QString;GetWString;SetWString;const QString&")
    set(accessor_id "std::int64_t;GetInt64;SetInt64;std::int64_t")
    set(accessor_int "int;GetInteger;SetInteger;int")
    set(accessor_bool "bool;GetBoolean;SetBoolean;bool")
    set(accessor_date "double;GetDateTime;SetDateTime;double")
    set(accessor_datetime "double;GetDateTime;SetDateTime;double")
    set(accessor_amemo "QByteArray;GetAMemo;SetAMemo;const QByteArray&")
    # The host's: value type, conversion of the field's value, argument of the setter.
    set(host_text "QString;ToString;const QString&")
    set(host_id "DB::TID;ToInt64;DB::TID")
    set(host_int "int;ToInt;int")
    set(host_bool "bool;ToBool;bool")
    set(host_date "QDate;ToDate;QDate")
    set(host_datetime "TDateTime;ToDateTime;TDateTime")
    set(host_amemo "QByteArray;ToBytes;const QByteArray&")

    set(trailing "")
    file(STRINGS ${VX_RECORD_MEMBERS} shared_lines REGEX "^[A-Za-z]")
    file(STRINGS ${VX_HOST_RECORD_MEMBERS} host_lines REGEX "^[A-Za-z]")
    set(lines "")
    foreach(line IN LISTS shared_lines)
        list(APPEND lines "shared ${line}")
    endforeach()
    foreach(line IN LISTS host_lines)
        list(APPEND lines "host ${line}")
    endforeach()
    foreach(entry IN LISTS lines)
        string(REGEX REPLACE "^([a-z]+) " "" line "${entry}")
        set(side ${CMAKE_MATCH_1})
        string(REGEX REPLACE " +" ";" words "${line}")
        list(GET words 0 class)
        list(GET words 1 member)
        list(LENGTH words count)
        set(code "")
        # Container members have no host counterpart: the host's containers are untyped.
        set(host_code "")
        if(member STREQUAL "GetRecord")
            list(GET words 2 key)
            set(type "std::int64_t")
            if(key STREQUAL "int")
                set(type "int")
            endif()
            set(code "static Aw${class}* GetRecord(AW::CRoDatabase* database, ${type} id) { return AW::GetTypedRecord<Aw${class}>(database, kClassNo, id); }")
            set(host_code "static UTL::GAutoPtr<${class}> GetRecord(RO::ADatabase& database, ${type} id) { return RO::GetTypedRecord<${class}>(database, RO::CKey{Variant(id)}); }")
        elseif(member STREQUAL "GetContainer")
            set(code "static Aw${class}* GetContainer(AW::CRoDatabase* database, std::int64_t ownerId) { return AW::GetTypedContainer<Aw${class}>(database, kClassNo, ownerId); }")
        elseif(member STREQUAL "LoadRecord")
            list(GET words 2 field)
            set(code "static Aw${class}* LoadRecord(AW::CRoDatabase* database, const QString& text) { return AW::LoadTypedRecord<Aw${class}>(database, kClassNo, ${field}, text); }")
            set(host_code "static UTL::GAutoPtr<${class}> LoadRecord(RO::ADatabase& database, const QString& text) { return RO::LoadTypedRecord<${class}>(database, ${field}, text); }")
        elseif(member STREQUAL "CreateRecord")
            set(code "static Aw${class}* CreateRecord(AW::CRoDatabase* database) { return AW::CreateTypedRecord<Aw${class}>(database, kClassNo); }")
            set(host_code "static UTL::GAutoPtr<${class}> CreateRecord(RO::ADatabase& database) { return RO::CreateTypedRecord<${class}>(database); }")
        elseif(member STREQUAL "GetItem")
            list(GET words 2 item)
            set(code "Aw${item}* GetItem(int index) const;")
            string(APPEND trailing "inline Aw${item}* Aw${class}::GetItem(int index) const { return AW::As<Aw${item}>(CRoContainer::GetItem(index)); }\n")
        elseif(member MATCHES "^_GetRef([0-9]+)$")
            set(code "AW::ARoObject* ${member}() const { return GetObject(${CMAKE_MATCH_1}); }")
            set(host_code "UTL::GAutoPtr<RO::AObject> ${member}() { return getObject(${CMAKE_MATCH_1}); }")
        elseif(member MATCHES "^_SetRef([0-9]+)$")
            set(code "void ${member}(const AW::ARoObject* record) { SetObject(${CMAKE_MATCH_1}, record); }")
            set(host_code "void ${member}(RO::AObject* object) { setObject(${CMAKE_MATCH_1}, object); }")
        elseif(member MATCHES "^_(Get|Set)" AND count EQUAL 4)
            set(direction ${CMAKE_MATCH_1})
            list(GET words 2 column)
            list(GET words 3 kind)
            if(NOT DEFINED accessor_${kind})
                message(FATAL_ERROR "RecordMembers.txt: unknown kind ${kind} in \"${line}\"")
            endif()
            list(GET accessor_${kind} 0 result)
            list(GET accessor_${kind} 1 getter)
            list(GET accessor_${kind} 2 setter)
            list(GET accessor_${kind} 3 argument)
            list(GET host_${kind} 0 host_result)
            list(GET host_${kind} 1 host_conversion)
            list(GET host_${kind} 2 host_argument)
            set(number "fieldNo.Of(*this, kColumnNames[kCol_${column}])")
            # By name at each call: the host's field numbers change with the installation's custom columns.
            set(host_name "QString::fromLatin1(kColumnNames[kCol_${column}])")
            if(direction STREQUAL "Get")
                set(extra "")
                if(kind STREQUAL "date")
                    set(extra ", 0")
                elseif(kind STREQUAL "datetime")
                    set(extra ", 2")
                endif()
                set(code "${result} ${member}() const { static AW::CFieldNo fieldNo; return ${getter}(${number}${extra}); }")
                set(host_code "${host_result} ${member}() const { return Get(${host_name}).${host_conversion}(); }")
            else()
                set(code "void ${member}(${argument} value) { static AW::CFieldNo fieldNo; ${setter}(${number}, value); }")
                set(host_code "void ${member}(${host_argument} value) { Set(${host_name}, Variant(value)); }")
            endif()
        else()
            message(FATAL_ERROR "RecordMembers.txt: cannot read \"${line}\"")
        endif()
        if(side STREQUAL "shared")
            string(APPEND members_${class} "    ${code}\n")
        endif()
        if(NOT host_code STREQUAL "")
            string(APPEND host_members_${class} "    ${host_code}\n")
        endif()
    endforeach()

    set(declarations "")
    set(classes "")
    set(definitions "")
    set(factories "")
    set(host_declarations "")
    set(host_classes "")
    set(host_definitions "")
    set(host_cases "")
    file(STRINGS ${VX_RECORD_CLASSES} lines REGEX "^([0-9]+|-) ")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE " +" ";" words "${line}")
        list(GET words 0 number)
        list(GET words 1 name)
        list(GET words 2 kind)
        list(LENGTH words count)
        if(count GREATER 3)
            list(GET words 3 base)
            set(base "Aw${base}")
        elseif(kind STREQUAL "container")
            set(base "AW::CRoContainer")
        else()
            set(base "AW::CRoRecord")
        endif()
        set(class "Aw${name}")
        string(APPEND declarations "class ${class};\n")
        set(number_member "")
        if(NOT number STREQUAL "-")
            string(REGEX MATCH "^C?([A-Za-z0-9_]+)" matched "${name}")
            set(number_member "    static constexpr EClass kClassNo = k${CMAKE_MATCH_1};\n")
            list(APPEND factories "${number}=${class}")
        endif()
        string(APPEND classes "class ${class} : public ${base} {\npublic:\n${number_member}    ${class}() = default;\n    ~${class}() override;\n${members_${name}}};\n\n")
        string(APPEND definitions "${class}::~${class}() = default;\n")
        unset(members_${name})

        if(kind STREQUAL "record")
            if(count GREATER 3)
                list(GET words 3 host_base)
                set(host_constructor ${host_base})
            else()
                set(host_base "RO::ARecord")
                set(host_constructor "ARecord")
            endif()
            string(APPEND host_declarations "class ${name};\n")
            set(host_number_member "")
            if(NOT number STREQUAL "-")
                string(REGEX MATCH "^C?([A-Za-z0-9_]+)" matched "${name}")
                set(host_number_member "    static constexpr EClass kClassNo = k${CMAKE_MATCH_1};\n\n")
                string(APPEND host_cases "    case ${number}:\n        return new ${name}(engine, def);\n")
            endif()
            string(APPEND host_classes "class ${name} : public ${host_base} {\npublic:\n${host_number_member}    ~${name}() override;\n${host_members_${name}}\nprotected:\n    using ${host_base}::${host_constructor};\n\n    friend RO::ARecord* NewRecord(RO::CEngine& engine, const RO::CObjectDef& def);\n};\n\n")
            string(APPEND host_definitions "${name}::~${name}() = default;\n")
        endif()
        unset(host_members_${name})
    endforeach()

    # Members of a class that the list lacks would be lost.
    get_cmake_property(variables VARIABLES)
    foreach(variable IN LISTS variables)
        if(variable MATCHES "^members_(.+)$")
            message(FATAL_ERROR "RecordMembers.txt names ${CMAKE_MATCH_1}, which RecordClasses.txt does not have")
        endif()
        if(variable MATCHES "^host_members_(.+)$")
            message(FATAL_ERROR "${CMAKE_MATCH_1} has members for the host but is not a record class of RecordClasses.txt")
        endif()
    endforeach()

    set(table "")
    foreach(factory IN LISTS factories)
        string(REPLACE "=" ";" pair "${factory}")
        list(GET pair 0 number)
        list(GET pair 1 class)
        string(APPEND table "    table[${number}] = [] () -> AW::ARoObject* { return new ${class}; };\n")
    endforeach()

    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Generated/VXRO/AwClasses.h @ONLY CONTENT [[
// Generated from RecordClasses.txt and RecordMembers.txt.
#pragma once

#include "AddIn/Framework/Typed.h"
#include "VXRO/Classes.h"
#include "VXRO/ColumnNames.h"

namespace VXRO {

@declarations@
@classes@
@trailing@
/// A new object of the class of that number; null for a number that has none.
AW::ARoObject* NewAwObject(int classNo);

} // namespace VXRO
]])
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Generated/VXRO/AwClasses.cpp @ONLY CONTENT [[
// Generated from RecordClasses.txt.
#include "VXRO/AwClasses.h"

#include <array>

namespace VXRO {

@definitions@
namespace {

using TFactory = AW::ARoObject* (*)();

std::array<TFactory, kClassCount> MakeFactories() {
    std::array<TFactory, kClassCount> table{};
@table@    return table;
}

} // namespace

AW::ARoObject* NewAwObject(int classNo) {
    static const std::array<TFactory, kClassCount> factories = MakeFactories();
    if (classNo < 0 || classNo >= kClassCount || !factories[classNo])
        return nullptr;
    return factories[classNo]();
}

} // namespace VXRO
]])
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Generated/VXRO/Records.h @ONLY CONTENT [[
// Generated from RecordClasses.txt and the two RecordMembers.txt.
#pragma once

#include "RO/Typed.h"
#include "VXRO/Classes.h"
#include "VXRO/ColumnNames.h"

#include <QDate>

namespace VXRO {

@host_declarations@
@host_classes@
/// The record of the definition's class as an object of its typed class; null for a class that has none.
RO::ARecord* NewRecord(RO::CEngine& engine, const RO::CObjectDef& def);

} // namespace VXRO
]])
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/Generated/VXRO/Records.cpp @ONLY CONTENT [[
// Generated from RecordClasses.txt.
#include "VXRO/Records.h"

namespace VXRO {

@host_definitions@
RO::ARecord* NewRecord(RO::CEngine& engine, const RO::CObjectDef& def) {
    switch (def.ClassNo) {
@host_cases@    default:
        return nullptr;
    }
}

} // namespace VXRO
]])
endblock()
