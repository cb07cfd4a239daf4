#pragma once

#include "Data/Controls/FieldControl.h"

#include <QTextEdit>

class QToolBar;

/// A memo with formats and a tool bar for them. It is written only when the user has changed it, and as plain text
/// while it has no formats.
class TCTL_DBRichEdit : public GFieldControl<QTextEdit> {
    Q_OBJECT
    Q_PROPERTY(QString dataField READ DataField WRITE SetDataField)
public:
    explicit TCTL_DBRichEdit(QWidget* parent = nullptr);

protected:
    void ShowValue(const TField* field) override;
    void StoreValue(TField& field) override;
    void ShowModifiable(bool modifiable) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void AddTool(const QString& icon, const QString& hint, const QKeySequence& key, std::function<void(bool)> apply,
                 std::function<bool()> isOn = {});
    void AddFormatTools();
    void AddSizeAndColourTools();
    void PlaceToolBar();

    QToolBar* fToolBar;
    /// The memo that the document stands for, while the user has not changed it.
    std::optional<QString> fShown;
};
