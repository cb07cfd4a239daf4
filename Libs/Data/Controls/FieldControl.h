#pragma once

#include "Data/Controls/DataControls.h"
#include "Data/DataSet.h"

#include <QFocusEvent>
#include <QWidget>

/// The half of a field control that talks to the dataset: it shows the value, starts the editing when the user
/// types, and stores the input when the control is left or the row is posted.
class AFieldControl : public IDataControl {
public:
    void SetDataSource(TDataSource* source) override;
    TDataSource* DataSource() const override { return fSource; }
    void SetDataField(const QString& name) override;
    QString DataField() const override { return fFieldName; }
    TField* Field() const override;
    void SetReadOnly(bool readOnly) override;
    void StoreInput() override;
    void DropInput() override;
    bool HasInput() const override { return fHasInput; }

    /// Whether the user may change the value now.
    bool CanModify() const;

protected:
    explicit AFieldControl(QWidget* widget) : fWidget(widget) {}

    /// `field` is null when there is nothing to show.
    virtual void ShowValue(const TField* field) = 0;
    virtual void StoreValue(TField& field) = 0;
    virtual void ShowModifiable(bool modifiable) = 0;

    /// The user has changed the control's content; it is taken back when the dataset cannot be edited.
    void InputChanged();
    /// The same for an input that is complete with one click.
    void InputCompleted();
    /// Stores the input of a control that is being left. A bad one stays, marked, until the post reports it.
    void Leave();
    /// Shows the field's value, unless the user has typed another.
    void Load();
    /// For a control that sets `fLoadsWhenShown`, as it comes into view.
    void CatchUp();
    /// Gives an input box the look of one that can, or cannot, be typed into.
    static void Shade(QWidget* box, bool modifiable);

    /// Keeps a memo or picture from being read for a control that nobody sees.
    bool fLoadsWhenShown = false;

private:
    void UpdateState();
    void MarkBad(const QString& reason);

    QWidget* fWidget;
    QPointer<TDataSource> fSource;
    QString fFieldName;
    bool fReadOnly = false;
    bool fHasInput = false;
    bool fBusy = false;
    bool fStale = false;
    bool fNameChecked = false;
    /// The tool tip that the reason for a bad input has replaced.
    std::optional<QString> fOwnToolTip;
};

/// A Qt widget as a field control.
template <class Widget>
class GFieldControl : public Widget, public AFieldControl {
public:
    // The spellings that code generated from a form calls.
    void setDataField(const QString& name) { SetDataField(name); }
    void setReadOnly(bool readOnly) { SetReadOnly(readOnly); }

protected:
    explicit GFieldControl(QWidget* parent) : Widget(parent), AFieldControl(this) {}

    void focusOutEvent(QFocusEvent* event) override {
        Widget::focusOutEvent(event);
        if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
            Leave();
    }

    void showEvent(QShowEvent* event) override {
        Widget::showEvent(event);
        CatchUp();
    }
};
