#pragma once

#include "Base/Forms/GridPanel.h"
#include "Data/DataSetUtilities.h"

class TMemTable;

namespace RO {
class ADatabase;
}
namespace VX {
class CDocLinks;
}

/// The files that are linked to one record: add, drop, describe, open, remove. Changes wait until they are saved.
class TDL_DocLinkFrame : public TGridPanel {
    Q_OBJECT
public:
    explicit TDL_DocLinkFrame(QWidget* parent = nullptr);
    ~TDL_DocLinkFrame() override;

    /// The record class of the links.
    void Init(RO::ADatabase* database, int classNo);
    /// Shows the links of a record. Changes stay if it is the same one, and are saved if it is another.
    void Load(DB::TID owner, bool readOnly);
    /// Writes the changes, and does so again after a rollback.
    void Save();
    /// Saves the changes, or drops them.
    void Close(bool save);

    /// Links those that are not linked yet.
    void AddFiles(const QStringList& paths);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    std::unique_ptr<VX::CDocLinks> fStore;
    DB::TID fOwner = 0;
    TMemTable* fLinks;
    std::vector<DB::TID> fRemoved;
    bool fChanged = false;
};
