#pragma once

#include "AddIn/Host/AddIn.h"
#include "BTL/AutoPtr.h"

namespace KW {

/// The loaded add-ins, in the order of their file names, and the messages between them. A receiver's exception
/// passes to the sender.
class CAddIns {
public:
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }
    int Count() const { return static_cast<int>(fItems.size()); }
    /// By "Vendor::Name", whatever its case; null when it is not loaded.
    CAddIn* Find(const QString& name) const;

    /// The receiver's answer; 0 when it is not loaded.
    int SendTo(const QString& sender, const QString& target, const QString& command, void* data) const;
    /// Whether the receiver has handled the command.
    bool FromModuleSendTo(const QString& sender, const QString& target, const QString& command, const Variant& data,
                          Variant& result) const;
    /// The first answer that is not empty.
    QString GetReportVariable(const QString& name, std::int64_t id) const;
    bool HasTesterDetection() const;

private:
    friend class CAddInManager;

    std::vector<std::unique_ptr<CAddIn>> fItems;
};

/// Loads the libraries in AddIns/ and hands them the host's commands and events.
class CAddInManager : public UTL::AAutoObj {
public:
    /// Empty until the add-ins are loaded, and again once they are freed.
    static UTL::GAutoPtr<CAddInManager> Manager;

    /// Loads them unless they are loaded. One that fails is reported by name and left out.
    static UTL::GAutoPtr<CAddInManager> LoadAddIns();
    /// Maps the libraries of the add-ins on a thread of its own, while the start goes on; `LoadAddIns` then finds them
    /// there, and the table of the program's functions is built meanwhile. What fails is left to `LoadAddIns`, which
    /// reports it.
    static void MapLibrariesAhead();
    static void FreeAddIns();

    const CAddIns& getLoadedAddIns() const { return fAddIns; }
    bool IsEmpty() const { return fAddIns.Count() == 0; }

    // The first add-in that does not answer 0 has handled the command. Its exception passes to the caller.
    int DoCommandLine(const QString& commandLine);
    int DoCommandLine64(const QString& commandLine, std::int64_t& result);
    int DoCommandLineEx(const QString& commandLine, Variant& result);
    int DoXMLCommand(const QByteArray& xml, QByteArray& answer);

    // Here an add-in's exception is shown with its name, and the next add-in has its turn.
    int ExecuteTableAddInDialog(VXRO::EClass classNo, ETableAddInDialogMode mode, TDataSet* dataSet, std::int64_t& id);
    int ExecuteRecordAddInDialog(VXRO::EClass classNo, ERecordAddInDialogMode mode, TDataSet* dataSet, TField* field);
    void OnShowStartDialog(bool isReturning);
    void OnPrepareDialog(EDialog dialog);
    void OnOpenDialog(EDialog dialog);
    void OnCloseDialog(EDialog dialog);
    void OnDialogEvent(EDialog dialog, ERecordDialogEvent event, std::int64_t id);

private:
    void Load(const QString& fileName);
    void FinishLoading();
    void Unload(CAddIn& addIn);
    /// Asks one after the other until an answer is not 0.
    int Offer(const std::function<int(CAddIn&)>& ask);
    int OfferReporting(const std::function<int(CAddIn&)>& ask);
    void Tell(const std::function<void(CAddIn&)>& tell);

    CAddIns fAddIns;
};

} // namespace KW
