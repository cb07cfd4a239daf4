#pragma once

#include "BTL/Ini.h"

namespace AWU {

/// A settings file that is written only when a value has changed, and that reports a failure itself.
class ACardo : public BTL::AIni {
public:
    explicit ACardo(const QString& fileName) : AIni(fileName, "NONE") {}

    /// False, after a message, when the file cannot be written; the values then stay modified.
    bool Save();
    bool IsModified() const { return fModified; }
    /// Has the next `Save` write all values, such as the defaults into a new file.
    void SetModified() { fModified = true; }

protected:
    /// The body of a setter.
    template <class T>
    void Change(T& member, const std::type_identity_t<T>& value) {
        fModified |= member != value;
        member = value;
    }

    bool fModified = false;
};

enum EDataFileMode { kDFM_None, kDFM_Log, kDFM_Via, kDFM_From, kDFM_Into };

/// The settings that every add-in has. An add-in keeps its own in the section "SPECIFIC".
class CCardo : public ACardo {
public:
    /// All sections of this add-in's file.
    CCardo();
    CCardo(bool standardOnly, const QString& fileName) : ACardo(fileName), fStandardOnly(standardOnly) {}

    bool GetAddInActive() const { return fAddInActive; }
    QString GetVersion() const { return fVersion; }
    QString GetAddInName() const { return fAddInName; }
    bool GetShowFirstUseDialog() const { return fShowFirstUseDialog == "1"; }
    bool GetDetectionActive() const { return fDetectionActive; }
    /// Counted from 0; -1 is none.
    int GetUsedPort() const { return fUsedPort; }
    QString GetUsedPortText() const;
    int GetMaxPortsNumber() const { return fMaxPortsNumber; }
    bool GetUseInvalidPorts() const { return fUseInvalidPorts; }
    QString GetSupportedPortTypes() const { return fSupportedPortTypes; }
    QString GetUsedPortType() const { return fUsedPortType; }
    bool GetLoggingActive() const { return fLoggingActive; }
    bool GetDetectionSoundOn() const { return fDetectionSoundOn; }
    bool GetSupportMode() const { return fSupportMode; }
    EDataFileMode GetDataFileMode() const { return fDataFileMode; }

    void SetAddInActive(bool active) { Change(fAddInActive, active); }
    void SetVersion(const QString& version) { Change(fVersion, version); }
    void SetAddInName(const QString& name) { Change(fAddInName, name); }
    void SetShowFirstUseDialog(bool show) { Change(fShowFirstUseDialog, show ? "1" : "0"); }
    void SetDetectionActive(bool active) { Change(fDetectionActive, active); }
    void SetUsedPort(int port) { Change(fUsedPort, port); }
    void SetSupportedPortTypes(const QString& types) { Change(fSupportedPortTypes, types); }
    void SetUsedPortType(const QString& type) { Change(fUsedPortType, type); }
    void SetLoggingActive(bool active) { Change(fLoggingActive, active); }
    void SetDetectionSoundOn(bool on) { Change(fDetectionSoundOn, on); }
    void SetDataFileMode(EDataFileMode mode) { Change(fDataFileMode, mode); }
    /// Switches the log and the data file along with it.
    void SetSupportMode(bool on);

protected:
    void DoLoad() override;
    void DoSave() override;

    // Each runs with its section selected.
    virtual void ReadStandard();
    virtual void ReadCommunication();
    virtual void ReadImport();
    virtual void ReadSpecific() {}
    virtual void WriteStandard();
    virtual void WriteCommunication();
    virtual void WriteImport();
    virtual void WriteSpecific() {}

private:
    void InSection(const QString& section, void (CCardo::*work)());
    int ReadUsedPort() const;
    int ReadMaxPortsNumber() const;
    EDataFileMode ReadDataFileMode() const;

    bool fStandardOnly;
    bool fAddInActive = true;
    QString fVersion;
    QString fAddInName;
    /// "never" switches the dialog off until the next version.
    QString fShowFirstUseDialog = "1";
    bool fDetectionActive = true;
    int fUsedPort = -1;
    int fMaxPortsNumber = 20;
    bool fUseInvalidPorts = false;
    QString fSupportedPortTypes = ",Serial";
    QString fUsedPortType;
    bool fLoggingActive = true;
    bool fDetectionSoundOn = false;
    bool fSupportMode = true;
    EDataFileMode fDataFileMode = kDFM_Via;
};

} // namespace AWU
