#pragma once

#include "DB/Engine/Message.h"

namespace DB {

/// A prepared statement with the formats of its parameters and rows.
struct CStatement {
    CStatement(CStatus& status, Firebird::IAttachment& attachment, Firebird::ITransaction* transaction,
               const QString& sql);

    /// The text with a cast around each mark whose value does not fit it, or else empty. The engine sizes a mark by
    /// the column beside it and would refuse a longer value even where it is only compared.
    QString WidenedFor(TParams params) const;
    void Bind(TParams params, const CBlobAccess& blobs);

    QString Sql;
    GRef<Firebird::IStatement> Handle;
    CMessageFormat Input;
    /// Shared, because a result outlives its use of the statement.
    std::shared_ptr<const CMessageFormat> Output;
    std::vector<char> Parameters;
    bool HasCursor;
    /// A select from a procedure counts as writing, since a refused first try would use up the numbers that it
    /// draws. Any other select only turns out to write when a read-only transaction refuses it.
    bool Writes;
    /// An insert of one row of values, for which the engine need not be asked how many rows it has changed.
    bool InsertsOneRow;
};

} // namespace DB
