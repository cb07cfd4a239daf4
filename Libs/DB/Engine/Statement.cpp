#include "DB/Engine/Statement.h"

#include "DB/SqlText.h"

namespace DB {

CStatement::CStatement(CStatus& status, Firebird::IAttachment& attachment, Firebird::ITransaction* transaction,
                       const QString& sql)
    : Sql(sql),
      Handle(attachment.prepare(&status, transaction, 0, sql.toUtf8().constData(), SQL_DIALECT_V6,
                                Firebird::IStatement::PREPARE_PREFETCH_METADATA)),
      Input(status, Handle->getInputMetadata(&status)),
      Output(std::make_shared<CMessageFormat>(status, Handle->getOutputMetadata(&status))),
      Parameters(Input.Length()) {
    const unsigned type = Handle->getType(&status);
    if (type == isc_info_sql_stmt_start_trans || type == isc_info_sql_stmt_commit || type == isc_info_sql_stmt_rollback)
        throw XDatabase("Eine Transaktion kann nicht mit einer SQL-Anweisung begonnen oder beendet werden.", 0);
    HasCursor = type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    Writes = type != isc_info_sql_stmt_select || FirstKeyword(sql) == "EXECUTE" ||
             QByteArray(Handle->getPlan(&status, true)).contains("-> Procedure ");
    InsertsOneRow = FirstKeyword(sql) == "INSERT" && !sql.contains("select", Qt::CaseInsensitive);
}

QString CStatement::WidenedFor(TParams params) const {
    if (std::ssize(params) != Input.Count())
        throw XDatabase(
            QString("Die Anweisung erwartet %1 Werte statt %2.\n\n%3").arg(Input.Count()).arg(params.size()).arg(Sql),
            0);
    QString widened;
    for (int i = Input.Count() - 1; i >= 0; --i) {
        const auto type = Input.WiderTypeFor(i, params[i]);
        if (type.isEmpty())
            continue;
        if (widened.isEmpty())
            widened = Sql;
        widened.replace(FindParameterMarks(Sql).at(i), 1, "cast(? as " + type + ')');
    }
    return widened;
}

void CStatement::Bind(TParams params, const CBlobAccess& blobs) {
    for (int i = 0; i < Input.Count(); ++i)
        Input.Write(Parameters.data(), i, params[i], blobs);
}

} // namespace DB
