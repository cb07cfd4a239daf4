#pragma once

#include "BTL/Controls/ControlButtons.h"

#include <QLineEdit>

#include <memory>

class QMimeData;

namespace BTL {

class ATextValidator;

/// The local files among what was dropped.
QStringList GetDroppedFiles(const QMimeData& dropped);

} // namespace BTL

/// An edit that keeps its text a value of one type, takes dropped files and carries small buttons.
/// A form file sets its properties with `stdset="0"`; `ValueType` and `VisibleButtons` are `cstring`s there.
class TCTL_Edit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool TextHasAttributes READ GetTextHasAttributes WRITE SetTextHasAttributes)
    Q_PROPERTY(EEditValueType ValueType READ GetValueType WRITE SetValueType)
    Q_PROPERTY(bool Required MEMBER Required)
    Q_PROPERTY(QString RequiredText MEMBER RequiredText)
    Q_PROPERTY(double MinValue MEMBER MinValue)
    Q_PROPERTY(double MaxValue MEMBER MaxValue)
    Q_PROPERTY(bool DragAcceptFiles MEMBER DragAcceptFiles)
    Q_PROPERTY(bool DragAcceptMultiFiles MEMBER DragAcceptMultiFiles)
    Q_PROPERTY(QString VisibleButtons READ GetButtonNames WRITE SetButtonNames)
    Q_PROPERTY(int IntValue READ GetIntValue WRITE SetIntValue STORED false)
    Q_PROPERTY(double FloatValue READ GetFloatValue WRITE SetFloatValue STORED false)
public:
    enum EEditValueType {
        kEVT_None,
        kEVT_String,
        kEVT_Bool,
        kEVT_Int,
        kEVT_Float,
        kEVT_Currency,
        kEVT_Time,
        kEVT_Date,
        kEVT_DateTime,
    };
    Q_ENUM(EEditValueType)

    explicit TCTL_Edit(QWidget* parent = nullptr);
    ~TCTL_Edit() override;

    EEditValueType GetValueType() const { return fValueType; }
    void SetValueType(EEditValueType type);

    /// Whether the marks of `BTL::COutletList` take effect while the edit does not have the focus.
    bool GetTextHasAttributes() const { return fTextHasAttributes; }
    void SetTextHasAttributes(bool hasAttributes);

    /// 0 when the text is no such number.
    int GetIntValue() const;
    void SetIntValue(int value);
    double GetFloatValue() const;
    void SetFloatValue(double value);

    /// A required number cannot be deleted.
    bool Required = false;
    /// Kept for the edit's users; the edit does not show it.
    QString RequiredText;
    /// The range of a number; equal limits mean that there is none.
    double MinValue = 0;
    double MaxValue = 0;

    bool DragAcceptFiles = false;
    bool DragAcceptMultiFiles = false;
    /// May change the list.
    std::function<void(QObject* sender, QStringList& files)> BeforeDropFiles;
    std::function<void(QObject* sender, const QStringList& files)> AfterDropFiles;

    BTL::AControlButtons Buttons{*this};

Q_SIGNALS:
    /// Unlike `textChanged`, this never announces a text that is about to be taken back.
    void Changed();
    /// The user has left the edit, and its text has been completed.
    void Exited();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QString GetButtonNames() const;
    void SetButtonNames(const QString& names);

    /// The validator of the value type with the current range, or null.
    BTL::ATextValidator* UpdateValidator();
    /// Completes the text as leaving the edit does; true when that changed it.
    bool Complete();
    void Change();
    /// Makes the event a copy when it brings files that the edit takes.
    bool AcceptFiles(QDropEvent& event) const;
    void DropFiles(QStringList files);

    EEditValueType fValueType = kEVT_String;
    std::unique_ptr<BTL::ATextValidator> fValidator;
    bool fTextHasAttributes = false;
    bool fValidating = false;
};
