#pragma once

#include "BTL/Ini.h"

#include <QStringList>

#include <cstdint>

namespace MV {

/// The visual inspection's texts and lists from "mv_German.ini" of the program data, and the standard chosen last
/// from the file of the same name in the user's ini folder. What is missing reads as its default: VERSION 0 (no
/// command), empty texts and lists, LAST_STANDARD 0.
class CCardo : public BTL::AIni {
public:
    static constexpr char kFileName[] = "mv_German.ini";

    /// The one object, read at its first use.
    static CCardo& Get();
    /// Drops it, when the library ends.
    static void Release();

    /// Everything but the test specifications' names, which are read when they are needed.
    void Read();
    /// Writes LAST_STANDARD.
    void Save();
    /// The name of the test specification of a standard; empty when the file has none.
    QString GetTestSpecName(const QString& standardKey) const;
    /// Empty outside the standards.
    QString GetStandardKey(int index) const;

    int Version = 0;
    QString MainMenu;
    QString MainShortCut;
    QString DeviceCaption;
    /// The index of the standard chosen last.
    std::int64_t LastStandard = 0;
    QStringList StandardKeys;
    QStringList StandardValues;
    /// The answer of code 0 first.
    QStringList Results;

private:
    static QString ProgramFile();
    static QString UserFile();
};

} // namespace MV
