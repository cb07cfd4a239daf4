#include "Base/Forms/DocLinkFrame.h"

#include "Base/Tables/DB_Action.h"
#include "Base/Tables/DocLinks.h"
#include "Data/MemTable.h"
#include "Platform/Events.h"
#include "Platform/FileDialogs.h"
#include "Platform/MessageBox.h"
#include "Platform/Process.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>

namespace {

QStringList FilesOf(const QDropEvent& event) {
    QStringList paths;
    for (const QUrl& url : event.mimeData()->urls()) {
        if (url.isLocalFile())
            paths << url.toLocalFile();
    }
    return paths;
}

} // namespace

TDL_DocLinkFrame::TDL_DocLinkFrame(QWidget* parent) : TGridPanel(parent), fLinks(new TMemTable(this)) {
    setAcceptDrops(true);
    fLinks->AddField("K_ID", kFT_Largeint);
    fLinks->AddField("F_DSCR", kFT_String, 255)->DisplayLabel = "Beschreibung";
    fLinks->AddField("F_FILE", kFT_String, 640)->DisplayLabel = "Datei";
    fLinks->AfterPost = [this](TDataSet*) { fChanged = true; };
    Grid()->SetColumns({{.FieldName = "F_DSCR", .Width = 30}, {.FieldName = "F_FILE", .Width = 50, .ReadOnly = true}});
    Grid()->SetOptions(kGO_Editing);
    Grid()->setToolTip("Dateien lassen sich auch mit der Maus hierher ziehen.");
    DataSource()->SetDataSet(fLinks);

    auto* add = AddButton("Hinzufügen...", "list-add", kNeedsWriting,
                          [this] { AddFiles(Platform::ChooseFilesToOpen({.Title = "Dokumente verknüpfen"})); });
    auto* open = AddButton("Öffnen", "document-open", kNeedsRow,
                           [this] { Platform::OpenDocument(fLinks->FieldByName("F_FILE")->AsString()); });
    auto* remove = AddButton("Entfernen", "list-remove", kNeedsRow | kNeedsWriting, [this] {
        if (!Platform::Confirm("Die Verknüpfung entfernen? Die Datei selbst bleibt erhalten."))
            return;
        fRemoved.push_back(DB::GetID(fLinks, "K_ID"));
        fLinks->Delete();
        fChanged = true;
    });
    Grid()->OnInsert = [add] { add->click(); };
    Grid()->OnDblClick = [open] { open->click(); };
    Grid()->OnDelete = [remove] { remove->click(); };
}

TDL_DocLinkFrame::~TDL_DocLinkFrame() = default;

void TDL_DocLinkFrame::Init(RO::ADatabase* database, int classNo) {
    fStore = std::make_unique<VX::CDocLinks>(*database, classNo);
}

void TDL_DocLinkFrame::Load(DB::TID owner, bool readOnly) {
    fLinks->CheckBrowseMode();
    if (owner != fOwner || !fChanged) {
        Save();
        Close(false);
        fOwner = owner;
        fLinks->SetReadOnly(false);
        fLinks->Open();
        for (const CRow& link : fStore->Of(owner))
            fLinks->AppendRecord(link);
        fLinks->First();
        fChanged = false;
    }
    fLinks->SetReadOnly(readOnly || owner == 0);
}

void TDL_DocLinkFrame::Save() {
    fLinks->CheckBrowseMode();
    if (!fChanged)
        return;
    for (VX::ADB_Action* action : VX::ADB_Action::Running()) {
        if (action->RecordID() == fOwner && action->DataSet()->State() == kDS_Insert)
            action->PostAndEdit();
    }
    std::vector<CRow> links;
    for (int row = 0; row < fLinks->RecordCount(); ++row) {
        const auto value = [&](const QString& field) { return fLinks->ValueAt(row, *fLinks->FieldByName(field)); };
        links.push_back({value("K_ID"), value("F_DSCR"), value("F_FILE")});
    }
    fStore->Store(fOwner, links, fRemoved);
}

void TDL_DocLinkFrame::Close(bool save) {
    // Saved links stay in view, since the dialog may yet refuse to close.
    save ? Save() : fLinks->Close();
    fRemoved.clear();
    fChanged = false;
}

void TDL_DocLinkFrame::AddFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        if (path.size() > fLinks->FieldByName("F_FILE")->Size)
            throw Exception(QString("Der Pfad ist zu lang. Bitte legen Sie die Datei anderswo ab:\n%1").arg(path));
        if (fLinks->Locate("F_FILE", path))
            continue;
        fLinks->AppendRecord({fStore->NewID(), QFileInfo(path).completeBaseName(), path});
    }
}

void TDL_DocLinkFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!fLinks->IsActive() || !fLinks->CanModify() || FilesOf(*event).isEmpty())
        return;
    // Never a move, upon which the sender would delete the file.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TDL_DocLinkFrame::dropEvent(QDropEvent* event) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
    Platform::Defer(this, [this, paths = FilesOf(*event)] { AddFiles(paths); });
}
