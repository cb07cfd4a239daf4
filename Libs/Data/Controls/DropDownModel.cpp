#include "Data/Controls/DropDownModel.h"

Qt::CaseSensitivity CDropDownModel::smSearchCase = Qt::CaseInsensitive;

QModelIndexList CDropDownModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                      Qt::MatchFlags flags) const {
    if (smSearchCase == Qt::CaseSensitive)
        flags |= Qt::MatchCaseSensitive;
    return QStandardItemModel::match(start, role, value, hits, flags);
}
