#pragma once

#include <QStandardItemModel>

/// The items of a drop-down list, among which the user searches by typing.
class CDropDownModel : public QStandardItemModel {
public:
    explicit CDropDownModel(QObject* owner) : QStandardItemModel(0, 1, owner) {}

    /// For all drop-down lists of the program.
    static Qt::CaseSensitivity smSearchCase;

    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;
};
