#pragma once

#include "plugin/database.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

// The labels the weighing station prints right after a weighing: a record layout of the ERP
// rendered through its generated field query and written line by line to the station's port.

// What the station knows of one label to print: the layout, whether it is active, and the
// values bound to the layout's SQL (":LOTE", ":DATA_PRODUCAO", ":DATA_ABATE", ":DIA" for the
// destination label; ":ID_ORDEM_PRODUCAO" for the line's entry label).
struct EtiquetaEstacao
{
    QVariant layout;         // ID_LAYOUT_EXP; null = not configured
    QVariant ativo;          // 0 = inactive
    QString descricaoLayout; // shown in the inactive refusal of the line label
    QVariantMap parametros;
};

enum class RecusaEtiqueta { Nenhuma, SemLayout, LayoutInativo };

// The generated field query of each station layout, kept from the first label a layout prints
// until the station loads its layouts again: a label then costs one statement instead of four
// (the layout's SQL, a run of it for its column types, its fields, the generated query).
class ConsultasLayoutEstacao
{
public:
    // The generated query of `idLayoutExp` for parameters of these names and types.
    QString consulta(Database &db, double idLayoutExp, const QVariantMap &parametros);
    // Dropped when the layouts are loaded again and after a failed run of a kept query.
    void esquecer(double idLayoutExp);
    void esquecerTodas() { m_consultas.clear(); }

private:
    static QString chave(double idLayoutExp, const QVariantMap &parametros);
    QHash<QString, QString> m_consultas;
};

// The refusal that applies before anything is printed.
RecusaEtiqueta recusaEtiqueta(const EtiquetaEstacao &etiqueta);

// The lines of the record layout `idLayoutExp` with `parametros`, read from the database and
// nothing sent. A database failure throws ErroImpressao with its text. With `consultas`, the
// generated query is taken from there (and kept there the first time).
QStringList linhasLayoutEstacao(Database &db, double idLayoutExp, const QVariantMap &parametros,
                                ConsultasLayoutEstacao *consultas = nullptr);

// The data of the first barcode field of ZPL label lines (a ^B command other than ^BY, then its
// ^FD … ^FS); empty when the label has none.
QString codigoBarrasZpl(const QStringList &linhas);

// Prints the record layout `idLayoutExp` with `parametros` to `porta` and returns the lines
// written. Any database or printer failure throws ErroImpressao with the failure's text; the
// output is closed on every path.
QStringList imprimirLayoutEstacao(Database &db, double idLayoutExp, const QVariantMap &parametros,
                                  const QString &porta);
