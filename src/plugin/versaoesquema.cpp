/*
 * Reads the recorded schema version with plain Qt queries and builds the command text for
 * upgrading a database.
 */
#include "plugin/versaoesquema.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace versaoesquema {

std::optional<int> versaoDoBanco(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // to_regclass gives NULL for a missing table instead of an error, so a database without the
    // table is told from an unreadable one.
    if (!q.exec(QStringLiteral("SELECT to_regclass('vordo.versao_esquema') IS NOT NULL")) || !q.next())
        return std::nullopt;
    if (!q.value(0).toBool())
        return 1;
    if (!q.exec(QStringLiteral("SELECT coalesce(max(versao), 1) FROM vordo.versao_esquema")) || !q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

QString comandoAtualizacao(const QString &banco)
{
    const QFileInfo instalado(QStringLiteral(VORDO_COMANDO_ATUALIZACAO_INSTALADO));
    return (instalado.exists() ? instalado.fileName() : QStringLiteral("db/upgrade.sh")) + u' ' + banco;
}

} // namespace versaoesquema
