#pragma once

#include "plugin/database.h"

#include <QString>
#include <QVariant>

// Second copies of box labels: who may print them, the reasons they are printed for, and the
// lots whose label may be printed again.
namespace segundavia {

// The reason search: code as "Código", description as "Descrição".
QString sqlPesquisaMotivos();

// One row for an unshipped lot not bound to an order item (:ID_LOTE_ENTRADA), with the
// details the second-copy dialog shows.
QString sqlEtiqueta();

// An empty code, or "0", stands for no reason.
bool semMotivo(const QString &codigo);

// The reason's description for the typed code (trimmed); Null when the code is not a number
// or not in the table.
QVariant descricaoMotivo(const QString &codigo, Database &db = dataBase());

// The user's employee record allows second copies (PERMITE_IMPRESSAO_2_VIA = 1).
bool permiteSegundaVia(const QString &usuario, Database &db = dataBase());

} // namespace segundavia
