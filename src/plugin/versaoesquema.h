#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

// The schema version of the module's database objects, as the database records it, against the
// version this build needs (VORDO_VERSAO_ESQUEMA of vordo_versao.h). Shared by the module and the
// host program, so it needs only Qt Core and Sql.
namespace versaoesquema {

// The version the database records; 1 for a database of the first release, which kept none;
// nothing when the database cannot be read.
std::optional<int> versaoDoBanco(const QSqlDatabase &db);

// The command a database administrator runs to upgrade `banco` (the database's name): the
// package's when it is installed, else the script of a checkout.
QString comandoAtualizacao(const QString &banco);

} // namespace versaoesquema
