#pragma once

namespace VX {

/// What a list or a record dialog reports to the add-ins.
enum ERecordEvent : int {
    kRE_BeforeInsert = 1,
    kRE_BeforeDup = 2,
    kRE_BeforeEdit = 3,
    kRE_Stored = 4,
    kRE_Cancelled = 5,
    kRE_Inserting = 6,
    kRE_Duplicating = 7,
    kRE_Editing = 8,
};

} // namespace VX

namespace KW {

using ERecordDialogEvent = VX::ERecordEvent;

/// What a list or a record dialog is about to do when it offers the add-ins to take its place.
enum ETableAddInDialogMode : int {};
enum ERecordAddInDialogMode : int {};

} // namespace KW
