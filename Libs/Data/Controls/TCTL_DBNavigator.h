#pragma once

#include "Data/DataSet.h"

#include <QWidget>

#include <array>

class QToolButton;

enum ENavigateButton {
    kNB_First,
    kNB_Prior,
    kNB_Next,
    kNB_Last,
    kNB_Insert,
    kNB_Delete,
    kNB_Edit,
    kNB_Post,
    kNB_Cancel,
    kNB_Refresh,
    kNB_Count,
};

/// The buttons that move through a dataset and edit it. In a form, the `buttons` property names those to show, as in
/// "First Prior Next Last Refresh"; without it all are shown.
class TCTL_DBNavigator : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString buttons READ Buttons WRITE setButtons)
public:
    explicit TCTL_DBNavigator(QWidget* parent = nullptr);

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const { return fSource; }

    void SetVisibleButtons(const std::vector<ENavigateButton>& buttons);
    void SetButtonVisible(ENavigateButton button, bool visible);
    /// A button that is not allowed stays disabled, whatever the dataset's state.
    void SetButtonAllowed(ENavigateButton button, bool allowed);
    QToolButton* Button(ENavigateButton button) const { return fButtons[button]; }
    QString Buttons() const;
    void setButtons(const QString& names);

    /// Presses a button: `OnClickExt`, then the button's own action unless that has handled it, then `AfterClick`.
    void BtnClickExt(ENavigateButton button);
    /// The button's own action alone.
    void BtnClick(ENavigateButton button);

    std::function<void(ENavigateButton button, bool& handled)> OnClickExt;
    std::function<void(ENavigateButton button)> AfterClick;
    bool ConfirmDelete = true;

private:
    void UpdateButtons();

    QPointer<TDataSource> fSource;
    std::array<QToolButton*, kNB_Count> fButtons{};
    std::array<bool, kNB_Count> fForbidden{};
};
